#pragma once

#include <cstdint>

#include "src/Catalogue/ProductDBElement.hpp"

namespace vinra {

class Gloss : public ProductDBElement {
public:
    void Print(std::ostream& out) const override;

    std::uint32_t value = 0xFFFFFFFF;  // numeric gloss level, derived from the id
};

}  // namespace vinra
