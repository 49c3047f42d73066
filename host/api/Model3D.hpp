#pragma once
// The host's polyhedral mesh type: a body of vertices, edges and polygons, as the
// host keeps a morph's own geometry (in the element memo) and as it builds every
// body of its 3D model. Indices are 0-based; the polygon-edge list holds signed
// 1-based edge indices (negative: the edge is walked from its second vertex to its
// first), with 0 separating the contours of a polygon.

#include <cstdint>
#include <vector>

#include "host/api/GSRoot.hpp"

namespace Modeler {

struct MeshVertex {
    double x, y, z;
};

struct MeshEdge {
    Int32 vertex1, vertex2;  // 0-based vertex indices
};

struct MeshVector {
    double x, y, z;
};

struct MeshPolygon {
    MeshVector normal;    // outward unit normal
    Int32 firstPolyEdge;  // 0-based range into the polygon-edge list, both ends included
    Int32 lastPolyEdge;
    Int32 materialIndex;  // the project material the polygon shows; 0 = none
};

class MeshBody {
public:
    // Room for a body of the given size, to build it without growing.
    void Reserve(UInt32 vertexCount, UInt32 edgeCount, UInt32 polyEdgeCount, UInt32 polygonCount);
    // Adds a vertex; returns its 0-based index.
    Int32 AddVertex(double x, double y, double z);
    // Adds a polygon from contours of 0-based vertex indices: the outline first, walked
    // counter-clockwise seen from outside, then its holes walked the other way. An edge
    // joining two vertices that an earlier polygon joined is shared: walked the other
    // way it is entered negated. The normal comes from the outline. Returns the 0-based
    // polygon index.
    Int32 AddPolygon(const std::vector<std::vector<Int32>>& contours, Int32 materialIndex = 0);

    UInt32 GetVertexCount() const { return static_cast<UInt32>(vertices.size()); }
    UInt32 GetEdgeCount() const { return static_cast<UInt32>(edges.size()); }
    UInt32 GetPolyEdgeCount() const { return static_cast<UInt32>(polyEdges.size()); }
    UInt32 GetPolygonCount() const { return static_cast<UInt32>(polygons.size()); }

    const MeshVertex& GetVertex(UInt32 index) const { return vertices[index]; }
    const MeshEdge& GetEdge(UInt32 index) const { return edges[index]; }
    Int32 GetPolyEdge(UInt32 index) const { return polyEdges[index]; }
    const MeshPolygon& GetPolygon(UInt32 index) const { return polygons[index]; }
    MeshPolygon& GetPolygon(UInt32 index) { return polygons[index]; }

private:
    std::vector<MeshVertex> vertices;
    std::vector<MeshEdge> edges;
    std::vector<Int32> polyEdges;
    std::vector<MeshPolygon> polygons;
    // For sharing edges: per vertex the last edge whose lower vertex it is, and per
    // edge the one before it of the same lower vertex (0-based; -1 ends a list).
    std::vector<Int32> lastEdgeFrom;
    std::vector<Int32> previousEdgeFrom;
};

}  // namespace Modeler
