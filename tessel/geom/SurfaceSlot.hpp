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

// The values of a single-plane roof that fix the height its top surface starts at.
struct RoofShape {
    double slopeAngle = 0;  // alpha, radians
    double lengthA = 0;
    double lengthB = 0;
    double lengthC = 0;
    int classValue = 0;
    int kindValue = 0;
};

// Height N = B / cos(alpha) + A, less C * tan(alpha) when class and kind values are both 1.
double RoofSlotHeight(const RoofShape& roof);

// Roof: a point below the height of RoofSlotHeight gives slot 2; above it, up 1, else 3.
int RoofSlot(const RoofShape& roof, const glm::dvec3& normal, double clickedZ);

// Shell: up 3, down 1, level 2.
int ShellSlot(const glm::dvec3& normal);

// Mesh of body kind k: down with k <= 1 gives 3, level with k <= 2 gives 2, anything else 1.
int MeshSlot(const glm::dvec3& normal, int bodyKind);

// Beam segment with horizontal axis direction (dx, dy): up 2, down 4; a level face
// 5 when it faces along the axis (an end), 1 on the left of the axis, 3 on the right.
int BeamSlot(const glm::dvec3& normal, const glm::dvec2& axisDirection);

}  // namespace tessel::geom
