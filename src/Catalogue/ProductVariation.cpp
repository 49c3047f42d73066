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
    auto result = std::to_chars(buffer, buffer + sizeof buffer, luminance, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

VariationNameBuilder::VariationNameBuilder(const Product& product, const Color& color, const Gloss& gloss)
    : VariationNameBuilder(product, color, gloss,
                           tessel::ac::interop::ResourceString(nameSeparatorList, 1).ToU16(),
                           LuminanceText(color.luminance)) {}

VariationNameBuilder::VariationNameBuilder(const Product& product, const Color& color, const Gloss& gloss,
                                           const std::u16string& separator, const std::string& luminance) {
    head.reserve(product.id.size() + separator.size() + 1);
    head += product.id;
    head += separator;
    head += u'T';
    tail.reserve(color.id.size() + color.name.size() + color.ncs.size() + luminance.size() +
                 product.name.size() + gloss.id.size() + 3 + 6 * separator.size());
    tail += separator;
    tail += color.id;
    tail += separator;
    tail += color.name;
    tail += separator;
    tail += color.ncs;
    tail += separator;
    tail += u"Lum";
    tail.append(luminance.begin(), luminance.end());  // digits, sign, '.', 'e': ASCII only
    tail += separator;
    tail += product.name;
    tail += separator;
    tail += gloss.id;
}

std::u16string VariationNameBuilder::For(const Texture& texture) const {
    std::u16string name;
    name.reserve(head.size() + texture.id.size() + tail.size());
    name += head;
    name += texture.id;
    name += tail;
    return name;
}

std::u16string VariationName(const Product& product, const Texture& texture, const Color& color,
                             const Gloss& gloss) {
    return VariationNameBuilder(product, color, gloss).For(texture);
}

std::u16string VariationName(const ProductVariation& v) {
    return VariationName(*v.product, *v.texture, *v.color, *v.gloss);
}

}  // namespace vinra
