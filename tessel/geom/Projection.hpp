#pragma once
// The plane a 3D polygon is tested in: the coordinate axis its normal leans on
// most is dropped.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tessel::geom {

enum class DroppedAxis { X, Y, Z };

// X when |n.x| exceeds both |n.y| and |n.z| by eps, Y when |n.y| exceeds |n.z| by eps
// (and x does not lead), Z otherwise.
DroppedAxis ProjectionAxis(const glm::dvec3& normal);

// The point without the dropped coordinate: (y, z), (x, z) or (x, y).
glm::dvec2 Project(const glm::dvec3& point, DroppedAxis axis);

}  // namespace tessel::geom
