/*
 * Traces a clicked point or polygon of the host's 3D model back to what can be painted: a face of
 * a morph's mesh, a part of a curtain wall, or a project material. Component reads go through one
 * helper and lean on state the host keeps: polygon, edge, vertex and vector indices count within
 * the body read last, so a caller reads the body first and no other body until it has finished
 * with its polygons. The point test descends from bodies to polygons to edges and is decided in
 * 2D. The material functions start from the 3D material, whose name may be cut short, and match it
 * by full name, by prefix and shine, or by cut name, shine and colour.
 */
#include "src/Painting/ClickedSurface.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "host/api/ACAPinc.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/geom/Normal.hpp"
#include "tessel/geom/PolygonBuilder.hpp"
#include "tessel/geom/Projection.hpp"

namespace vinra {

namespace {

constexpr short errorList = 23000;
constexpr short truncatedNameText = 4;

glm::dvec3 VertexPoint(const API_VertType& vertex) { return {vertex.x, vertex.y, vertex.z}; }

// The two ends of an edge of the body read last.
GSErrCode ReadEdgeEnds(Int32 edgeIndex, glm::dvec3& from, glm::dvec3& to) {
    API_Component3D component;
    if (GSErrCode err = ReadComponent3D(API_EdgeID, edgeIndex, component); err != NoError) return err;
    // Both indices are copied out first, because reading the first vertex overwrites the record
    // that holds them.
    const Int32 first = component.edge.vert1, second = component.edge.vert2;
    if (GSErrCode err = ReadComponent3D(API_VertID, first, component); err != NoError) return err;
    from = VertexPoint(component.vert);
    if (GSErrCode err = ReadComponent3D(API_VertID, second, component); err != NoError) return err;
    to = VertexPoint(component.vert);
    return NoError;
}

// Whether the polygon k of the body read last holds the point.
GSErrCode PolygonContainsPoint(Int32 k, const glm::dvec3& p, bool& contains) {
    contains = false;
    API_Component3D component;
    if (GSErrCode err = ReadComponent3D(API_PgonID, k, component); err != NoError) return err;
    // Copied, since the same record is reused for the edges and the loop below still needs the
    // run's bounds.
    const API_PgonType polygon = component.pgon;
    // An empty run of edges encloses nothing: the answer stays false and is no error.
    if (polygon.lpedg < polygon.fpedg) return NoError;
    glm::dvec3 n;
    if (GSErrCode err = ClickedPolygonNormal(polygon, n); err != NoError) return err;

    if (GSErrCode err = ReadComponent3D(API_PedgID, polygon.fpedg, component); err != NoError) return err;
    glm::dvec3 v, unused;
    // One end of the first edge serves as a point on the polygon's plane. Either end would do, so
    // the edge's sign is dropped here.
    if (GSErrCode err = ReadEdgeEnds(std::abs(component.pedg.pedg), v, unused); err != NoError) return err;
    // The projection below discards one coordinate, so a point above or below the polygon would
    // seem to be inside it. This test rules such points out first.
    if (!tessel::geom::InPlane(p, v, n)) return NoError;

    const tessel::geom::DroppedAxis axis = tessel::geom::ProjectionAxis(n);
    tessel::geom::PolygonBuilder builder;
    for (Int32 pe = polygon.fpedg; pe <= polygon.lpedg; ++pe) {
        if (GSErrCode err = ReadComponent3D(API_PedgID, pe, component); err != NoError) return err;
        const Int32 edge = component.pedg.pedg;
        // A zero entry refers to no edge but closes a ring: the run 4, 5, 6, 0, 7, 8, 9 gives two
        // rings of three segments.
        if (edge == 0) {
            builder.EndRing();
            continue;
        }
        glm::dvec3 from, to;
        if (GSErrCode err = ReadEdgeEnds(std::abs(edge), from, to); err != NoError) return err;
        // A negative entry means the edge is walked backwards, which keeps the ring's segments
        // joined end to end: for -7, with edge 7 going from vertex 3 to vertex 9, the segment
        // added runs from 9 to 3.
        if (edge < 0) std::swap(from, to);
        builder.AddSegment(tessel::geom::Project(from, axis), tessel::geom::Project(to, axis));
    }
    // The host reports a click on a part's edge as on that part: the boundary is on it.
    contains = builder.Finish().Holds(tessel::geom::Project(p, axis));
    return NoError;
}

}  // namespace

GSErrCode ReadComponent3D(API_3DTypeID kind, Int32 index, API_Component3D& component) {
    // Callers reuse one record for several kinds, so what the last read left is cleared before the
    // request is filled in.
    ZeroRecord(component);
    component.header.typeID = kind;
    component.header.index = index;
    return ACAPI_GetComponent3D(&component);
}

GSErrCode ClickedPolygonNormal(const API_PgonType& polygon, glm::dvec3& normal) {
    API_Component3D component;
    // The size of ivect picks the vector and its sign goes to OutwardNormal, so polygons facing
    // opposite ways can share one stored vector.
    if (GSErrCode err = ReadComponent3D(API_VectID, std::abs(polygon.ivect), component); err != NoError)
        return err;
    normal =
        tessel::geom::OutwardNormal({component.vect.x, component.vect.y, component.vect.z}, polygon.ivect);
    return NoError;
}

GSErrCode FindMorphFace(const API_PgonType& polygon, const API_ElementMemo& memo, Int32& face) {
    glm::dvec3 n;
    if (GSErrCode err = ClickedPolygonNormal(polygon, n); err != NoError) return err;
    // The polygon's run of polygon edges, each read so that a broken model is reported.
    std::vector<Int32> edges;
    API_Component3D component;
    for (Int32 pe = polygon.fpedg; pe <= polygon.lpedg; ++pe) {
        if (GSErrCode err = ReadComponent3D(API_PedgID, pe, component); err != NoError) return err;
        edges.push_back(pe);
    }
    if (memo.morphBody == nullptr || memo.morphMaterialMapTable == nullptr) return APIERR_GENERAL;
    const Modeler::MeshBody& body = *memo.morphBody;
    // The smaller count keeps the face found valid as an index into both the mesh and the material
    // table, which the caller writes to at that index.
    const std::size_t count =
        std::min<std::size_t>(body.GetPolygonCount(), memo.morphMaterialMapTable->GetSize());
    const std::size_t m = edges.size();
    for (std::size_t j = 0; j < count; ++j) {
        const Modeler::MeshPolygon& candidate = body.GetPolygon(static_cast<UInt32>(j));
        const Int32 f = candidate.firstPolyEdge, l = candidate.lastPolyEdge;
        if (!tessel::geom::SameDirection({candidate.normal.x, candidate.normal.y, candidate.normal.z}, n))
            continue;
        // Runs of different length cannot match. The subtraction is done in 64 bits so that it
        // cannot overflow.
        if (static_cast<std::size_t>(static_cast<std::int64_t>(l) - f + 1) != m) continue;
        bool same = true;
        // The mesh counts from 0 and the model from 1: a face with edges 4 to 7 matches the
        // model's run 5, 6, 7, 8.
        for (std::size_t i = 0; i < m && same; ++i) same = edges[i] == f + 1 + static_cast<Int32>(i);
        if (same) {
            face = static_cast<Int32>(j);
            return NoError;
        }
    }
    return APIERR_GENERAL;
}

GSErrCode PartContainsPoint(const API_ElemInfo3D& info, const API_Coord3D& point) {
    bool holds = false;
    if (GSErrCode err = PartHoldsPoint(info, point, holds); err != NoError) return err;
    return holds ? NoError : APIERR_GENERAL;
}

GSErrCode PartHoldsPoint(const API_ElemInfo3D& info, const API_Coord3D& point, bool& holds) {
    holds = false;
    const glm::dvec3 p{point.x, point.y, point.z};
    API_Component3D component;
    for (Int32 b = info.fbody; b <= info.lbody; ++b) {
        // This read also makes b the current body, which the polygon numbers below refer to.
        const GSErrCode err = ReadComponent3D(API_BodyID, b, component);
        if (err == APIERR_DELETED) continue;
        if (err != NoError) return err;
        const API_BodyType& body = component.body;
        // The bounding box is a cheap first test that spares reading the polygons of bodies the
        // point cannot lie on.
        if (!tessel::geom::InsideBox(p, {body.xMin, body.yMin, body.zMin},
                                     {body.xMax, body.yMax, body.zMax}) ||
            body.nPgon < 1)
            continue;
        const Int32 polygons = body.nPgon;
        for (Int32 k = 1; k <= polygons; ++k) {
            bool contains = false;
            if (GSErrCode polygonErr = PolygonContainsPoint(k, p, contains); polygonErr != NoError)
                return polygonErr;
            if (contains) {
                holds = true;
                return NoError;
            }
        }
    }
    return NoError;
}

GSErrCode ClickedPolygonMaterial(std::int16_t polygonMaterial, std::int16_t bodyMaterial,
                                 const PaintMaterials& materials, double& material) {
    API_Component3D component;
    // The body's material stands in only where the model has no material for the
    // polygon; a read that failed otherwise would find the body's parameters instead.
    if (GSErrCode err = ReadComponent3D(API_UmatID, polygonMaterial, component); err != NoError) {
        if (err != APIERR_BADINDEX && err != APIERR_DELETED) return err;
        if (err = ReadComponent3D(API_UmatID, bodyMaterial, component); err != NoError) return err;
    }
    const API_UmatType& umat = component.umat;
    // The length is bounded by the field, since a name that fills it may have no terminating zero.
    const std::string name(umat.name, strnlen(umat.name, sizeof umat.name));
    GS::UniString uniName(name, CC_UTF8);
    // A copy of the header is searched with, its index cleared; on success the host leaves the
    // index of the project's material there.
    API_Attr_Head head = umat.mater.head;
    head.typeID = API_MaterialID;
    head.index = 0;
    head.uniStringNamePtr = &uniName;
    if (ACAPI_SearchAttribute(&head) == NoError) {
        material = head.index;
        return NoError;
    }
    // No project material has exactly this name, which is what happens when the model cut it, so
    // the painter's list is tried by prefix and shine.
    const std::int32_t index = PaletteIndexForMaterialName(uniName.ToU16(), umat.mater.shine, materials);
    if (index < 0) {
        std::cerr << tessel::ac::interop::ResourceString(errorList, truncatedNameText).ToCStr(CC_UTF8)
                  << std::endl;
        return APIERR_GENERAL;
    }
    material = index;
    return NoError;
}

GSErrCode ReadShownMaterial(std::int16_t polygonMaterial, std::int16_t bodyMaterial, ShownMaterial& shown) {
    shown = ShownMaterial{};
    API_Component3D component;
    // The order matters: the body's material counts only when the polygon has none. If both are
    // missing, the reset above leaves none set.
    for (std::int16_t index : {polygonMaterial, bodyMaterial}) {
        const GSErrCode err = ReadComponent3D(API_UmatID, index, component);
        if (err == APIERR_BADINDEX || err == APIERR_DELETED) continue;
        if (err != NoError) return err;
        shown.none = false;
        shown.material = component.umat;
        return NoError;
    }
    return NoError;
}

GSErrCode HoldsShownMaterial(double value, const ShownMaterial& shown, bool& holds) {
    holds = false;
    // Parameter values are doubles, so the index is rounded, not truncated: 41.9999 means slot 42.
    const long index = std::lround(value);
    GS::UniString name;
    API_Attribute attribute;
    ZeroRecord(attribute);
    attribute.header.typeID = API_MaterialID;
    attribute.header.index = static_cast<API_AttributeIndex>(index);
    attribute.header.uniStringNamePtr = &name;
    // Zero and negative values are not asked of the host but take the same path as an unknown
    // slot: they match only when nothing is shown.
    const GSErrCode err = index > 0 ? ACAPI_GetAttribute(&attribute) : APIERR_BADINDEX;
    if (err == APIERR_BADINDEX || err == APIERR_DELETED) {
        holds = shown.none;
        return NoError;
    }
    if (err != NoError) return err;
    // The parameter holds a real material while the surface shows none, so holds stays false.
    if (shown.none) return NoError;
    // The name as the 3D model holds it: UTF-8 in its fixed field, cut at a character boundary.
    char cut[API_UMatNameLen];
    CHTruncate(name.ToCStr(CC_UTF8).c_str(), cut, sizeof cut, CC_UTF8);
    const API_UmatType& umat = shown.material;
    const API_MaterialType& mine = attribute.material;
    // Different materials can have the same name once cut, so shine and colour must agree too. The
    // colours are compared exactly, without a tolerance.
    holds = strncmp(cut, umat.name, sizeof cut) == 0 && mine.shine == umat.mater.shine &&
            mine.surfaceRGB.f_red == umat.mater.surfaceRGB.f_red &&
            mine.surfaceRGB.f_green == umat.mater.surfaceRGB.f_green &&
            mine.surfaceRGB.f_blue == umat.mater.surfaceRGB.f_blue;
    return NoError;
}

std::int32_t PaletteIndexForMaterialName(const std::u16string& name, std::int16_t shine,
                                         const PaintMaterials& materials) {
    if (nameSeparator.empty()) return -1;  // no separators known: no name can be a paint material's
    // After each pass, end is just behind the separator found. With "-" as separator, "A-B-C-D"
    // moves it to 2, 4 and 6, and the prefix is "A-B-C-". Keeping the last separator stops texture
    // "C" from matching "C2".
    std::size_t end = 0;
    for (int field = 0; field < 3; ++field) {
        const std::size_t hit = name.find(nameSeparator, end);
        if (hit == std::u16string::npos) return -1;
        end = hit + nameSeparator.size();
    }
    const std::u16string prefix = name.substr(0, end);
    for (const auto& material : materials)
        if (material->shine == shine && material->name.compare(0, prefix.size(), prefix) == 0)
            return material->index;
    return -1;
}

}  // namespace vinra
