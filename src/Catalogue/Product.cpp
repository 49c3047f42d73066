/*
 * Writes a product's text: its name in parentheses, then its icon.
 */
#include "src/Catalogue/Product.hpp"

namespace vinra {

void Product::Print(std::ostream& out) const {
    ProductDBElement::Print(out);
    out << std::endl << "\tIcon: " << icon << std::endl;
}

}  // namespace vinra
