/*
 * Prints the base record's text, then a line with the GSM file or its absence.
 */
#include "src/Catalogue/Texture.hpp"

namespace vinra {

void Texture::Print(std::ostream& out) const {
    ProductDBElement::Print(out);
    out << std::endl;
    if (!gsm.empty())
        out << "\tGSM file: " << gsm << std::endl;
    else
        out << "\tNo GSM file" << std::endl;
}

}  // namespace vinra
