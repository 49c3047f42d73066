/*
 * Tests a point in two independent ways: by summing signed edge crossings over all rings, and by
 * measuring its distance to each segment. Both walk neighbouring points, so a ring must be closed
 * beforehand for its last edge to count.
 */
#include "tessel/geom/Polygon.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "tessel/geom/Tolerance.hpp"

namespace tessel::geom {

int SegmentWinding(const Segment& segment, const glm::dvec2& q) {
    const double x0 = segment.from.x, y0 = segment.from.y;
    const double x1 = segment.to.x, y1 = segment.to.y;
    const double side = (x1 - x0) * (q.y - y0) - (q.x - x0) * (y1 - y0);
    // Counts edges to the right of q, upward +1 and downward -1. For a counter-clockwise unit
    // square and q = (0, 0.5), the right edge has side 1 and adds 1, the left edge has side 0 and
    // adds nothing.
    if (q.y > y0 - eps) return y1 > q.y + eps && side > eps ? 1 : 0;
    return y1 < q.y + eps && side < -eps ? -1 : 0;
}

namespace {

// The distance from q to the segment, squared.
double DistanceSquared(const Segment& segment, const glm::dvec2& q) {
    const glm::dvec2 d = segment.to - segment.from;
    const double length2 = glm::dot(d, d);
    // A zero-length segment is measured as its start point, which avoids dividing by zero.
    const double t = length2 > 0 ? std::clamp(glm::dot(q - segment.from, d) / length2, 0.0, 1.0) : 0.0;
    const glm::dvec2 off = segment.from + t * d - q;
    return glm::dot(off, off);
}

}  // namespace

bool Polygon::OnBoundary(const glm::dvec2& q) const {
    auto touches = [&](const Ring& ring) {
        const auto& points = ring.Points();
        for (std::size_t i = 1; i < points.size(); ++i)
            if (DistanceSquared({points[i - 1], points[i]}, q) < eps * eps) return true;
        return false;
    };
    if (touches(outer)) return true;
    for (const auto& hole : holes)
        if (touches(hole)) return true;
    return false;
}

int Polygon::WindingNumber(const glm::dvec2& q) const {
    int winding = 0;
    auto add = [&](const Ring& ring) {
        const auto& points = ring.Points();
        for (std::size_t i = 1; i < points.size(); ++i)
            winding += SegmentWinding({points[i - 1], points[i]}, q);
    };
    add(outer);
    // A hole cancels the outer ring's count only when it runs the opposite way: 1 + -1 = 0.
    for (const auto& hole : holes) add(hole);
    return winding;
}

}  // namespace tessel::geom
