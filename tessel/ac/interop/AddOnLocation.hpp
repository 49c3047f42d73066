#pragma once
// Where the add-on file lies, and the texts of its resources.

#include <string>

#include "host/api/GSRoot.hpp"

namespace tessel::ac::interop {

// The folder that holds the add-on file, as UTF-8. A failed host call throws
// GSException "Error in GS call!" with the host's code.
std::string AddOnFolder();

// String index of resource list listID, counted from 1. A string the add-on's
// resources do not hold throws GSException naming the list and index.
GS::UniString ResourceString(short listID, short index);

}  // namespace tessel::ac::interop
