#include "src/Schedule/ModelFaces.hpp"

// Boost.Geometry's envelope strategies start a box that GCC's flow analysis takes for
// unset: a known false warning of that library, silenced here only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <boost/container_hash/hash.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include <glm/geometric.hpp>

#include "src/Painting/ClickedSurface.hpp"  // ReadComponent3D

namespace vinra {

namespace bg = boost::geometry;

namespace {

using Point2 = bg::model::d2::point_xy<double>;
using Polygon2 = bg::model::polygon<Point2>;
using MultiPolygon2 = bg::model::multi_polygon<Polygon2>;
using Box2 = bg::model::box<Point2>;

// Two axes across a plane of the given normal, the same for every face of that plane.
struct PlaneAxes {
    glm::dvec3 u, v;
};

PlaneAxes AxesAcross(const glm::dvec3& normal) {
    const glm::dvec3 a = glm::abs(normal);
    const glm::dvec3 away = a.x <= a.y && a.x <= a.z ? glm::dvec3(1, 0, 0)
                            : a.y <= a.z             ? glm::dvec3(0, 1, 0)
                                                     : glm::dvec3(0, 0, 1);
    const glm::dvec3 u = glm::normalize(glm::cross(normal, away));
    return {u, glm::cross(normal, u)};
}

Polygon2 InPlane(const ModelFace& face, const PlaneAxes& axes) {
    Polygon2 polygon;
    for (std::size_t c = 0; c < face.contours.size(); ++c) {
        auto& ring = c == 0 ? polygon.outer() : (polygon.inners().emplace_back(), polygon.inners().back());
        for (const glm::dvec3& p : face.contours[c]) ring.emplace_back(glm::dot(p, axes.u), glm::dot(p, axes.v));
    }
    bg::correct(polygon);
    return polygon;
}

// A plane as a key: its normal turned to point the same way for both sides (its first
// clear component positive) and its distance from the origin, both rounded (to a
// millionth and to a tenth of a millimetre), so faces of one plane meet in one bucket.
struct PlaneKey {
    std::array<long long, 4> values;
    bool operator==(const PlaneKey& other) const { return values == other.values; }
};

struct PlaneKeyHash {
    std::size_t operator()(const PlaneKey& key) const {
        return boost::hash_range(key.values.begin(), key.values.end());
    }
};

// The normal as the plane's key has it, and whether the face's own points the other way.
std::pair<glm::dvec3, bool> SharedNormal(const glm::dvec3& normal) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(normal[i]) < 1e-9) continue;
        return normal[i] > 0 ? std::make_pair(normal, false) : std::make_pair(-normal, true);
    }
    return {normal, false};
}

// The area of the union of polygons, merged two by two so that many small contacts
// on one large face (walls standing on a slab) cost a logarithmic number of rounds.
double UnionArea(std::vector<MultiPolygon2> parts) {
    if (parts.empty()) return 0;
    while (parts.size() > 1) {
        std::vector<MultiPolygon2> merged;
        merged.reserve((parts.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
            MultiPolygon2 both;
            bg::union_(parts[i], parts[i + 1], both);
            merged.push_back(std::move(both));
        }
        if (parts.size() % 2 == 1) merged.push_back(std::move(parts.back()));
        parts = std::move(merged);
    }
    return bg::area(parts.front());
}

// The faces of one plane, by the side they face.
struct PlaneFaces {
    std::vector<std::size_t> front, back;  // facing the key's normal, and against it
};

}  // namespace

