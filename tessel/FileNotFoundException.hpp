/*
 * Carries a missing file's path to the catcher inside a ready-made TesselException message.
 */
#pragma once

#include "tessel/TesselException.hpp"

namespace tessel {

class FileNotFoundException : public TesselException {
public:
    explicit FileNotFoundException(const std::string& path) : TesselException("File not found: " + path) {}
};

}  // namespace tessel
