#pragma once
// Failures of the polygon ring builder: segments that do not join end to end.

#include <stdexcept>

namespace tessel::geom {

class GeometryException : public std::runtime_error {
public:
    GeometryException() : std::runtime_error("Segment point mismatch!") {}
};

class PolyBuildException : public GeometryException {};

}  // namespace tessel::geom
