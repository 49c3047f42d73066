/*
 * Flattens 3D points by dropping one coordinate; points of one polygon must share the same axis to
 * stay comparable.
 */
#include "tessel/geom/Projection.hpp"

#include <cmath>

#include "tessel/geom/Tolerance.hpp"

namespace tessel::geom {

DroppedAxis ProjectionAxis(const glm::dvec3& n) {
    const double ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    // Ties go to the later axis: (1, 1, 0) gives Y, (1, 0, 1) gives Z.
    if (ax > ay + eps) return ax > az + eps ? DroppedAxis::X : DroppedAxis::Z;
    return ay > az + eps ? DroppedAxis::Y : DroppedAxis::Z;
}

glm::dvec2 Project(const glm::dvec3& p, DroppedAxis axis) {
    switch (axis) {
        case DroppedAxis::X: return {p.y, p.z};
        case DroppedAxis::Y: return {p.x, p.z};
        case DroppedAxis::Z: break;
    }
    return {p.x, p.y};
}

}  // namespace tessel::geom
