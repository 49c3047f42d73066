#pragma once
// A plane polygon: an outer ring and its holes, with the winding-number test of a point.

#include <vector>

#include <glm/vec2.hpp>

#include "tessel/geom/Ring.hpp"

namespace tessel::geom {

class Polygon {
public:
    // Winding number of q over the segments of the outer ring and of every hole. The
    // tolerances lean one way on purpose: a point on a left or lower edge counts as
    // inside, one on a right or upper edge as outside, so neighbouring faces never
    // both claim a shared edge.
    int WindingNumber(const glm::dvec2& q) const;
    bool Contains(const glm::dvec2& q) const { return WindingNumber(q) != 0; }
    // Whether q lies within eps of a segment of the outer ring or of a hole.
    bool OnBoundary(const glm::dvec2& q) const;
    // Inside, or on the boundary: for parts that meet (a curtain wall's panels and
    // frames), where a point the host reports on a part's edge is on that part.
    bool Holds(const glm::dvec2& q) const { return OnBoundary(q) || Contains(q); }

    Ring outer;
    std::vector<Ring> holes;
};

// The contribution of one segment to the winding number around q.
int SegmentWinding(const Segment& segment, const glm::dvec2& q);

}  // namespace tessel::geom
