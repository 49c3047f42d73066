/*
 * Prints gloss records and reads the number at the start of a gloss key.
 */
#include "src/Catalogue/Gloss.hpp"

namespace vinra {

void Gloss::Print(std::ostream& out) const {
    ProductDBElement::Print(out);
    out << std::endl << "\tValue: " << value << std::endl;
}

unsigned long GlossKeyNumber(std::u16string_view key) {
    unsigned long number = 0;
    std::size_t digits = 0;
    // Nine digits give at most 999999999, which fits an unsigned long of 32 bits.
    for (; digits < key.size() && key[digits] >= u'0' && key[digits] <= u'9' && digits < 9; ++digits)
        number = number * 10 + static_cast<unsigned long>(key[digits] - u'0');
    return digits == 0 ? static_cast<unsigned long>(-1) : number;
}

}  // namespace vinra
