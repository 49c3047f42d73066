/*
 * Stateless vector tests that share the absolute tolerance eps.
 */
#include "tessel/geom/Normal.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "tessel/geom/Tolerance.hpp"

namespace tessel::geom {

bool InPlane(const glm::dvec3& point, const glm::dvec3& planePoint, const glm::dvec3& normal) {
    // The dot product is a distance only for a unit normal; a normal of length 2 would halve the
    // tolerance.
    return std::abs(glm::dot(point - planePoint, normal)) < eps;
}

bool InsideBox(const glm::dvec3& p, const glm::dvec3& lo, const glm::dvec3& hi) {
    // The negated comparison also rejects a NaN coordinate.
    for (int axis = 0; axis < 3; ++axis)
        if (!(lo[axis] - eps < p[axis] && p[axis] < hi[axis] + eps)) return false;
    return true;
}

bool SameDirection(const glm::dvec3& a, const glm::dvec3& b) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::abs(a[axis] - b[axis]) < eps)) return false;
    return true;
}

}  // namespace tessel::geom