GSErrCode ReadModelFaces(std::vector<ModelFace>& faces) {
    API_Component3D component;
    for (Int32 b = 1;; ++b) {
        GSErrCode err = ReadComponent3D(API_BodyID, b, component);
        if (err == APIERR_BADINDEX) return NoError;  // past the last body
        if (err == APIERR_DELETED) continue;
        if (err != NoError) return err;
        const API_BodyType body = component.body;
        // The body's parts once each: a vertex serves several edges, an edge two polygons.
        std::vector<glm::dvec3> vertices(static_cast<std::size_t>(std::max(body.nVert, 0)));
        for (Int32 i = 1; i <= body.nVert; ++i) {
            if ((err = ReadComponent3D(API_VertID, i, component)) != NoError) return err;
            vertices[static_cast<std::size_t>(i - 1)] = {component.vert.x, component.vert.y, component.vert.z};
        }
        std::vector<std::pair<Int32, Int32>> edges(static_cast<std::size_t>(std::max(body.nEdge, 0)));
        for (Int32 i = 1; i <= body.nEdge; ++i) {
            if ((err = ReadComponent3D(API_EdgeID, i, component)) != NoError) return err;
            edges[static_cast<std::size_t>(i - 1)] = {component.edge.vert1, component.edge.vert2};
        }
        std::vector<Int32> polyEdges(static_cast<std::size_t>(std::max(body.nPedg, 0)));
        for (Int32 i = 1; i <= body.nPedg; ++i) {
            if ((err = ReadComponent3D(API_PedgID, i, component)) != NoError) return err;
            polyEdges[static_cast<std::size_t>(i - 1)] = component.pedg.pedg;
        }
        auto vertex = [&](Int32 index, glm::dvec3& point) {
            if (index < 1 || static_cast<std::size_t>(index) > vertices.size()) return false;
            point = vertices[static_cast<std::size_t>(index - 1)];
            return true;
        };
        for (Int32 k = 1; k <= body.nPgon; ++k) {
            if ((err = ReadComponent3D(API_PgonID, k, component)) != NoError) return err;
            const API_PgonType polygon = component.pgon;
            ModelFace face;
            face.owner = body.elemGuid;
            face.polygonMaterial = polygon.iumat;
            face.bodyMaterial = body.iumat;
            if ((err = ClickedPolygonNormal(polygon, face.normal)) != NoError) return err;
            if (glm::length(face.normal) > 0) face.normal = glm::normalize(face.normal);
            face.contours.emplace_back();
            for (Int32 pe = polygon.fpedg; pe <= polygon.lpedg; ++pe) {
                if (pe < 1 || static_cast<std::size_t>(pe) > polyEdges.size()) return APIERR_BADINDEX;
                const Int32 edge = polyEdges[static_cast<std::size_t>(pe - 1)];
                if (edge == 0) {
                    if (!face.contours.back().empty()) face.contours.emplace_back();
                    continue;
                }
                const std::size_t e = static_cast<std::size_t>(std::abs(edge));
                if (e > edges.size()) return APIERR_BADINDEX;
                glm::dvec3 start;
                if (!vertex(edge > 0 ? edges[e - 1].first : edges[e - 1].second, start)) return APIERR_BADINDEX;
                face.contours.back().push_back(start);
            }
            if (face.contours.back().empty()) face.contours.pop_back();
            if (!face.contours.empty()) faces.push_back(std::move(face));
        }
    }
}

double FaceArea(const ModelFace& face) {
    if (face.contours.empty()) return 0;
    return bg::area(InPlane(face, AxesAcross(face.normal)));
}

std::vector<double> PaintedAreas(const std::vector<ModelFace>& faces) {
    std::vector<double> areas(faces.size());
    std::unordered_map<PlaneKey, PlaneFaces, PlaneKeyHash> planes;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const ModelFace& face = faces[i];
        areas[i] = FaceArea(face);
        if (face.contours.empty() || face.contours.front().empty()) continue;
        const auto [normal, against] = SharedNormal(face.normal);
        const double distance = glm::dot(normal, face.contours.front().front());
        const PlaneKey key{{std::llround(normal.x * 1e6), std::llround(normal.y * 1e6),
                            std::llround(normal.z * 1e6), std::llround(distance * 1e4)}};
        PlaneFaces& plane = planes[key];
        (against ? plane.back : plane.front).push_back(i);
    }

    std::vector<std::vector<MultiPolygon2>> contacts(faces.size());
    for (const auto& [key, plane] : planes) {
        if (plane.front.empty() || plane.back.empty()) continue;
        const PlaneAxes axes = AxesAcross(SharedNormal(faces[plane.front.front()].normal).first);
        std::unordered_map<std::size_t, Polygon2> flat;
        auto flatOf = [&](std::size_t i) -> const Polygon2& {
            auto found = flat.find(i);
            if (found == flat.end()) found = flat.emplace(i, InPlane(faces[i], axes)).first;
            return found->second;
        };
        // The back faces by their boxes; each front face asks for those its box meets.
        using Entry = std::pair<Box2, std::size_t>;
        std::vector<Entry> entries;
        entries.reserve(plane.back.size());
        for (std::size_t i : plane.back) entries.emplace_back(bg::return_envelope<Box2>(flatOf(i)), i);
        const bg::index::rtree<Entry, bg::index::quadratic<16>> backs(entries.begin(), entries.end());
        std::vector<Entry> met;
        for (std::size_t f : plane.front) {
            const Polygon2& front = flatOf(f);
            met.clear();
            backs.query(bg::index::intersects(bg::return_envelope<Box2>(front)), std::back_inserter(met));
            for (const Entry& entry : met) {
                const std::size_t b = entry.second;
                if (faces[b].owner == faces[f].owner) continue;
                MultiPolygon2 shared;
                bg::intersection(front, flatOf(b), shared);
                if (bg::area(shared) <= 1e-9) continue;  // meeting at an edge only
                contacts[f].push_back(shared);
                contacts[b].push_back(std::move(shared));
            }
        }
    }
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (!contacts[i].empty()) areas[i] = std::max(0.0, areas[i] - UnionArea(std::move(contacts[i])));
    return areas;
}

}  // namespace vinra
