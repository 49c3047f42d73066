/*
 * Turns a project's stored elements into a list of 3D bodies, and finds the polygon of an element
 * under a point or a point on a given polygon. Each element goes through a builder that makes a
 * mesh from its record and adds what the mesh lacks: shared normals, material numbers, the
 * polygons beside each edge and a bounding box. Body numbers are positions in the list, counted
 * from 1, and the map from GUID to first and last number relies on them. So an update in place
 * must put back exactly as many bodies as it takes, and later additions go to the end.
 */
#include "host/sim/Model3DBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>

#include "host/sim/ElementSpec.hpp"

namespace host::sim {

namespace {

// One tolerance serves the plane test, the contour test and the widened box in FindPolygonAt. The
// box must be widened at least as much as OnPolygon allows, or points the polygon test accepts
// would be dropped before reaching it.
constexpr double eps = 1e-5;

struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Up(double height) { return {0, 0, height}; }
V3 At(API_Coord c, double z) { return {c.x, c.y, z}; }

// The unit direction of a plan line and the unit direction to its left.
void PlanDirections(API_Coord from, API_Coord to, V3* along, V3* left, double* length) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    *length = std::sqrt(dx * dx + dy * dy);
    // Coinciding ends give zero directions instead of a division by zero. From (0, 0) to (3, 4)
    // the length is 5, along is (0.6, 0.8) and left is (-0.8, 0.6).
    const double k = *length > 0 ? 1 / *length : 0;
    *along = {dx * k, dy * k, 0};
    *left = {-dy * k, dx * k, 0};
}

// The faces of a hexahedron whose corner i lies at bit 0, 1, 2 of i along its first,
// second and third direction: the faces across each direction, low side first.
constexpr Int32 hexFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                  {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

// A convex hexahedron from its eight corners; each face is turned to look outwards
// and shows materials[face] (faces in the order of hexFaces).
Modeler::MeshBody Hexahedron(const V3 (&corners)[8], const API_AttributeIndex (&materials)[6]) {
    Modeler::MeshBody mesh;
    // A hexahedron has 8 vertices, 12 edges and 6 faces, and the faces use 6 x 4 = 24 edge sides.
    mesh.Reserve(8, 12, 24, 6);
    V3 centre{0, 0, 0};
    // The corners enter the empty mesh in order, so a number from hexFaces serves both as an index
    // into corners and as a vertex index.
    for (const V3& c : corners) {
        mesh.AddVertex(c.x, c.y, c.z);
        centre = centre + c * 0.125;
    }
    for (int f = 0; f < 6; ++f) {
        std::vector<Int32> ids(std::begin(hexFaces[f]), std::end(hexFaces[f]));
        const V3 a = corners[ids[0]], b = corners[ids[1]], c = corners[ids[2]];
        const V3 u = b - a, w = c - b;
        // The cross product of the first two edges gives the side from which the ring runs
        // counter-clockwise. Only its sign against the direction from the body's centre to the
        // face's centre matters, so it is not scaled to unit length.
        const V3 normal{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
        V3 faceCentre{0, 0, 0};
        for (Int32 id : ids) faceCentre = faceCentre + corners[id] * 0.25;
        // The body may come from edges of either handedness, such as the negative side vector of a
        // flipped wall, so the fixed order in hexFaces cannot tell outside from inside. The test
        // against the centre does, as long as the body is convex.
        if (Dot(normal, faceCentre - centre) < 0) std::reverse(ids.begin(), ids.end());
        mesh.AddPolygon({ids}, materials[f]);
    }
    return mesh;
}

// The box with corner origin and edges a, b, c.
Modeler::MeshBody Box(V3 origin, V3 a, V3 b, V3 c, const API_AttributeIndex (&materials)[6]) {
    V3 corners[8];
    // The bits of i choose the edges to add: corner 5 is binary 101, so it is origin + a + c. This
    // is the numbering hexFaces expects, which makes materials run low a, high a, low b, high b,
    // low c, high c.
    for (int i = 0; i < 8; ++i) corners[i] = origin + a * (i & 1) + b * ((i >> 1) & 1) + c * ((i >> 2) & 1);
    return Hexahedron(corners, materials);
}

// A plan rectangle with an optional rectangular hole, extruded from z0 up to z1. The
// outline runs counter-clockwise and the hole clockwise seen from above, so that the
// side faces, each from a ring edge upwards, look away from the material.
Modeler::MeshBody Prism(const API_Box& outline, const API_Box* hole, double z0, double z1, bool top,
                        bool sides, bool bottom, API_AttributeIndex topMaterial,
                        API_AttributeIndex sideMaterial, API_AttributeIndex bottomMaterial) {
    std::vector<std::vector<API_Coord>> rings;
    rings.push_back({{outline.xMin, outline.yMin},
                     {outline.xMax, outline.yMin},
                     {outline.xMax, outline.yMax},
                     {outline.xMin, outline.yMax}});
    if (hole != nullptr)
        rings.push_back({{hole->xMin, hole->yMin},
                         {hole->xMin, hole->yMax},
                         {hole->xMax, hole->yMax},
                         {hole->xMax, hole->yMin}});
    Modeler::MeshBody mesh;
    std::vector<std::vector<Int32>> upper(rings.size()), lower(rings.size());
    for (std::size_t r = 0; r < rings.size(); ++r)
        for (const API_Coord& p : rings[r]) upper[r].push_back(mesh.AddVertex(p.x, p.y, z1));
    // The lower vertices are made only when some face uses them. Add takes the bounding box over
    // every vertex, so a body showing just its top gets a flat box at z1 instead of one reaching
    // down to z0.
    if (sides || bottom)
        for (std::size_t r = 0; r < rings.size(); ++r)
            for (const API_Coord& p : rings[r]) lower[r].push_back(mesh.AddVertex(p.x, p.y, z0));
    if (top) mesh.AddPolygon(upper, topMaterial);
    if (sides)
        for (std::size_t r = 0; r < rings.size(); ++r)
            for (std::size_t i = 0; i < rings[r].size(); ++i) {
                // The last point of a ring joins back to its first, so a ring of four points gives
                // four side faces.
                const std::size_t j = (i + 1) % rings[r].size();
                // On the outline's first edge the ring runs towards +x and then up, so the face
                // looks towards -y, out of the body. On the hole's first edge it runs towards +y
                // and then up, so it looks towards +x, into the hole.
                mesh.AddPolygon({{lower[r][i], lower[r][j], upper[r][j], upper[r][i]}}, sideMaterial);
            }
    if (bottom) {
        // The rings as they stand look up, which suits the top. The bottom needs each of them
        // reversed, hole included, to look down while the hole still runs opposite to the outline.
        std::vector<std::vector<Int32>> reversed = lower;
        for (std::vector<Int32>& ring : reversed) std::reverse(ring.begin(), ring.end());
        mesh.AddPolygon(reversed, bottomMaterial);
    }
    return mesh;
}

// A wall with openings: its two faces with a hole for each opening (a notch in the
// bottom edge for one whose sill is the wall's bottom), its top, bottom and ends, and
// each hole's reveals (the jambs, the head and a raised sill), which are faces of the
// wall and show its third slot, as its other faces do. Seen from begC towards endC,
// the face on the wall's side (left, or right when flipped) shows far, the face on
// the reference line near.
Modeler::MeshBody WallWithHoles(const API_WallType& w, std::vector<WallSpan> cuts, API_AttributeIndex far,
                                API_AttributeIndex near, API_AttributeIndex rest) {
    V3 along, left;
    double length;
    PlanDirections(w.begC, w.endC, &along, &left, &length);
    const V3 side = left * (w.flipped != 0 ? -w.thickness : w.thickness);
    const V3 origin = At(w.begC, w.bottom);
    // The notches are written into the outline in the order of the cuts, and the bottom strips are
    // laid between neighbours, so both need the cuts ordered along the wall.
    std::sort(cuts.begin(), cuts.end(), [](const WallSpan& a, const WallSpan& b) { return a.s0 < b.s0; });

    Modeler::MeshBody mesh;
    // Vertices are shared by exact position in wall coordinates, so that adjoining faces meet in
    // the same vertices. The keys are compared without rounding: faces that are to share a corner
    // must pass the very same s and z values, not recomputed ones.
    std::map<std::tuple<double, int, double>, Int32> vertices;
    // The vertex at s along, d (0 the reference line, 1 the wall's side), z up.
    auto vertex = [&](double s, int d, double z) {
        const auto key = std::make_tuple(s, d, z);
        auto found = vertices.find(key);
        if (found != vertices.end()) return found->second;
        // s and z are lengths, while d only switches the full thickness vector on or off, so d = 1
        // lands on the other face of the wall whichever way it is flipped.
        const V3 p = origin + along * s + side * static_cast<double>(d) + Up(z);
        const Int32 index = mesh.AddVertex(p.x, p.y, p.z);
        vertices.emplace(key, index);
        return index;
    };
    // A polygon whose contours are given counter-clockwise in the (s, z) plane of a
    // face, turned to look towards out (its holes the other way).
    const V3 szNormal{along.y * 1 - 0, 0 - along.x * 1, 0};  // along x up
    auto face = [&](int d, std::vector<std::vector<std::pair<double, double>>> contours, V3 out,
                    API_AttributeIndex material) {
        // For a wall along +x, szNormal is (0, -1, 0), the right of the line. The face on the left
        // of it therefore has its contours reversed, and the face on the right keeps them as
        // given.
        const bool reverse = Dot(szNormal, out) < 0;
        std::vector<std::vector<Int32>> ids;
        for (std::size_t c = 0; c < contours.size(); ++c) {
            std::vector<Int32> ring;
            for (const auto& [s, z] : contours[c]) ring.push_back(vertex(s, d, z));
            // All contours arrive counter-clockwise, holes too. The outline is reversed when the
            // face looks the other way, a hole exactly when the outline is not, so the two always
            // run in opposite directions.
            if (reverse != (c > 0)) std::reverse(ring.begin(), ring.end());
            ids.push_back(std::move(ring));
        }
        mesh.AddPolygon(ids, material);
    };
    // A rectangle across the wall's thickness from (s0, z0) to (s1, z1) at both d.
    auto across = [&](double s0, double z0, double s1, double z1, V3 out) {
        // The ring goes along the wall on the reference line and comes back on the other face. Its
        // normal is therefore the cross product of the step from (s0, z0) to (s1, z1) with the
        // side vector, and the ring is turned when that points away from out.
        std::vector<Int32> ring{vertex(s0, 0, z0), vertex(s1, 0, z1), vertex(s1, 1, z1), vertex(s0, 1, z0)};
        const V3 a = V3{0, 0, 0} + along * (s1 - s0) + Up(z1 - z0), b = side;
        const V3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        if (Dot(n, out) < 0) std::reverse(ring.begin(), ring.end());
        mesh.AddPolygon({ring}, rest);
    };

    // The faces' outline: along the bottom, up and over each notch, then round the top.
    std::vector<std::pair<double, double>> outline{{0, 0}};
    std::vector<std::vector<std::pair<double, double>>> holes;
    for (const WallSpan& c : cuts) {
        // A cut reaching the wall's bottom would touch the outline if it were a hole, so it
        // becomes part of the outline. In a wall 5 long and 3 high, a door from 1 to 2 with its
        // head at 2.1 gives (0,0) (1,0) (1,2.1) (2,2.1) (2,0) (5,0) (5,3) (0,3).
        if (c.z0 <= 0) {
            outline.insert(outline.end(), {{c.s0, 0}, {c.s0, c.z1}, {c.s1, c.z1}, {c.s1, 0}});
        } else {
            holes.push_back({{c.s0, c.z0}, {c.s1, c.z0}, {c.s1, c.z1}, {c.s0, c.z1}});
        }
    }
    outline.insert(outline.end(), {{length, 0}, {length, w.height}, {0, w.height}});
    std::vector<std::vector<std::pair<double, double>>> contours{outline};
    contours.insert(contours.end(), holes.begin(), holes.end());
    // Dividing by the unsigned thickness leaves a unit vector that still carries the flip: left
    // for an unflipped wall, right for a flipped one.
    const V3 sideOut = side * (1 / w.thickness);
    face(1, contours, sideOut, far);
    face(0, contours, sideOut * -1, near);

    across(0, w.height, length, w.height, Up(1));
    // The wall's underside is laid in strips between the notches. With a door from 1 to 2 in a
    // wall 5 long, the strips run from 0 to 1 and, after the loop, from 2 to 5.
    double from = 0;
    for (const WallSpan& c : cuts)
        if (c.z0 <= 0) {
            across(from, 0, c.s0, 0, Up(-1));
            from = c.s1;
        }
    across(from, 0, length, 0, Up(-1));
    across(0, 0, 0, w.height, along * -1);
    across(length, 0, length, w.height, along);
    // The reveals look into the opening: the jamb at s0 forwards along the wall, the one at s1
    // backwards, the head down. A sill face is made only for a raised cut, since a notch has no
    // wall beneath it.
    for (const WallSpan& c : cuts) {
        across(c.s0, c.z0, c.s0, c.z1, along);
        across(c.s1, c.z0, c.s1, c.z1, along * -1);
        across(c.s0, c.z1, c.s1, c.z1, Up(-1));
        if (c.z0 > 0) across(c.s0, c.z0, c.s1, c.z0, Up(1));
    }
    return mesh;
}

// Builds bodies into a list that starts at body number base + 1: the model's own, or
// a scratch list for the bodies of one element or part built again in place. The 3D
// materials are always the model's, so that indices stay valid across rebuilds.
class Builder {
public:
    Builder(Model3D& model, const Project& project, std::vector<Body3D>& bodies,
            std::unordered_map<API_Guid, std::pair<Int32, Int32>, GuidHash>& bodiesOf, Int32 base = 0)
        : model(model), project(project), bodies(bodies), bodiesOf(bodiesOf), base(base) {}
    Builder(Model3D& model, const Project& project)
        : Builder(model, project, model.bodies, model.bodiesOf) {}
    // With the host's index of the openings in each wall.
    Builder(Model3D& model, const Project& project, const Model3DBuilder::OpeningIndex& openings)
        : Builder(model, project) {
        hostOpenings = &openings;
    }

    // The number the next added body will get. When body 7 is built again on its own, base is 6
    // and the scratch list is empty, so the answer is 7, its old number.
    Int32 Next() const { return base + static_cast<Int32>(bodies.size()) + 1; }

    // The body of one curtain-wall part of the element; false when it has no such part.
    bool CurtainWallPart(const StoredElement& element, const API_Guid& part) {
        // Deleting the whole curtain wall marks each of its parts deleted too, so the wall's own
        // state is looked up first and combined with the part's in Frame and Panel.
        const bool own = Deleted(element, element.record.header.guid);
        for (const auto* list : {&element.frames, &element.boundaryFrames})
            for (const API_CWFrameType& f : *list)
                if (f.head.guid == part) {
                    Frame(element, f, own);
                    return true;
                }
        for (const auto* list : {&element.panels, &element.subPanels})
            for (const API_CWPanelType& p : *list)
                if (p.head.guid == part) {
                    Panel(element, p, own);
                    return true;
                }
        return false;
    }

    void Element(const StoredElement& element) {
        const API_Element& e = element.record;
        const Int32 first = Next();
        // The material of a surface without an override is the element's base material.
        auto shown = [&](const API_SurfaceOverride& s) {
            return s.overridden != 0 ? s.material : element.baseMaterial;
        };
        const bool own = Deleted(element, e.header.guid);
        switch (e.header.typeID) {
            case API_WallID: {
                const API_WallType& w = e.wall;
                V3 along, left;
                double length;
                PlanDirections(w.begC, w.endC, &along, &left, &length);
                // The far side is the reference side's face (left unflipped, right flipped).
                const V3 side = left * (w.flipped != 0 ? -w.thickness : w.thickness);
                const API_AttributeIndex ends = shown(w.surfaces[2]);
                const std::vector<WallSpan> cuts = WallSpansOf(element);
                // Without openings a plain box does. Its low b face lies on the reference line and
                // shows surfaces[1], its high b face shows surfaces[0], the same choice as near
                // and far in WallWithHoles, so a wall keeps its materials when it gains its first
                // opening.
                if (cuts.empty())
                    Add(e.header.guid,
                        Box(At(w.begC, w.bottom), along * length, side, Up(w.height),
                            {ends, ends, shown(w.surfaces[1]), shown(w.surfaces[0]), ends, ends}),
                        element, own);
                else
                    Add(e.header.guid,
                        WallWithHoles(w, cuts, shown(w.surfaces[0]), shown(w.surfaces[1]), ends), element,
                        own);
                break;
            }
            case API_ColumnID:
            case API_ColumnSegmentID: {
                // Columns and their segments are both boxes centred on the origin in plan. They
                // differ only in which record is read and in where the material stands.
                const bool segment = e.header.typeID == API_ColumnSegmentID;
                const API_Coord o = segment ? e.columnSegment.origin : e.column.origin;
                const double width = segment ? e.columnSegment.width : e.column.width;
                const double depth = segment ? e.columnSegment.depth : e.column.depth;
                const double bottom = segment ? e.columnSegment.bottom : e.column.bottom;
                const double height = segment ? e.columnSegment.height : e.column.height;
                const API_AttributeIndex m = shown(segment ? e.columnSegment.surfaces[0] : e.column.surface);
                Add(e.header.guid,
                    Box({o.x - width / 2, o.y - depth / 2, bottom}, {width, 0, 0}, {0, depth, 0}, Up(height),
                        {m, m, m, m, m, m}),
                    element, own);
                break;
            }
            case API_SlabID: {
                // A slab hangs below its level and lists its surfaces from the top: top, sides,
                // bottom. A shell, below, rises above its level and lists them from the bottom,
                // hence the reversed indexes there.
                const API_SlabType& s = e.slab;
                Add(e.header.guid,
                    Prism(s.outline, s.hasHole != 0 ? &s.hole : nullptr, s.level - s.thickness, s.level, true,
                          true, true, shown(s.surfaces[0]), shown(s.surfaces[1]), shown(s.surfaces[2])),
                    element, own);
                break;
            }
            case API_ShellID: {
                const API_ShellType& s = e.shell;
                Add(e.header.guid,
                    Prism(s.outline, nullptr, s.level, s.level + s.thickness, true, true, true,
                          shown(s.surfaces[2]), shown(s.surfaces[1]), shown(s.surfaces[0])),
                    element, own);
                break;
            }
            case API_MeshID: {
                const API_MeshType& m = e.mesh;
                // Body kind 1 shows top, sides and bottom, kind 2 top and sides, and other kinds
                // just the top.
                const bool sides = m.bodyKind == 1 || m.bodyKind == 2;
                Add(e.header.guid,
                    Prism(m.outline, nullptr, m.level - m.skirt, m.level, true, sides, m.bodyKind == 1,
                          shown(m.surfaces[0]), shown(m.surfaces[1]), shown(m.surfaces[2])),
                    element, own);
                break;
            }
            case API_RoofID: Roof(element, own, shown); break;
            case API_BeamSegmentID: {
                const API_BeamSegmentType& b = e.beamSegment;
                V3 along, left;
                double length;
                PlanDirections(b.begC, b.endC, &along, &left, &length);
                const API_AttributeIndex ends = shown(b.surfaces[4]);
                // The level is the beam's top, and the axis runs along the middle of its width.
                // The box therefore starts one height down and half a width to the right, and b
                // then runs left across the full width.
                Add(e.header.guid,
                    Box(At(b.begC, b.level - b.height) - left * (b.width / 2), along * length, left * b.width,
                        Up(b.height),
                        {ends, ends, shown(b.surfaces[2]), shown(b.surfaces[0]), shown(b.surfaces[3]),
                         shown(b.surfaces[1])}),
                    element, own);
                break;
            }
            case API_MorphID: {
                if (element.morphBody == nullptr) break;
                // The materials are written into a copy, so that the stored morph keeps its own
                // and can be built again after its overrides change.
                Modeler::MeshBody mesh = *element.morphBody;
                for (UInt32 j = 0; j < mesh.GetPolygonCount(); ++j) {
                    // The list of overrides may be shorter than the polygon list. Polygons past
                    // its end, and those not overridden, show the morph's surface, or the base
                    // material if that has no override either.
                    const bool listed =
                        j < element.morphMaterials.size() && element.morphMaterials[j].overridden;
                    mesh.GetPolygon(j).materialIndex =
                        listed ? element.morphMaterials[j].material : shown(e.morph.surface);
                }
                Add(e.header.guid, std::move(mesh), element, own);
                break;
            }
            case API_WindowID:
            case API_DoorID:
            case API_SkylightID:
            case API_ObjectID:
            case API_LampID: {
                // Windows, doors and skylights keep their place and size in the opening record,
                // objects and lamps in the object record, so each value below is read from the one
                // that matches the type.
                const bool opening = e.header.typeID != API_ObjectID && e.header.typeID != API_LampID;
                const API_Coord3D p = opening ? e.window.pos : e.object.pos;
                const double width = opening ? e.window.width : e.object.width;
                const double depth = opening ? e.window.depth : e.object.depth;
                const double height = opening ? e.window.height : e.object.height;
                // The faces show the material parameters in turn.
                std::vector<API_AttributeIndex> parameters;
                for (const API_AddParType& par : element.params)
                    if (par.typeID == APIParT_Material)
                        parameters.push_back(static_cast<API_AttributeIndex>(std::lround(par.value)));
                API_AttributeIndex faces[6];
                // With two material parameters A and B the faces show A, B, A, B, A, B: in the
                // order of hexFaces, A on the low side of each direction and B on the high side.
                // Without parameters all faces show the base material.
                for (int f = 0; f < 6; ++f)
                    faces[f] = parameters.empty() ? element.baseMaterial : parameters[f % parameters.size()];
                // An opening runs along its wall; one that stands free, and every object, along x.
                const double angle = opening ? e.window.angle : 0;
                const V3 widthward = angle == 0 ? V3{1, 0, 0} : V3{std::cos(angle), std::sin(angle), 0};
                const V3 depthward{-widthward.y, widthward.x, 0};
                Add(e.header.guid,
                    Box({p.x, p.y, p.z}, widthward * width, depthward * depth, Up(height), faces), element,
                    own);
                break;
            }
            case API_CurtainWallID: {
                for (const auto* list : {&element.frames, &element.boundaryFrames})
                    for (const API_CWFrameType& f : *list) Frame(element, f, own);
                for (const auto* list : {&element.panels, &element.subPanels})
                    for (const API_CWPanelType& p : *list) Panel(element, p, own);
                break;
            }
            default: break;
        }
        const Int32 last = Next() - 1;
        // An element that added nothing gets no entry, so lookups by its GUID fail instead of
        // finding an empty range. For a curtain wall the range spans all its parts, and AddPart
        // has also entered each part under its own GUID.
        if (last >= first) bodiesOf[e.header.guid] = {first, last};
    }

private:
    // The openings standing in a wall, as cuts of its faces; the project's openings
    // are sorted by their wall the first time a wall is built.
    std::vector<WallSpan> WallSpansOf(const StoredElement& wall) {
        // The index holds positions in project.elements and they are used unchecked, so it must
        // match the element list as it is now.
        if (hostOpenings != nullptr) {
            std::vector<WallSpan> cuts;
            const auto found = hostOpenings->find(wall.record.header.guid);
            if (found == hostOpenings->end()) return cuts;
            for (std::size_t i : found->second)
                cuts.push_back(ElementSpec::SpanInWall(wall.record.wall, project.elements[i].record.window));
            return cuts;
        }
        // Sorting once costs one pass over the project instead of one for each wall. The map keeps
        // pointers into the project's elements, so that list must not change while this builder is
        // in use.
        if (!openingsSorted) {
            for (const StoredElement& element : project.elements) {
                const API_Element& r = element.record;
                // Skylights and openings without an owner are left out, so they cut no wall. They
                // still get their own box in Element.
                if ((r.header.typeID == API_WindowID || r.header.typeID == API_DoorID) &&
                    r.window.owner != API_Guid{})
                    openingsOf[r.window.owner].push_back(&r.window);
            }
            openingsSorted = true;
        }
        std::vector<WallSpan> cuts;
        const auto found = openingsOf.find(wall.record.header.guid);
        if (found == openingsOf.end()) return cuts;
        for (const API_OpeningType* o : found->second)
            cuts.push_back(ElementSpec::SpanInWall(wall.record.wall, *o));
        return cuts;
    }

    static bool Deleted(const StoredElement& element, const API_Guid& guid) {
        return std::find(element.deletedBodies.begin(), element.deletedBodies.end(), guid) !=
               element.deletedBodies.end();
    }
    // What a part shows: its own material, or the wall's where it takes the wall's.
    static API_AttributeIndex PartMaterial(const StoredElement& element, const API_PartMaterial& m,
                                           int wall) {
        // The wall argument picks the curtain wall's surface that stands in for the part's own: 0
        // for frames, 1 for panels.
        const API_SurfaceOverride& s = element.record.curtainWall.surfaces[wall];
        const API_AttributeIndex shown = s.overridden != 0 ? s.material : element.baseMaterial;
        return m.fromWall != 0 ? shown : m.material;
    }
    void Frame(const StoredElement& element, const API_CWFrameType& f, bool own) {
        const API_AttributeIndex across = PartMaterial(element, f.surfaces[0], 0);
        const API_AttributeIndex deep = PartMaterial(element, f.surfaces[1], 0);
        const API_AttributeIndex ends = PartMaterial(element, f.surfaces[2], 0);
        // Each pair covers the two faces across one edge: surfaces[2] at the ends of edgeA,
        // surfaces[0] across edgeB and surfaces[1] across edgeC.
        AddPart(f.head.guid, f.origin, f.edgeA, f.edgeB, f.edgeC, {ends, ends, across, across, deep, deep},
                element, Deleted(element, f.head.guid) || own);
    }
    void Panel(const StoredElement& element, const API_CWPanelType& p, bool own) {
        const API_AttributeIndex m = PartMaterial(element, p.surface, 1);
        AddPart(p.head.guid, p.origin, p.edgeA, p.edgeB, p.edgeC, {m, m, m, m, m, m}, element,
                Deleted(element, p.head.guid) || own);
    }

    template <typename Shown>
    void Roof(const StoredElement& element, bool deleted, const Shown& shown) {
        const API_RoofType& r = element.record.roof;
        V3 along, left;
        double length;
        PlanDirections(r.pivotBeg, r.pivotEnd, &along, &left, &length);
        // Only this pairing of roof class and overhang kind carries the roof past its pivot line;
        // otherwise it starts at the line itself.
        const double overhang = r.roofClass == 1 && r.overhangKind == 1 ? r.eavesOverhang : 0;
        const double rise = std::tan(r.slopeAngle);
        // The thickness is measured square to the slope, while the corners are raised straight up,
        // so it is divided by the cosine. A roof 0.2 thick at 60 degrees needs 0.2 / 0.5 = 0.4 of
        // height.
        const double vertical = r.thickness / std::cos(r.slopeAngle);
        V3 corners[8];
        for (int i = 0; i < 8; ++i) {
            const double s = (i & 1) ? length : 0;
            const double d = ((i >> 1) & 1) ? r.depth : -overhang;
            // The eaves lie on the far side of the pivot line, so d is negative there and the
            // plane goes on downwards. At 45 degrees with an overhang of 0.5 and the pivot at 3,
            // the lower eaves corner is at 2.5.
            const double z = r.pivotLevel + d * rise + (((i >> 2) & 1) ? vertical : 0);
            corners[i] = At(r.pivotBeg, z) + along * s + left * d;
        }
        const API_AttributeIndex edges = shown(r.surfaces[1]);
        Add(r.head.guid,
            Hexahedron(corners, {edges, edges, edges, edges, shown(r.surfaces[2]), shown(r.surfaces[0])}),
            element, deleted);
    }

    void AddPart(const API_Guid& guid, const API_Coord3D& o, const API_Coord3D& a, const API_Coord3D& b,
                 const API_Coord3D& c, const API_AttributeIndex (&materials)[6], const StoredElement& element,
                 bool deleted) {
        Add(guid, Box({o.x, o.y, o.z}, {a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}, materials), element,
            deleted);
        // Add has just put one body at the end of the list, so the part's range is that single
        // number. Parts can thus be found, and built again, apart from their wall.
        const Int32 index = Next() - 1;
        bodiesOf[guid] = {index, index};
    }

    std::int16_t MaterialIndex(API_AttributeIndex attribute) {
        // 0 stands for no material, so real ones are numbered from 1: the first attribute met gets
        // 1 and keeps it. Entries are only ever appended here, which keeps the numbers held by
        // bodies already built valid.
        if (attribute <= 0) return 0;
        auto found = model.materialIndexes.find(attribute);
        if (found != model.materialIndexes.end()) return found->second;
        model.materials.push_back(attribute);
        const auto index = static_cast<std::int16_t>(model.materials.size());
        model.materialIndexes.emplace(attribute, index);
        return index;
    }

    void Add(const API_Guid& owner, Modeler::MeshBody mesh, const StoredElement& element, bool deleted) {
        Body3D body;
        body.owner = owner;
        body.deleted = deleted;
        // One vector per direction; a polygon facing the opposite way takes it negated.
        // Directions are compared rounded to 1e-9; a few are searched in turn, many by a map.
        using Key = std::tuple<long long, long long, long long>;
        // Rounding to whole numbers also makes 0 and -0 equal, which matters because negating a
        // normal turns its zero components into -0.
        auto key = [](const Modeler::MeshVector& v, double sign) {
            return Key(std::llround(sign * v.x * 1e9), std::llround(sign * v.y * 1e9),
                       std::llround(sign * v.z * 1e9));
        };
        body.polygonVectors.reserve(mesh.GetPolygonCount());
        body.polygonMaterials.reserve(mesh.GetPolygonCount());
        constexpr std::size_t searched = 16;
        std::vector<Key> keys;
        std::map<Key, Int32> byKey;
        // Gives the number of a direction counted from 1, or 0 when it is new. Counting from 1 is
        // what lets the sign of a number carry the facing.
        auto find = [&](const Key& k) -> Int32 {
            if (keys.size() <= searched) {
                for (std::size_t i = 0; i < keys.size(); ++i)
                    if (keys[i] == k) return static_cast<Int32>(i + 1);
                return 0;
            }
            auto found = byKey.find(k);
            return found == byKey.end() ? 0 : found->second;
        };
        for (UInt32 j = 0; j < mesh.GetPolygonCount(); ++j) {
            const Modeler::MeshPolygon& polygon = mesh.GetPolygon(j);
            const Key same = key(polygon.normal, 1);
            Int32 index = find(same);
            // A box whose opposite faces have opposite normals gets 1, -1, 2, -2, 3, -3 and stores
            // three vectors. When the search finds nothing, the negated 0 is still 0 and the
            // normal is stored as new.
            if (index == 0) index = -find(key(polygon.normal, -1));
            if (index == 0) {
                body.vectors.push_back(polygon.normal);
                keys.push_back(same);
                index = static_cast<Int32>(body.vectors.size());
                // The 17th direction is the first too many for the plain search, so at that moment
                // the map takes in all 17. Later directions are entered one by one; without this
                // step the map would lack the early ones.
                if (keys.size() == searched + 1)
                    for (std::size_t i = 0; i < keys.size(); ++i)
                        byKey.emplace(keys[i], static_cast<Int32>(i + 1));
                else if (keys.size() > searched + 1)
                    byKey.emplace(same, index);
            }
            body.polygonVectors.push_back(index);
            body.polygonMaterials.push_back(MaterialIndex(polygon.materialIndex));
        }
        // For each edge, the numbers of the first two different polygons beside it, counted from
        // 1. A 0 left in second place means the edge borders just one polygon, and a third polygon
        // on the same edge is not recorded.
        body.edgePolygons.assign(mesh.GetEdgeCount(), {0, 0});
        for (UInt32 j = 0; j < mesh.GetPolygonCount(); ++j) {
            const Modeler::MeshPolygon& polygon = mesh.GetPolygon(j);
            for (Int32 k = polygon.firstPolyEdge; k <= polygon.lastPolyEdge; ++k) {
                // Edge numbers count from 1 and their sign gives the direction of travel, which
                // does not matter here. A 0 separates the contours of a polygon and is no edge.
                const Int32 edge = std::abs(mesh.GetPolyEdge(static_cast<UInt32>(k)));
                if (edge == 0) continue;
                auto& beside = body.edgePolygons[static_cast<std::size_t>(edge - 1)];
                const Int32 polygonNumber = static_cast<Int32>(j + 1);
                if (beside.first == 0)
                    beside.first = polygonNumber;
                else if (beside.second == 0 && beside.first != polygonNumber)
                    beside.second = polygonNumber;
            }
        }
        // The body's material is the element's own, none when it has none: never one of
        // its faces', which would make a face without a material show another face's.
        body.material = MaterialIndex(element.baseMaterial);

        double low[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::max()};
        double high[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                          std::numeric_limits<double>::lowest()};
        for (UInt32 v = 0; v < mesh.GetVertexCount(); ++v) {
            const Modeler::MeshVertex& p = mesh.GetVertex(v);
            const double xyz[3] = {p.x, p.y, p.z};
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], xyz[k]);
                high[k] = std::max(high[k], xyz[k]);
            }
        }
        // Single precision, rounded outwards so that the box still holds every vertex.
        for (int k = 0; k < 3 && mesh.GetVertexCount() > 0; ++k) {
            // The conversion rounds to the nearest float, which may lie inside the box. 0.1
            // becomes about 0.1000000015, above the true minimum, so it is stepped down to about
            // 0.0999999940. A mesh without vertices skips this loop and keeps the box the body
            // started with.
            float lo = static_cast<float>(low[k]), hi = static_cast<float>(high[k]);
            if (lo > low[k]) lo = std::nextafter(lo, -std::numeric_limits<float>::infinity());
            if (hi < high[k]) hi = std::nextafter(hi, std::numeric_limits<float>::infinity());
            body.box[k] = lo;
            body.box[k + 3] = hi;
        }
        // The mesh is moved only now, because the normals, edges and bounds above are all read
        // from it.
        body.mesh = std::move(mesh);
        bodies.push_back(std::move(body));
    }

