/*
 * Writes records to a stream as UTF-8; PrintBrief calls the virtual Print, so a derived record's
 * own text appears between the braces.
 */
#include "src/Catalogue/ProductDBElement.hpp"

#include "tessel/TextConversion.hpp"

namespace vinra {

void WriteUtf8(std::ostream& out, std::u16string_view text) { out << tessel::ToUtf8(text); }

void ProductDBElement::Print(std::ostream& out) const {
    out << "(";
    WriteUtf8(out, Name());
    out << ")";
}

void ProductDBElement::PrintBrief(std::ostream& out) const {
    out << "{";
    WriteUtf8(out, Id());
    out << " ";
    Print(out);
    out << " } ";
}

}  // namespace vinra
