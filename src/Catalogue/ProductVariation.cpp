#include "src/Catalogue/ProductVariation.hpp"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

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

namespace {

// The value in fixed notation with at most six significant digits and no trailing
// zeros, when such a text reads back as the value; an empty text otherwise. Such a
// text is what general notation with precision 6 writes: fixed notation is its
// notation from 1e-4 up to 1e6, and the value rounded to six digits is the text's
// number, since the value is the double nearest to it. Catalogues write their
// luminances so; this costs a fraction of the general conversion.
std::string_view ShortFixedText(double value, char (&buffer)[64]) {
    static constexpr double powers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1,   1e1, 1e2,
                                        1e3,  1e4,  1e5,  1e6,  1e7, 1e8, 1e9};
    if (!(value >= 1e-4 && value < 1e6)) return {};  // also a NaN
    int exponent = 5;
    while (value < powers[exponent + 4]) --exponent;
    const int decimals = 5 - exponent;  // six digits, the first 10^exponent
    const auto digits = static_cast<std::uint32_t>(std::llround(value * powers[decimals + 4]));
    if (digits >= 1000000) return {};  // rounded up to a seventh digit
    // The digits as a number of decimals places, the trailing zeros of the fraction dropped.
    char reversed[16];
    int count = 0;
    for (std::uint32_t rest = digits; count < decimals + 1 || rest != 0; rest /= 10)
        reversed[count++] = char('0' + rest % 10);
    int first = 0;  // of the fraction's digits kept
    while (first < decimals && reversed[first] == '0') ++first;
    char* out = buffer;
    for (int i = count - 1; i >= decimals; --i) *out++ = reversed[i];
    if (first < decimals) {
        *out++ = '.';
        for (int i = decimals - 1; i >= first; --i) *out++ = reversed[i];
    }
    double parsed = 0;
    const auto read = std::from_chars(buffer, out, parsed);
    if (read.ec != std::errc() || read.ptr != out || parsed != value) return {};
    return std::string_view(buffer, static_cast<std::size_t>(out - buffer));
}

}  // namespace

std::string LuminanceText(double luminance) {
    // General notation with precision 6 is what a classic-locale stream writes by default.
    char buffer[64];
    const std::string_view fixed = ShortFixedText(luminance, buffer);
    if (!fixed.empty()) return std::string(fixed);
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
    std::u16string part;
    AppendColorNamePart(part, color, separator);
    return part;
}

void AppendColorNamePart(std::u16string& text, const Color& color, std::u16string_view separator) {
    const std::string luminance = LuminanceText(color.luminance);
    const std::size_t length = color.Id().size() + color.Name().size() + color.ncs.size() + 3 +
                               luminance.size() + 5 * separator.size();
    // Grown as a string grows, so that many parts appended cost a few copies.
    if (text.capacity() - text.size() < length)
        text.reserve(std::max(text.size() + length, 2 * text.capacity()));
    text += separator;
    text += color.Id();
    text += separator;
    text += color.Name();
    text += separator;
    text += color.ncs;
    text += separator;
    text += u"Lum";
    text.append(luminance.begin(), luminance.end());  // digits, sign, '.', 'e': ASCII only
    text += separator;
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