    Model3D& model;
    const Project& project;
    // The openings of each wall under the wall's GUID, filled on first need by WallSpansOf and
    // left empty when hostOpenings is set.
    std::unordered_map<API_Guid, std::vector<const API_OpeningType*>, GuidHash> openingsOf;
    bool openingsSorted = false;
    const Model3DBuilder::OpeningIndex* hostOpenings = nullptr;
    // Either the model's own list or a scratch list in Update. The number of a body is base plus
    // its position here, counted from 1.
    std::vector<Body3D>& bodies;
    std::unordered_map<API_Guid, std::pair<Int32, Int32>, GuidHash>& bodiesOf;
    Int32 base;
};

// The dominant axis of a normal is dropped: a point is (u, v) in the other two.
void Project2D(const Modeler::MeshVector& n, const Modeler::MeshVertex& p, double* u, double* v) {
    // Dropping the largest component keeps the polygon from collapsing to a line. The normal (0.6,
    // 0, 0.8) drops z and leaves (x, y). The choice depends on the normal alone, so a point and
    // the edges it is tested against land in the same plane.
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ax >= ay && ax >= az) {
        *u = p.y;
        *v = p.z;
    } else if (ay >= az) {
        *u = p.x;
        *v = p.z;
    } else {
        *u = p.x;
        *v = p.y;
    }
}

