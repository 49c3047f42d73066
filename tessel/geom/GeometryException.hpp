#pragma once
// Failures of the plane geometry: malformed polygons and rings whose segments do not join.

#include <stdexcept>
#include <string>

namespace tessel::geom {

class GeometryException : public std::runtime_error {
public:
    explicit GeometryException(const std::string& message) : std::runtime_error(message) {}
};

// A segment that shares neither of its ends with the ring it is added to.
class PolyBuildException : public GeometryException {
public:
    PolyBuildException() : GeometryException("Segment point mismatch!") {}
};

}  // namespace tessel::geom
