#pragma once
// The stand-in host's 3D model: bodies derived from the elements' geometry, each a
// mesh with shared, signed edges, its polygons' normals kept once per direction (a
// polygon facing the other way refers to the same vector negated) and its polygons'
// materials as 3D material indices.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/api/APIComponent3D.hpp"
#include "host/api/Model3D.hpp"
#include "host/sim/Project.hpp"

namespace host::sim {

struct GuidHash {
    std::size_t operator()(const API_Guid& guid) const;
};

struct Body3D {
    API_Guid owner;  // the element or curtain-wall part
    Modeler::MeshBody mesh;
    std::vector<Modeler::MeshVector> vectors;
    std::vector<Int32> polygonVectors;                  // signed, 1-based, per polygon
    std::vector<std::int16_t> polygonMaterials;         // 3D material index per polygon
    std::vector<std::pair<Int32, Int32>> edgePolygons;  // per edge, the 1-based polygons beside it
    std::int16_t material = 0;                          // the body's own
    float box[6] = {0, 0, 0, 0, 0, 0};                  // x, y, z minimum, then maximum
    bool deleted = false;
};

struct Model3D {
    std::vector<Body3D> bodies;  // body index = position + 1
    // 3D material index = position + 1; each holds the project material it shows.
    std::vector<API_AttributeIndex> materials;
    // First and last body of each element and curtain-wall part.
    std::unordered_map<API_Guid, std::pair<Int32, Int32>, GuidHash> bodiesOf;
    // The 3D material index of each project material shown, for bodies built again.
    std::unordered_map<API_AttributeIndex, std::int16_t> materialIndexes;

    // The body (0-based offset from the element's first) and 0-based polygon of an
    // element on which a point lies, first in body and polygon order; false if none.
    bool FindPolygonAt(const API_Guid& element, const API_Coord3D& point, Int32* bodyOffset,
                       Int32* polygonIndex) const;
    // A point on the given polygon that a click finds on it (on no polygon before it);
    // std::logic_error if the element has no such body or polygon, or no such point is found.
    API_Coord3D PointOn(const API_Guid& element, Int32 bodyOffset, Int32 polygonIndex) const;
};

class Model3DBuilder {
public:
    static Model3D Build(const Project& project);
    // Builds again, in place, the bodies of the elements and curtain-wall parts whose
    // GUIDs are given, so that each element keeps its model until it changes. False,
    // with the model to be built whole, when one of them has no bodies yet or no
    // longer as many as before, or when too many changed for building in place to pay.
    static bool Update(Model3D& model, const Project& project, const std::vector<API_Guid>& changed);
    // Adds the bodies of one element, found by its own GUID or one of its curtain-wall
    // parts', after the bodies the model holds: a model built element by element as
    // they are asked for. False when no element of the project has that GUID.
    static bool Append(Model3D& model, const Project& project, const API_Guid& owner);
    // The positions in the project's list of the openings standing in each wall, as a
    // host keeps them.
    using OpeningIndex = std::unordered_map<API_Guid, std::vector<std::size_t>, GuidHash>;
    // Adds the bodies of one element of the project the host has found itself, its
    // wall's openings taken from the host's index: a click in a large project builds
    // the clicked element without looking through every element.
    static void Append(Model3D& model, const Project& project, const StoredElement& element,
                       const OpeningIndex& openings);
    // Adds, in project order, the bodies of every element the model has none of yet;
    // on an empty model the same as Build.
    static void Complete(Model3D& model, const Project& project);
};

}  // namespace host::sim
