/*
 * Writes a product's description to a stream, the base element's part first.
 */
#include "src/Catalogue/Product.hpp"

namespace vinra {

void Product::Print(std::ostream& out) const {
    ProductDBElement::Print(out);
    out << std::endl << "\tIcon: " << icon << std::endl;
    if (spread) out << "\tSpread: " << *spread << std::endl;
    // An empty optional also differs from 2, so a bad value prints as "?".
    if (coats != defaultCoats) out << "\tCoats: " << (coats ? std::to_string(*coats) : "?") << std::endl;
    if (!packs.empty()) {
        out << "\tPacks:";
        for (double pack : packs) out << " " << pack;
        out << std::endl;
    }
}

}  // namespace vinra
