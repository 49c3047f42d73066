#pragma once
// Which surface override of an element a clicked face belongs to, by element kind,
// from the face's outward normal. Slots count from 1 in the order the element
// record holds its overrides.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tessel::geom {

// Up (n.z > eps), down (n.z < -eps) or level.
enum class FaceFacing { Up, Down, Level };
FaceFacing Facing(const glm::dvec3& normal);

// Straight wall from its start to its end point (direction = end - start): its two
// sides by the side of the direction the normal points to, swapped when flipped;
// top, bottom and end faces give slot 3.
int WallSlot(const glm::dvec3& normal, const glm::dvec2& direction, bool flipped);

// Slab: top 1, edge 2, bottom 3.
int SlabSlot(const glm::dvec3& normal);

// Single-plane roof whose pivot line runs along pivotDirection (dx, dy) and which
// rises at slopeAngle (radians) to the left of it. The face whose outward normal is
// the roof plane's upward normal is the top (slot 1), the opposite face the bottom
// (slot 3), every other face (eaves, gables, ridge end) the edges (slot 2), within eps.
int RoofSlot(const glm::dvec3& normal, const glm::dvec2& pivotDirection, double slopeAngle);

// Shell: up 3, down 1, level 2.
int ShellSlot(const glm::dvec3& normal);

// Mesh of body kind k: down with k <= 1 gives 3, level with k <= 2 gives 2, anything else 1.
int MeshSlot(const glm::dvec3& normal, int bodyKind);

// Beam segment with horizontal axis direction (dx, dy): up 2, down 4; a level face
// 5 when it faces along the axis (an end), 1 on the left of the axis, 3 on the right.
int BeamSlot(const glm::dvec3& normal, const glm::dvec2& axisDirection);

}  // namespace tessel::geom
