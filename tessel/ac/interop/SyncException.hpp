#pragma once
// A failure of the synchronisation between the add-on's objects and the host's.

#include "tessel/ac/interop/GSException.hpp"

namespace tessel::ac::interop {

class SyncException : public GSException {
public:
    using GSException::GSException;  // (message, host error code)
};

}  // namespace tessel::ac::interop
