#pragma once

#include <optional>
#include <vector>

#include "src/Catalogue/PaintQuantities.hpp"
#include "src/Catalogue/ProductDBElement.hpp"

namespace vinra {

class Product : public ProductDBElement {
public:
    // Also the spread rate, coats and can sizes, each where the catalogue gives it.
    void Print(std::ostream& out) const override;

    // Another product of the catalogue has the same name: the lists show this one's id
    // beside its name, so that the two rows can be told apart.
    bool nameShared = false;
    // m² per litre per coat; none when the catalogue gives none or a bad one.
    std::optional<double> spread;
    // The coats a surface needs: 2 when the catalogue names none, none when its value is bad.
    std::optional<unsigned> coats = defaultCoats;
    // The can sizes in litres as the catalogue lists them; empty when it gives none or a bad list.
    std::vector<double> packs;
};

}  // namespace vinra
