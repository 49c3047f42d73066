#pragma once
// A ring of a plane polygon: its points in order and the segments between
// consecutive points.

#include <vector>

#include <glm/vec2.hpp>

namespace tessel::geom {

// A straight line from one point to the next; an arc (a non-zero angle) is tested by its chord.
struct Segment {
    glm::dvec2 from;
    glm::dvec2 to;
    double arcAngle = 0;
};

class Ring {
public:
    // Joins the segment (a, b) to the ring: an empty ring takes a, then b; otherwise the
    // end that meets the last point (a before b) is the one kept, and the other end is
    // appended. A segment that meets it with neither end throws PolyBuildException.
    void AddSegment(const glm::dvec2& a, const glm::dvec2& b);
    // Appends the first point unless the last point already equals it within eps.
    void Close();

    const std::vector<glm::dvec2>& Points() const { return points; }
    std::vector<Segment> Segments() const;
    bool IsEmpty() const { return points.empty(); }

private:
    std::vector<glm::dvec2> points;
};

}  // namespace tessel::geom
