#pragma once

#include <memory>
#include <string_view>

#include "src/Catalogue/ColorChart.hpp"
#include "src/Catalogue/Product.hpp"

namespace vinra {

// One product in one colour, gloss and texture of one colour chart: the unit that
// becomes a surface material.
class ProductVariation : public ProductDBElement {
public:
    // Every field has its own initial value, so a new record needs no zeroing first.
    ProductVariation() {}
    // Defined only when the five references are set.
    void Print(std::ostream& out) const override;

    // The bases, as the catalogue states them; the variations of a load share each text.
    SharedText<char16_t> baser;
    std::shared_ptr<ColorChart> colorChart;
    std::shared_ptr<Color> color;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Gloss> gloss;
    std::shared_ptr<Product> product;
    bool excluded = false;
    // Made from a paint material of the project that the catalogue no longer resolves
    // (its colour, gloss, product or texture gone or withheld), or (renamed) one whose
    // ids it resolves but whose name it now writes otherwise: listed so that it can be
    // taken off or replaced, never written as a material again.
    bool discontinued = false;
    bool renamed = false;
    // For such an entry: the sold variation offered to take its place, or none.
    std::shared_ptr<ProductVariation> offered;
};

// The composed name of a variation: product id, "T" + texture id, colour id,
// colour name, NCS code, "Lum" + luminance, product name and gloss id, joined by
// the name separator (string 1 of resource list 17779, fetched for every name).
std::u16string VariationName(const Product& product, const Texture& texture, const Color& color,
                             const Gloss& gloss);
std::u16string VariationName(const ProductVariation& variation);

// A composed name is four pieces joined: the product's head, the texture id, the
// colour's part and the tail of the product in its gloss. Each piece is made once
// for the many variations that share it.
//
// The product's head: its id, the separator and "T".
std::u16string VariationNameHead(const Product& product, std::u16string_view separator);
// The colour's part: colour id, colour name, NCS code and "Lum" + luminance, each
// after a separator, and a separator after them.
std::u16string ColorNamePart(const Color& color, std::u16string_view separator);
// The colour's part appended to text.
void AppendColorNamePart(std::u16string& text, const Color& color, std::u16string_view separator);
// The tail: the product's name, the separator and the gloss id.
std::u16string VariationNameTail(const Product& product, const Gloss& gloss, std::u16string_view separator);

// The resource string list that holds the name separator.
inline constexpr short nameSeparatorList = 17779;

// The luminance as a narrow stream writes it by default: six significant digits.
std::string LuminanceText(double luminance);

}  // namespace vinra
