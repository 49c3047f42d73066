/*
 * Writes model objects into the host by double dispatch: Configuration::Model2Api asks
 * ConflictPolicy, then lets the object call back the visitor, which runs a resource, does nothing
 * or throws. Visit returns nothing, so the result travels back through the visitor's outcome
 * field. Two maps remember the registered attributes, one from object to host key, one from model
 * GUID to object; RegisterProxy fills both. An object has to be registered before GetProxy is
 * asked for its index.
 */
#include "tessel/ac/interop/SynchronizationContext.hpp"

#include <boost/container_hash/hash.hpp>

#include "tessel/TesselException.hpp"
#include "tessel/ac/PlanObjectVisitor.hpp"
#include "tessel/ac/interop/SolidFillResource.hpp"
#include "tessel/ac/interop/SurfaceMaterialResource.hpp"

namespace tessel::ac::interop {

namespace detail {

// Sends each model object to the resource of its kind. Solid fills and the generic
// kinds reach the empty defaults: a solid fill is never written, it must exist in
// the host already. Kinds the add-on never makes have no resource here.
class Model2APIVisitor final : public PlanObjectVisitor {
public:
    // Keeps a reference to the configuration that owns this visitor, so the visitor must not
    // outlive it.
    explicit Model2APIVisitor(SynchronizationContext::Configuration& configuration)
        : configuration(configuration) {}

    using PlanObjectVisitor::Visit;
    void Visit(const std::shared_ptr<SurfaceMaterialAttribute>& material) override {
        SurfaceMaterialResource resource;
        outcome = static_cast<int>(resource.Model2Api(material, configuration));
    }
    // Without these overrides such a kind would fall to the empty default, and Model2Api would
    // return 0 as if the object had been skipped.
    void Visit(const std::shared_ptr<ZoneElement>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<TextElement>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<HatchElement>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<PolyLineElement>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<ArcElement>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<CircleOrEllipseElement>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<LineElement>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<HotspotElement>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<ZoneCategoryAttribute>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<LayerAttribute>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<CompositeAttribute>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<BuildingMaterialAttribute>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<ImageFillAttribute>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<SymbolFillAttribute>& o) override { NotCarried(*o); }
    void Visit(const std::shared_ptr<VectorFillAttribute>& o) override { NotCarried(*o); }

    int outcome = 0;

private:
    [[noreturn]] static void NotCarried(const PlanObject& object) {
        throw TesselException("Model2Api: no resource carries " + object.GetTypeName() + " objects");
    }

    SynchronizationContext::Configuration& configuration;
};

}  // namespace detail

std::size_t GuidHash::operator()(const Guid& guid) const {
    // Hashes the GUID's content, so equal GUIDs land in the same bucket, as the map requires.
    return boost::hash_range(guid.begin(), guid.end());
}

// The visitor receives *this before the maps are constructed; that works because its constructor
// stores the reference and touches no member.
SynchronizationContext::Configuration::Configuration()
    : visitor(std::make_unique<detail::Model2APIVisitor>(*this)) {}

// Defined here, where Model2APIVisitor is complete: unique_ptr cannot delete a type that is only
// forward-declared.
SynchronizationContext::Configuration::~Configuration() = default;

int SynchronizationContext::Configuration::ConflictPolicy(const std::shared_ptr<PlanObject>&) { return 2; }

int SynchronizationContext::Configuration::Model2Api(const std::shared_ptr<PlanObject>& object) {
    const int policy = ConflictPolicy(object);
    if (policy == 1 && proxies.count(object) != 0) return 0;
    // The visitor is reused between calls. A kind with an empty Visit, such as a solid fill, would
    // otherwise return the previous object's outcome.
    visitor->outcome = 0;
    object->Accept(*visitor);
    return visitor->outcome;
}

std::int32_t SynchronizationContext::Configuration::GetProxy(
    const std::shared_ptr<PlanObject>& object) const {
    if (!object) throw TesselException("SynchronizationContext.GetProxy(): obj is null!");
    // Found by pointer, not by GUID: a copy of a registered object counts as not imported.
    auto found = proxies.find(object);
    if (found == proxies.end())
        throw TesselException("SynchronizationContext.GetProxy(): " + object->GetTypeName() +
                              " not imported yet :(");
    return found->second.index;
}

void SynchronizationContext::Configuration::RegisterProxy(const std::shared_ptr<Attribute>& object,
                                                          const ProxyKey& key) {
    // Registering an object again replaces its key. A second object with the same GUID takes over
    // the GUID entry, while the first keeps its own key.
    proxies[object] = key;
    objects[object->guid] = object;
}

std::shared_ptr<Attribute> SynchronizationContext::Configuration::ObjectOf(const Guid& guid) const {
    auto found = objects.find(guid);
    return found == objects.end() ? nullptr : found->second;
}

}  // namespace tessel::ac::interop
