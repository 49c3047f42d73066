#pragma once

#include <cstdint>
#include <string_view>

#include "src/Catalogue/ProductDBElement.hpp"

namespace vinra {

class Gloss : public ProductDBElement {
public:
    void Print(std::ostream& out) const override;

    std::uint32_t value = 0xFFFFFFFF;  // numeric gloss level, derived from the id
};

// The number a gloss key starts with ("20-40" is 20); a key without one gives the
// largest number, so that it sorts last and is furthest from every other.
unsigned long GlossKeyNumber(std::u16string_view key);

}  // namespace vinra
