/*
 * Composes the names by which variations are looked up, and prints a variation with its gloss,
 * colour and product. The colour's part of a name is made on its own by ColorNamePart, so a caller
 * can use it again for further names with that colour. VariationName gets the separator from a
 * string resource and runs both steps.
 */
#include "src/Catalogue/ProductVariation.hpp"

#include <charconv>

#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

void ProductVariation::Print(std::ostream& out) const {
    ProductDBElement::Print(out);
    out << std::endl << "\tBaser: ";
    WriteUtf8(out, baser);
    out << std::endl << "\tShininess: " << std::endl;
    gloss->PrintBrief(out);
    out << "\tColor: " << std::endl;
    color->PrintBrief(out);
    out << "\tProduct: " << std::endl;
    product->PrintBrief(out);
}

std::string LuminanceText(double luminance) {
    // General notation with precision 6 is what a classic-locale stream writes by default.
    char buffer[64];
    // to_chars ignores the locale, so the decimal sign is always a point: 45.50 gives 45.5 and
    // 0.1234567 gives 0.123457.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, luminance, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// With separator "_", id 12, name Sand, ncs N and luminance 45.5 the part is 12_Sand_N_Lum45.5.
std::u16string ColorNamePart(const Color& color, std::u16string_view separator) {
    const std::string luminance = LuminanceText(color.luminance);
    std::u16string part;
    part.reserve(color.Id().size() + color.Name().size() + color.ncs.size() + 3 + luminance.size() +
                 3 * separator.size());
    part += color.Id();
    part += separator;
    part += color.Name();
    part += separator;
    part += color.ncs;
    part += separator;
    part += u"Lum";
    part.append(luminance.begin(), luminance.end());  // digits, sign, '.', 'e': ASCII only
    return part;
}

void ComposeVariationName(std::u16string& name, const Product& product, const Texture& texture,
                          std::u16string_view colorPart, const Gloss& gloss, std::u16string_view separator) {
    // Emptied before the other arguments are read, so colorPart and separator must not view into
    // name.
    name.clear();
    // The 1 is for the letter T before the texture id.
    name.reserve(product.Id().size() + texture.Id().size() + colorPart.size() + product.Name().size() +
                 gloss.Id().size() + 1 + 4 * separator.size());
    name += product.Id();
    name += separator;
    name += u'T';
    name += texture.Id();
    name += separator;
    name += colorPart;
    name += separator;
    name += product.Name();
    name += separator;
    name += gloss.Id();
}

std::u16string VariationName(const Product& product, const Texture& texture, const Color& color,
                             const Gloss& gloss) {
    const std::u16string separator = tessel::ac::interop::ResourceString(nameSeparatorList, 1).ToU16();
    std::u16string name;
    ComposeVariationName(name, product, texture, ColorNamePart(color, separator), gloss, separator);
    return name;
}

std::u16string VariationName(const ProductVariation& v) {
    return VariationName(*v.product, *v.texture, *v.color, *v.gloss);
}

}  // namespace vinra
