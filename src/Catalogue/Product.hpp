#pragma once

#include "src/Catalogue/ProductDBElement.hpp"

namespace vinra {

class Product : public ProductDBElement {
public:
    void Print(std::ostream& out) const override;

    // Another product of the catalogue has the same name: the lists show this one's id
    // beside its name, so that the two rows can be told apart.
    bool nameShared = false;
};

}  // namespace vinra
