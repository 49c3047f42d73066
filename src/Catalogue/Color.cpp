/*
 * Prints a colour record, builds its display label as the global showNcsCodes switch asks, and
 * makes the white placeholder colour.
 */
#include "src/Catalogue/Color.hpp"

namespace vinra {

bool showNcsCodes = false;

void Color::Print(std::ostream& out) const {
    ProductDBElement::Print(out);
    out << std::endl << "\tNCS: ";
    WriteUtf8(out, ncs);
    out << std::endl << "\tRGB: (" << red << ", " << green << ", " << blue << ")" << std::endl;
    out << "\tLuminance: " << luminance << std::endl;
}

std::u16string Color::GetLabel() const {
    // The code is returned even when it is empty; there is no fallback to id and name.
    if (showNcsCodes) return ncs;
    if (Id().empty() || Name().empty()) return {};
    std::u16string label(Id());
    label += u' ';
    label += Name();
    return label;
}

std::shared_ptr<Color> MakeBlankColor() {
    auto blank = std::make_shared<Color>();
    blank->red = blank->green = blank->blue = 1.0;
    blank->icon = colorIconPrototype;
    return blank;
}

}  // namespace vinra