// Whether a point lies on a polygon of a body: in its plane, and inside its outline
// and outside its holes (even-odd over every contour), the contours included.
bool OnPolygon(const Body3D& body, UInt32 j, const API_Coord3D& point) {
    const Modeler::MeshBody& mesh = body.mesh;
    const Modeler::MeshPolygon& polygon = mesh.GetPolygon(j);
    const Modeler::MeshVector& n = polygon.normal;
    const Modeler::MeshVertex p{point.x, point.y, point.z};
    bool inside = false;
    bool planeChecked = false;
    double pu, pv;
    Project2D(n, p, &pu, &pv);
    for (Int32 k = polygon.firstPolyEdge; k <= polygon.lastPolyEdge; ++k) {
        const Int32 signedEdge = mesh.GetPolyEdge(static_cast<UInt32>(k));
        if (signedEdge == 0) continue;
        const Modeler::MeshEdge& edge = mesh.GetEdge(static_cast<UInt32>(std::abs(signedEdge) - 1));
        const Modeler::MeshVertex& a = mesh.GetVertex(static_cast<UInt32>(edge.vertex1));
        const Modeler::MeshVertex& b = mesh.GetVertex(static_cast<UInt32>(edge.vertex2));
        if (!planeChecked) {
            // The first edge's start stands for the whole plane, as the polygon is taken to be
            // flat. The point's offset from it along the normal must stay below eps.
            if (std::fabs((p.x - a.x) * n.x + (p.y - a.y) * n.y + (p.z - a.z) * n.z) >= eps) return false;
            planeChecked = true;
        }
        double au, av, bu, bv;
        Project2D(n, a, &au, &av);
        Project2D(n, b, &bu, &bv);
        // On the segment: within eps of it.
        const double du = bu - au, dv = bv - av;
        const double length2 = du * du + dv * dv;
        // The nearest point of the edge is found by its share t of the way from a to b, clamped so
        // that it stays between the ends. An edge without length in this projection is treated as
        // the point a.
        const double t =
            length2 > 0 ? std::clamp(((pu - au) * du + (pv - av) * dv) / length2, 0.0, 1.0) : 0.0;
        const double eu = au + t * du - pu, ev = av + t * dv - pv;
        // Being on a contour decides at once, for holes as for the outline. The crossing count
        // below could fall either way for such a point.
        if (eu * eu + ev * ev < eps * eps) return true;
        // Counts crossings of a ray towards larger u. In a square from 0 to 4 with a hole from 1
        // to 3, the point (2, 2) crosses at 3 and 4 and is outside, while (0.5, 2) crosses at 1, 3
        // and 4 and is inside. The first test also rules out bv equal to av, so the division is
        // never by zero.
        if ((av > pv) != (bv > pv) && pu < au + (pv - av) * (bu - au) / (bv - av)) inside = !inside;
    }
    return inside;
}

}  // namespace

