/*
 * Chains segments into a point list, growing it only at its last point.
 */
#include "tessel/geom/Ring.hpp"

#include "tessel/geom/GeometryException.hpp"
#include "tessel/geom/Tolerance.hpp"

namespace tessel::geom {

void Ring::AddSegment(const glm::dvec2& a, const glm::dvec2& b) {
    if (points.empty()) {
        points.push_back(a);
        // The first segment fixes the direction: after (0,0)-(1,0), the next must touch (1,0), not
        // (0,0).
        points.push_back(b);
    } else if (SamePoint(a, points.back())) {
        points.push_back(b);
    } else if (SamePoint(b, points.back())) {
        // The segment came reversed, so its start is the new point.
        points.push_back(a);
    } else {
        throw PolyBuildException();
    }
}

void Ring::Close() {
    // The empty check comes first because back() and front() need an element.
    if (!points.empty() && !SamePoint(points.back(), points.front())) points.push_back(points.front());
}

std::vector<Segment> Ring::Segments() const {
    std::vector<Segment> segments;
    for (std::size_t i = 1; i < points.size(); ++i) segments.push_back({points[i - 1], points[i]});
    return segments;
}

}  // namespace tessel::geom
