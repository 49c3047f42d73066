#pragma once
// Base of the support library's failures: the message is the whole text a person reads.

#include <stdexcept>
#include <string>

namespace tessel {

class TesselException : public std::runtime_error {
public:
    explicit TesselException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tessel
