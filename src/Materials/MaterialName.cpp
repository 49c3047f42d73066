/*
 * Composes material names from variations and finds the variation again from such a name. Parsing
 * splits the name at the separator and reads the fields by fixed position, so it depends on the
 * separator and field order used in composing.
 */
#include "src/Materials/MaterialName.hpp"
#include "src/Catalogue/ProductVariation.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

std::u16string nameSeparator;

void LoadNameSeparator() {
    nameSeparator = tessel::ac::interop::ResourceString(nameSeparatorList, 1).ToU16();
}

std::u16string MaterialName(const ProductVariation& variation, const std::u16string& separator) {
    return (makerWord + separator).append(variation.Name());
}

// Fetches the separator on each call, so it works even before LoadNameSeparator has filled
// nameSeparator.
std::u16string MaterialName(const ProductVariation& variation) {
    return MaterialName(variation, tessel::ac::interop::ResourceString(nameSeparatorList, 1).ToU16());
}

bool IsPaintMaterialName(const std::u16string& name, const std::u16string& separator) {
    const std::u16string prefix = makerWord + separator;
    // A name shorter than the prefix compares unequal, so it needs no length check.
    return name.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::u16string> SplitName(const std::u16string& name, const std::u16string& separator) {
    std::vector<std::u16string> fields;
    // An empty separator would match at start without ever moving it on, and the loop below would
    // not end.
    if (separator.empty()) return {name};
    std::size_t start = 0;
    for (std::size_t at; (at = name.find(separator, start)) != std::u16string::npos;
         start = at + separator.size())
        fields.push_back(name.substr(start, at - start));
    // The rest after the last separator is a field too: split at "-", "a--b-" gives "a", "", "b"
    // and "".
    fields.push_back(name.substr(start));
    return fields;
}

std::shared_ptr<ProductVariation> ParseMaterialName(const ProductDB& catalogue, const std::u16string& name,
                                                    const std::u16string& separator) {
    return ParseMaterialFields(catalogue, SplitName(name, separator));
}

std::shared_ptr<ProductVariation> ParseMaterialFields(const ProductDB& catalogue,
                                                      std::vector<std::u16string> fields) {
    // A name cut short (the host keeps 32 characters in some places) lacks later
    // fields: they read as empty and fail their lookups with their messages.
    fields.resize(std::max<std::size_t>(fields.size(), 9));
    const std::u16string& textureField = fields[2];
    // The field's first character is not part of the id. The empty case is split off because
    // substr(1) on an empty string throws std::out_of_range.
    const std::u16string textureId = textureField.empty() ? std::u16string() : textureField.substr(1);
    auto texture = catalogue.FindTexture(textureId);
    auto product = catalogue.FindProduct(fields[1]);
    auto gloss = catalogue.FindGloss(fields[8]);
    auto color = catalogue.FindColor(fields[3]);
    return catalogue.FindVariation(*texture, *color, *product, *gloss);
}

}  // namespace vinra
