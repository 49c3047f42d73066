/*
 * Builds a polygon mesh: vertices go in first, then polygons that name them by index. AddPolygon
 * turns each contour into signed entries of the polygon-edge list, looking up every side among the
 * edges already made so that neighbours share one. The lookup walks linked lists held in
 * lastEdgeFrom and previousEdgeFrom, which must grow in step with vertices and edges.
 */
#include "host/api/Model3D.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Modeler {

void MeshBody::Reserve(UInt32 vertexCount, UInt32 edgeCount, UInt32 polyEdgeCount, UInt32 polygonCount) {
    vertices.reserve(vertexCount);
    lastEdgeFrom.reserve(vertexCount);
    edges.reserve(edgeCount);
    previousEdgeFrom.reserve(edgeCount);
    polyEdges.reserve(polyEdgeCount);
    polygons.reserve(polygonCount);
}

Int32 MeshBody::AddVertex(double x, double y, double z) {
    vertices.push_back({x, y, z});
    lastEdgeFrom.push_back(-1);
    return static_cast<Int32>(vertices.size() - 1);
}

Int32 MeshBody::AddPolygon(const std::vector<std::vector<Int32>>& contours, Int32 materialIndex) {
    if (contours.empty() || contours.front().size() < 3)
        throw std::invalid_argument("a polygon needs an outline of at least three vertices");
    // Every index is checked before anything is appended, so a throw here leaves the body
    // unchanged.
    for (const std::vector<Int32>& contour : contours)
        for (Int32 v : contour)
            if (v < 0 || static_cast<std::size_t>(v) >= vertices.size())
                throw std::out_of_range("a polygon names a vertex the body does not have");

    MeshPolygon polygon{};
    polygon.firstPolyEdge = static_cast<Int32>(polyEdges.size());
    polygon.materialIndex = materialIndex;
    for (std::size_t c = 0; c < contours.size(); ++c) {
        if (c > 0) polyEdges.push_back(0);
        const std::vector<Int32>& contour = contours[c];
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const Int32 from = contour[i];
            const Int32 to = contour[(i + 1) % contour.size()];
            const Int32 low = std::min(from, to), high = std::max(from, to);
            // An edge is listed under its lower vertex only, so one list serves both walking
            // directions and the higher vertex settles the match.
            Int32 shared = lastEdgeFrom[low];
            while (shared >= 0 && std::max(edges[shared].vertex1, edges[shared].vertex2) != high)
                shared = previousEdgeFrom[shared];
            if (shared < 0) {
                edges.push_back({from, to});
                previousEdgeFrom.push_back(lastEdgeFrom[low]);
                lastEdgeFrom[low] = static_cast<Int32>(edges.size() - 1);
                polyEdges.push_back(static_cast<Int32>(edges.size()));
            } else {
                // After triangle 0, 1, 2 in an empty body has entered 1, 2, 3, a triangle 1, 0, 3
                // finds its first side stored as 0 to 1 and enters -1, then 4 and 5 for its new
                // edges.
                polyEdges.push_back(edges[shared].vertex1 == from ? shared + 1 : -(shared + 1));
            }
        }
    }
    polygon.lastPolyEdge = static_cast<Int32>(polyEdges.size() - 1);

    // Newell's normal of the outline.
    double nx = 0, ny = 0, nz = 0;
    const std::vector<Int32>& outline = contours.front();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const MeshVertex& a = vertices[outline[i]];
        const MeshVertex& b = vertices[outline[(i + 1) % outline.size()]];
        nx += (a.y - b.y) * (a.z + b.z);
        ny += (a.z - b.z) * (a.x + b.x);
        nz += (a.x - b.x) * (a.y + b.y);
    }
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // An outline without area has length 0 and keeps the zero normal it was initialised with.
    if (length > 0) polygon.normal = {nx / length, ny / length, nz / length};
    polygons.push_back(polygon);
    return static_cast<Int32>(polygons.size() - 1);
}

}  // namespace Modeler
