/*
 * Makes Product a catalogue record whose printed text adds the icon.
 */
#pragma once

#include "src/Catalogue/ProductDBElement.hpp"

namespace vinra {

class Product : public ProductDBElement {
public:
    void Print(std::ostream& out) const override;
};

}  // namespace vinra
