#pragma once
// Resources wrap one host record for one model object: they fill it from the model
// object, write it into the host, read it back and copy it into the model object.

#include <cstdint>
#include <memory>

#include "host/api/APIdefs.hpp"

namespace tessel::ac::interop {

// What identifies a host object a model object became: its attribute index (0 for
// elements) and its host GUID.
struct ProxyKey {
    std::int32_t index = 0;
    API_Guid guid{};
    friend bool operator==(const ProxyKey& a, const ProxyKey& b) {
        return a.index == b.index && a.guid == b.guid;
    }
};

// Outcomes of a resource's Model2Api.
enum class SyncOutcome { Created = 1, Overwritten = 2, Failed = 3, LeftUnchanged = 4 };

class APIResourceBase {
public:
    virtual ~APIResourceBase() = default;
    virtual ProxyKey GetProxyKey() const = 0;
    virtual API_Guid GetGuid() const = 0;
};

}  // namespace tessel::ac::interop
