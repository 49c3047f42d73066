#pragma once

#include "tessel/ac/SurfaceMaterialAttribute.hpp"
#include "tessel/ac/interop/AttributeAPIResource.hpp"

namespace tessel::ac::interop {

class SurfaceMaterialResource : public AttributeAPIResource<SurfaceMaterialAttribute, API_MaterialType> {
public:
    SurfaceMaterialResource() : AttributeAPIResource(API_MaterialID) {}

    // Writes the material's fill into the host first, when it has one.
    void LoadFromModel(const std::shared_ptr<SurfaceMaterialAttribute>& material,
                       Configuration& configuration) override;
    // Leaves the material without fill: callers attach the fill object.
    void StoreToModel(SurfaceMaterialAttribute& material) override;

protected:
    bool ReadsDefinitions() const override { return false; }
};

}  // namespace tessel::ac::interop
