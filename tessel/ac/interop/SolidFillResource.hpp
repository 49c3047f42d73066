/*
 * Supplies the field copying for solid fills; the subtype is fixed by the base's template
 * argument, and host calls are inherited.
 */
#pragma once

#include "tessel/ac/FillAttribute.hpp"
#include "tessel/ac/interop/FillResource.hpp"

namespace tessel::ac::interop {

class SolidFillResource : public FillResource<SolidFillAttribute, APIFill_Solid> {
public:
    void LoadFromModel(const std::shared_ptr<SolidFillAttribute>& fill,
                       Configuration& configuration) override;
    void StoreToModel(SolidFillAttribute& fill) override;
};

}  // namespace tessel::ac::interop
