#pragma once
// Reading the catalogue file into a ProductDB: the record readers and the
// handling of variation elements.

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "src/Catalogue/LoadContext.hpp"
#include "src/Catalogue/ProductDB.hpp"

namespace vinra {

// The catalogue file fileName in the add-on's folder. Failures of the file itself
// (no add-on folder, no file, no complete parse, no Root element) and failed number
// or text conversions leave as exceptions; content failures, and memory running
// out, are reported and give a catalogue that is not loaded.
std::unique_ptr<ProductDB> ReadCatalogue(const std::string& fileName);

// What the session report says when memory ran out while reading a catalogue.
inline constexpr const char* outOfMemoryText = "Out of memory while reading the catalogue";
// Writes text into the session report, then the alert that the catalogue did not load.
void ReportFailedLoad(const std::string& text);

// One localisation entry: its key "@id", then its text "@no", into the dictionary.
void ReadLocalization(ProductDB& db, pugi::xml_node element);

// Each reader makes a new record from one element; the record's id is its registered id.
std::shared_ptr<Texture> ReadTexture(LoadContext& context, pugi::xml_node element);
std::shared_ptr<ColorChart> ReadColorChart(LoadContext& context, pugi::xml_node element);
std::shared_ptr<Color> ReadColor(LoadContext& context, pugi::xml_node element);
std::shared_ptr<Gloss> ReadGloss(LoadContext& context, pugi::xml_node element);
std::shared_ptr<Product> ReadProduct(LoadContext& context, pugi::xml_node element);
// The variation of one element for the context's current texture.
std::shared_ptr<ProductVariation> ReadVariation(LoadContext& context, pugi::xml_node element);

// What a variation element says, read and resolved: the same for each texture.
struct VariationElement {
    std::u16string id;  // the element's own id, kept by variations that are excluded
    std::set<std::string> excludes;
    std::u16string baser;
    std::shared_ptr<Gloss> gloss;
    std::string position;  // "column.row" as the element states it
    unsigned long column = 0, row = 0;
    std::shared_ptr<Product> product;
    std::shared_ptr<Color> color;
    std::shared_ptr<ColorChart> chart;
};
// chart, when given, is the chart the element's "@colorchart" names, looked up already.
VariationElement ReadVariationElement(LoadContext& context, pugi::xml_node element,
                                      std::shared_ptr<ColorChart> chart = nullptr);
// The variation of a read element for one texture: excluded when its colour or
// product is withheld (a withheld colour leaves a placeholder in the layout).
// names, when given, composes the element's names.
std::shared_ptr<ProductVariation> MakeVariation(const VariationElement& element,
                                                const std::shared_ptr<Texture>& texture,
                                                const VariationNameBuilder* names = nullptr);

// One variation element: a variation for each texture of its colour chart.
void ReadVariationNode(LoadContext& context, pugi::xml_node element);

}  // namespace vinra
