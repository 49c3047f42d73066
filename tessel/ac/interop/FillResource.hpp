#pragma once

#include "tessel/ac/interop/AttributeAPIResource.hpp"

namespace tessel::ac::interop {

// A fill attribute whose fill subtype is fixed to N.
template <typename T, API_FillSubtype N>
class FillResource : public AttributeAPIResource<T, API_FilltypeType> {
public:
    static constexpr API_FillSubtype subType = N;
    FillResource() : AttributeAPIResource<T, API_FilltypeType>(API_FilltypeID) {}
};

}  // namespace tessel::ac::interop
