#include "host/api/Model3D.hpp"

#include <cmath>
#include <stdexcept>

namespace Modeler {

Int32 MeshBody::AddVertex(double x, double y, double z) {
    vertices.push_back({x, y, z});
    return static_cast<Int32>(vertices.size() - 1);
}

Int32 MeshBody::AddPolygon(const std::vector<std::vector<Int32>>& contours, Int32 materialIndex) {
    if (contours.empty() || contours.front().size() < 3)
        throw std::invalid_argument("a polygon needs an outline of at least three vertices");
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
            const std::uint64_t key = from < to ? (std::uint64_t(from) << 32) | std::uint32_t(to)
                                                : (std::uint64_t(to) << 32) | std::uint32_t(from);
            auto found = edgeByEnds.find(key);
            if (found == edgeByEnds.end()) {
                edges.push_back({from, to});
                const Int32 index = static_cast<Int32>(edges.size());
                edgeByEnds.emplace(key, index);
                polyEdges.push_back(index);
            } else {
                const MeshEdge& edge = edges[found->second - 1];
                polyEdges.push_back(edge.vertex1 == from ? found->second : -found->second);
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
    if (length > 0) polygon.normal = {nx / length, ny / length, nz / length};
    polygons.push_back(polygon);
    return static_cast<Int32>(polygons.size() - 1);
}

}  // namespace Modeler