std::size_t GuidHash::operator()(const API_Guid& guid) const {
    std::uint64_t words[2];
    static_assert(sizeof words == sizeof guid, "a GUID is 16 bytes");
    // Copying the bytes reads the GUID as two words without regard to its alignment or field
    // types. One word is multiplied before the exclusive or, since otherwise all GUIDs with equal
    // halves would give the same value.
    std::memcpy(words, &guid, sizeof guid);
    return std::hash<std::uint64_t>()(words[0] * 0x9E3779B97F4A7C15ull ^ words[1]);
}

Model3D Model3DBuilder::Build(const Project& project) {
    Model3D model;
    // An upper bound: an element adds at most one body, or one for each part if it is a curtain
    // wall. Reserving it keeps the list from being moved as it grows.
    std::size_t bodies = 0;
    for (const StoredElement& element : project.elements)
        bodies += 1 + element.frames.size() + element.boundaryFrames.size() + element.panels.size() +
                  element.subPanels.size();
    model.bodies.reserve(bodies);
    model.bodiesOf.reserve(bodies + project.elements.size());
    // One builder serves the whole project, so the openings are sorted by wall only once.
    Builder builder(model, project);
    for (const StoredElement& element : project.elements) builder.Element(element);
    return model;
}

// Builds the named elements or parts again and puts their bodies in the old places. An opening
// named alone gets only its own box again; the hole is part of the wall's body, so the wall must
// be named too. When the answer is false, bodies of GUIDs earlier in the list may already have
// been replaced.
bool Model3DBuilder::Update(Model3D& model, const Project& project, const std::vector<API_Guid>& changed) {
    // Each part is looked for among its wall's parts: for many at once (a curtain wall
    // painted part by part in one step) a whole build is cheaper.
    constexpr std::size_t mostInPlace = 64;
    if (changed.size() > mostInPlace) return false;
    for (const API_Guid& guid : changed) {
        auto range = model.bodiesOf.find(guid);
        if (range == model.bodiesOf.end()) return false;
        const auto [first, last] = range->second;
        std::vector<Body3D> bodies;
        std::unordered_map<API_Guid, std::pair<Int32, Int32>, GuidHash> bodiesOf;
        // With first - 1 as base the scratch bodies get their final numbers at once. For the range
        // 7 to 9 the base is 6, the new bodies count 7, 8, 9, and they go to positions 6 to 8 of
        // the model's list.
        Builder builder(model, project, bodies, bodiesOf, first - 1);
        bool built = false;
        for (const StoredElement& element : project.elements) {
            if (element.record.header.guid == guid) {
                builder.Element(element);
                built = true;
            } else if (element.record.header.typeID == API_CurtainWallID) {
                built = builder.CurtainWallPart(element, guid);
            }
            if (built) break;
        }
        // A part gone, or an element whose bodies are no longer as many: all anew.
        if (!built || bodies.size() != static_cast<std::size_t>(last - first + 1)) return false;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            model.bodies[static_cast<std::size_t>(first - 1) + i] = std::move(bodies[i]);
        for (const auto& entry : bodiesOf) model.bodiesOf[entry.first] = entry.second;
    }
    return true;
}

