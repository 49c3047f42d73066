#pragma once
// The one absolute tolerance of the clicked-surface tests, in model units.

#include <cmath>

#include <glm/vec2.hpp>

namespace tessel::geom {

inline constexpr double eps = 1e-5;

// Both coordinates within eps of each other.
inline bool SamePoint(const glm::dvec2& a, const glm::dvec2& b) {
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps;
}

}  // namespace tessel::geom
