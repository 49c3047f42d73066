#pragma once
// The hash of an element's GUID for the contrast check's tables of elements.

#include <cstddef>

#include "host/api/APIdefs.hpp"

namespace vinra {

struct ElementGuidHash {
    std::size_t operator()(const API_Guid& guid) const;
};

}  // namespace vinra
