/*
 * Copies a solid fill between the model and the host record, field by field. Loading leaves the
 * record's index and GUID alone; storing takes the index from the host.
 */
#include "tessel/ac/interop/SolidFillResource.hpp"

#include <cstring>

namespace tessel::ac::interop {

void SolidFillResource::LoadFromModel(const std::shared_ptr<SolidFillAttribute>& fill, Configuration&) {
    name = GS::UniString(fill->name);
    API_FilltypeType& r = Record();
    r.subType = subType;
    r.head.flags = static_cast<std::int16_t>(fill->flags);
    // The size comes from the host's field, so the model's pattern must hold at least that many
    // bytes, here and when storing.
    std::memcpy(r.bitPat, fill->pattern.data(), sizeof r.bitPat);
    r.hXSpac = fill->spacingX;
    r.hYSpac = fill->spacingY;
    r.hAngle = fill->angle;
    r.hostExtra = fill->hostExtra;
}

void SolidFillResource::StoreToModel(SolidFillAttribute& fill) {
    const API_FilltypeType& r = Record();
    fill.name = name.ToU16();
    fill.index = r.head.index;
    fill.flags = r.head.flags;
    std::memcpy(fill.pattern.data(), r.bitPat, sizeof r.bitPat);
    fill.spacingX = r.hXSpac;
    fill.spacingY = r.hYSpac;
    fill.angle = r.hAngle;
    fill.hostExtra = r.hostExtra;
}

}  // namespace tessel::ac::interop
