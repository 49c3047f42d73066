#pragma once
// Facts about a 3D polygon that need only plain vectors: its outward normal from the
// host's signed normal reference, whether a point lies in its plane.

#include <glm/vec3.hpp>

namespace tessel::geom {

// The host stores one vector per direction and lets a polygon refer to it negated:
// a negative index means the outward normal is the stored vector reversed.
inline glm::dvec3 OutwardNormal(const glm::dvec3& storedVector, long signedIndex) {
    return signedIndex < 0 ? -storedVector : storedVector;
}

// The point lies in the plane through planePoint with the given normal, within eps.
bool InPlane(const glm::dvec3& point, const glm::dvec3& planePoint, const glm::dvec3& normal);

// On each axis min - eps < p < max + eps.
bool InsideBox(const glm::dvec3& point, const glm::dvec3& boxMin, const glm::dvec3& boxMax);

// Every component of a differs from the one of b by less than eps.
bool SameDirection(const glm::dvec3& a, const glm::dvec3& b);

}  // namespace tessel::geom
