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

std::u16string VariationNameHead(const Product& product, std::u16string_view separator) {
    std::u16string head;
    head.reserve(product.Id().size() + separator.size() + 1);
    head += product.Id();
    head += separator;
    head += u'T';
    return head;
}

std::u16string ColorNamePart(const Color& color, std::u16string_view separator) {
    const std::string luminance = LuminanceText(color.luminance);
    std::u16string part;
    part.reserve(color.Id().size() + color.Name().size() + color.ncs.size() + 3 + luminance.size() +
                 5 * separator.size());
    part += separator;
    part += color.Id();
    part += separator;
    part += color.Name();
    part += separator;
    part += color.ncs;
    part += separator;
    part += u"Lum";
    part.append(luminance.begin(), luminance.end());  // digits, sign, '.', 'e': ASCII only
    part += separator;
    return part;
}

std::u16string VariationNameTail(const Product& product, const Gloss& gloss, std::u16string_view separator) {
    std::u16string tail;
    tail.reserve(product.Name().size() + separator.size() + gloss.Id().size());
    tail += product.Name();
    tail += separator;
    tail += gloss.Id();
    return tail;
}

std::u16string VariationName(const Product& product, const Texture& texture, const Color& color,
                             const Gloss& gloss) {
    const std::u16string separator = tessel::ac::interop::ResourceString(nameSeparatorList, 1).ToU16();
    const std::u16string colorPart = ColorNamePart(color, separator),
                         tail = VariationNameTail(product, gloss, separator);
    std::u16string name = VariationNameHead(product, separator);
    name.reserve(name.size() + texture.Id().size() + colorPart.size() + tail.size());
    name += texture.Id();
    name += colorPart;
    name += tail;
    return name;
}

std::u16string VariationName(const ProductVariation& v) {
    return VariationName(*v.product, *v.texture, *v.color, *v.gloss);
}

}  // namespace vinra
