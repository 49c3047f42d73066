#pragma once

#include <string>

#include "host/api/GSRoot.hpp"

namespace tessel::ac::interop {

// The host's symbolic name of an error code ("APIERR_GENERAL" ...), "???" for any other.
std::string ErrorCodeName(GSErrCode code);

// The message of a failed host call: a fixed prefix followed by the code's name.
inline std::string HostErrorText(const std::string& prefix, GSErrCode code) {
    return prefix + ErrorCodeName(code);
}

}  // namespace tessel::ac::interop