// The owner may be an element or a part of a curtain wall; for a part the whole wall is built.
// bodiesOf is not consulted, so the element should have no bodies in the model yet: old ones would
// stay in the list while the entry moves on to the new. False means no element has this GUID or
// such a part.
bool Model3DBuilder::Append(Model3D& model, const Project& project, const API_Guid& owner) {
    for (const StoredElement& element : project.elements) {
        if (element.record.header.guid != owner) {
            if (element.record.header.typeID != API_CurtainWallID) continue;
            bool part = false;
            for (const auto* list : {&element.frames, &element.boundaryFrames})
                for (const API_CWFrameType& f : *list) part = part || f.head.guid == owner;
            for (const auto* list : {&element.panels, &element.subPanels})
                for (const API_CWPanelType& p : *list) part = part || p.head.guid == owner;
            if (!part) continue;
        }
        Builder(model, project).Element(element);
        return true;
    }
    return false;
}

void Model3DBuilder::Append(Model3D& model, const Project& project, const StoredElement& element,
                            const OpeningIndex& openings) {
    // The ready index spares the pass over all openings that a new builder would make for a wall,
    // which counts when elements are added one at a time.
    Builder(model, project, openings).Element(element);
}

void Model3DBuilder::Complete(Model3D& model, const Project& project) {
    if (model.bodies.empty()) {
        model = Build(project);
        return;
    }
    // Missing elements go to the end of the list, so existing numbers stay valid, but the order
    // may then differ from that of a full Build. An element that yields no bodies never gets an
    // entry and is tried again on each call, adding nothing.
    Builder builder(model, project);
    for (const StoredElement& element : project.elements)
        if (model.bodiesOf.find(element.record.header.guid) == model.bodiesOf.end()) builder.Element(element);
}

