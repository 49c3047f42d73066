#pragma once
// A failure of a host call: the host error code travels beside the message.

#include "host/api/GSRoot.hpp"
#include "tessel/TesselException.hpp"

namespace tessel::ac::interop {

class GSException : public TesselException {
public:
    GSException(const std::string& message, GSErrCode code) : TesselException(message), code(code) {}
    GSErrCode GetErrorCode() const { return code; }

private:
    GSErrCode code;
};

}  // namespace tessel::ac::interop
