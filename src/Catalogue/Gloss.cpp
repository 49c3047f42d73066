/*
 * Prints a gloss: the base record's output, then its numeric value.
 */
#include "src/Catalogue/Gloss.hpp"

namespace vinra {

void Gloss::Print(std::ostream& out) const {
    ProductDBElement::Print(out);
    out << std::endl << "\tValue: " << value << std::endl;
}

}  // namespace vinra
