/*
 * Carries an XML import failure, putting one fixed prefix before the detail it is given.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace tessel::importers {

class PugiXmlImportException : public std::runtime_error {
public:
    explicit PugiXmlImportException(const std::string& detail)
        : std::runtime_error("Xml ImportError: " + detail) {}
};

}  // namespace tessel::importers
