#pragma once
// Builds a plane polygon from the edges of a 3D polygon as the host lists them:
// segments that join end to end, a ring end between contours. The first ring
// ended is the outer ring, later ones are holes.

#include <glm/vec2.hpp>

#include "tessel/geom/Polygon.hpp"

namespace tessel::geom {

class PolygonBuilder {
public:
    // Joins a segment to the ring in progress (see Ring::AddSegment).
    void AddSegment(const glm::dvec2& a, const glm::dvec2& b) { current.AddSegment(a, b); }
    // Ends the ring in progress. A ring of fewer than 3 points throws TesselException
    // "Insufficient number of vertices in a polygon!".
    void EndRing();
    // Ends the ring in progress as EndRing does (as the outer ring when none was
    // ended yet; as a hole only if it holds a point) and hands over the polygon.
    Polygon Finish();

private:
    Polygon polygon;
    Ring current;
    bool hasOuter = false;
};

}  // namespace tessel::geom