// The first hit in order of body and then polygon wins, so where two faces coincide the lower
// number is returned. Both results count from 0, the body from the element's first, and they are
// left untouched when nothing is found.
bool Model3D::FindPolygonAt(const API_Guid& element, const API_Coord3D& point, Int32* bodyOffset,
                            Int32* polygonIndex) const {
    auto found = bodiesOf.find(element);
    if (found == bodiesOf.end()) return false;
    for (Int32 b = found->second.first; b <= found->second.second; ++b) {
        const Body3D& body = bodies[static_cast<std::size_t>(b - 1)];
        if (body.deleted) continue;
        const double xyz[3] = {point.x, point.y, point.z};
        // The box is a cheap test before going through all polygons.
        bool inBox = true;
        for (int k = 0; k < 3; ++k)
            inBox = inBox && xyz[k] > body.box[k] - eps && xyz[k] < body.box[k + 3] + eps;
        if (!inBox) continue;
        for (UInt32 j = 0; j < body.mesh.GetPolygonCount(); ++j)
            if (OnPolygon(body, j, point)) {
                *bodyOffset = b - found->second.first;
                *polygonIndex = static_cast<Int32>(j);
                return true;
            }
    }
    return false;
}

API_Coord3D Model3D::PointOn(const API_Guid& element, Int32 bodyOffset, Int32 polygonIndex) const {
    auto found = bodiesOf.find(element);
    // The offset counts from 0 within the element's range: with bodies 7 to 9, offset 2 is body 9
    // and offset 3 is refused.
    if (found == bodiesOf.end() || bodyOffset < 0 || found->second.first + bodyOffset > found->second.second)
        throw std::logic_error("the element has no such body");
    const Body3D& body = bodies[static_cast<std::size_t>(found->second.first + bodyOffset - 1)];
    if (polygonIndex < 0 || static_cast<UInt32>(polygonIndex) >= body.mesh.GetPolygonCount())
        throw std::logic_error("the body has no such polygon");
    // The outline's vertices, in order.
    const Modeler::MeshPolygon& polygon = body.mesh.GetPolygon(static_cast<UInt32>(polygonIndex));
    std::vector<Modeler::MeshVertex> outline;
    for (Int32 k = polygon.firstPolyEdge; k <= polygon.lastPolyEdge; ++k) {
        const Int32 signedEdge = body.mesh.GetPolyEdge(static_cast<UInt32>(k));
        // The first 0 ends the outline, and what follows are holes, so their vertices stay out of
        // the candidates.
        if (signedEdge == 0) break;
        const Modeler::MeshEdge& edge = body.mesh.GetEdge(static_cast<UInt32>(std::abs(signedEdge) - 1));
        // A negative number means the edge is walked from vertex2 to vertex1, so taking the vertex
        // where each step starts gives the outline in order.
        outline.push_back(
            body.mesh.GetVertex(static_cast<UInt32>(signedEdge > 0 ? edge.vertex1 : edge.vertex2)));
    }
    // Candidates: points inside the triangles of consecutive outline vertices, weighted
    // unevenly as well, so that a point clear of holes and of other polygons turns up.
    const double weights[][3] = {
        {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.7, 0.2, 0.1}, {0.1, 0.7, 0.2}, {0.2, 0.1, 0.7}};
    const std::size_t n = outline.size();
    // In a square from 0 to 4 with a hole from 1 to 3, the triangle (0,0) (4,0) (4,4) has its
    // centre at about (2.67, 1.33), in the hole. The weights 0.7, 0.2, 0.1 give (1.2, 0.4), which
    // is on the face.
    for (const auto& w : weights)
        for (std::size_t i = 0; i < n; ++i) {
            const Modeler::MeshVertex& a = outline[i];
            const Modeler::MeshVertex& b = outline[(i + 1) % n];
            const Modeler::MeshVertex& c = outline[(i + 2) % n];
            const API_Coord3D point{w[0] * a.x + w[1] * b.x + w[2] * c.x,
                                    w[0] * a.y + w[1] * b.y + w[2] * c.y,
                                    w[0] * a.z + w[1] * b.z + w[2] * c.z};
            Int32 offset = -1, index = -1;
            // Each candidate must lead FindPolygonAt back to the very polygon asked for. That
            // rejects points in holes or outside a concave outline, and points where an earlier
            // polygon of the element is found first. A deleted body is skipped there, so asking
            // for a point on one ends in the exception.
            if (FindPolygonAt(element, point, &offset, &index) && offset == bodyOffset &&
                index == polygonIndex)
                return point;
        }
    throw std::logic_error("no point of the polygon is found on it by a click");
}

}  // namespace host::sim
