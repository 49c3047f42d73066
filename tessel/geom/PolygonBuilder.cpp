/*
 * Closes each contour and files it as outer ring or hole, as hasOuter decides.
 */
#include "tessel/geom/PolygonBuilder.hpp"

#include <utility>

#include "tessel/TesselException.hpp"

namespace tessel::geom {

void PolygonBuilder::EndRing() {
    if (current.Points().size() < 3) throw TesselException("Insufficient number of vertices in a polygon!");
    current.Close();
    if (hasOuter) {
        polygon.holes.push_back(std::move(current));
    } else {
        polygon.outer = std::move(current);
        hasOuter = true;
    }
    // A moved-from ring has unspecified content, so the next contour starts from a fresh one.
    current = Ring();
}

Polygon PolygonBuilder::Finish() {
    // Without an outer ring even an empty contour goes to EndRing, which then throws.
    if (!hasOuter || !current.IsEmpty()) EndRing();
    hasOuter = false;
    return std::move(polygon);
}

}  // namespace tessel::geom
