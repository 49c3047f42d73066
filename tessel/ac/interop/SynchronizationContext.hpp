#pragma once
// Carries model objects into the host and back, remembering which model object
// became which host object and deciding what an existing name means.

#include <functional>
#include <memory>
#include <unordered_map>

#include "tessel/ac/Attribute.hpp"
#include "tessel/ac/interop/APIResourceBase.hpp"

namespace tessel::ac::interop {

namespace detail {
class Model2APIVisitor;
}

struct GuidHash {
    std::size_t operator()(const Guid& guid) const;
};

class SynchronizationContext {
public:
    class Configuration {
    public:
        Configuration();
        virtual ~Configuration();
        Configuration(const Configuration&) = delete;
        Configuration& operator=(const Configuration&) = delete;

        // What an existing host object of the same name means: 2 overwrite it, 1 keep
        // it, anything else fail.
        virtual int ConflictPolicy(const std::shared_ptr<PlanObject>& object);

        // Writes one model object into the host, unless it is registered already and
        // existing objects are kept. The outcome, or 0 when nothing was written.
        int Model2Api(const std::shared_ptr<PlanObject>& object);

        // The host index the object was registered with.
        std::int32_t GetProxy(const std::shared_ptr<PlanObject>& object) const;
        void RegisterProxy(const std::shared_ptr<Attribute>& object, const ProxyKey& key);

        // The registered object of a model GUID, or nullptr.
        std::shared_ptr<Attribute> ObjectOf(const Guid& guid) const;

    private:
        std::unique_ptr<detail::Model2APIVisitor> visitor;
        std::unordered_map<std::shared_ptr<PlanObject>, ProxyKey> proxies;  // hashed by address
        std::unordered_map<Guid, std::shared_ptr<Attribute>, GuidHash> objects;
    };
};

}  // namespace tessel::ac::interop
