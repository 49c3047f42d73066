/*
 * Maps a face's outward normal to a surface slot, with one stateless function per element kind.
 * Facing sorts normals by their z sign, and SideOf tells left from right for walls and beams. The
 * comparisons with exact directions expect unit normals.
 */
#include "tessel/geom/SurfaceSlot.hpp"

#include <cmath>

#include "tessel/geom/Normal.hpp"
#include "tessel/geom/Tolerance.hpp"

namespace tessel::geom {

namespace {

// Which side of the horizontal direction d the normal points to: > 0 left, < 0 right.
double SideOf(const glm::dvec2& d, const glm::dvec3& n) { return d.x * n.y - d.y * n.x; }

}  // namespace

FaceFacing Facing(const glm::dvec3& n) {
    if (n.z > eps) return FaceFacing::Up;
    if (n.z < -eps) return FaceFacing::Down;
    return FaceFacing::Level;
}

int WallSlot(const glm::dvec3& n, const glm::dvec2& direction, bool flipped) {
    // Tests for a vertical normal, top or bottom, before the side test.
    if (std::abs(n.z - 1) < eps || std::abs(n.z + 1) < eps) return 3;
    const double c = SideOf(direction, n);
    if (std::abs(c) < eps) return 3;
    // With direction (4, 0), normal (0, 1, 0) gives c = 4, so slot 1, or 2 when flipped; an end
    // face (1, 0, 0) gives 0 and has returned 3 above.
    if (c > eps) return flipped ? 2 : 1;
    if (c < -eps) return flipped ? 1 : 2;
    return 2;  // exactly +-eps
}

int SlabSlot(const glm::dvec3& n) {
    if (std::abs(n.z - 1) < eps) return 1;
    if (std::abs(n.z + 1) < eps) return 3;
    return 2;
}

int RoofSlot(const glm::dvec3& n, const glm::dvec2& pivotDirection, double slopeAngle) {
    const double length = std::hypot(pivotDirection.x, pivotDirection.y);
    // Up the slope is to the left of the pivot line; the plane's upward normal leans
    // away from it.
    const glm::dvec2 left =
        length > 0 ? glm::dvec2(-pivotDirection.y, pivotDirection.x) / length : glm::dvec2(0);
    const double s = std::sin(slopeAngle);
    // For pivot direction (1, 0) and a 45 degree slope, left is (0, 1) and up is about (0, -0.707,
    // 0.707). A zero-length pivot leaves left at zero, so only a flat roof matches.
    const glm::dvec3 up(-s * left.x, -s * left.y, std::cos(slopeAngle));
    if (SameDirection(n, up)) return 1;
    if (SameDirection(n, -up)) return 3;
    return 2;
}

int ShellSlot(const glm::dvec3& n) {
    switch (Facing(n)) {
        case FaceFacing::Up: return 3;
        case FaceFacing::Down: return 1;
        case FaceFacing::Level: break;
    }
    return 2;
}

int MeshSlot(const glm::dvec3& n, int bodyKind) {
    const FaceFacing facing = Facing(n);
    // Body kinds above 2 pass both tests and get slot 1 for every face.
    if (bodyKind <= 1 && facing == FaceFacing::Down) return 3;
    if (bodyKind <= 2 && facing == FaceFacing::Level) return 2;
    return 1;
}

int BeamSlot(const glm::dvec3& n, const glm::dvec2& axis) {
    switch (Facing(n)) {
        case FaceFacing::Up: return 2;
        case FaceFacing::Down: return 4;
        case FaceFacing::Level: break;
    }
    const double c = SideOf(axis, n);
    // Up and down faces have returned already, so a near-zero side here means a beam end.
    if (std::abs(c) < eps) return 5;
    return c > eps ? 1 : 3;
}

}  // namespace tessel::geom
