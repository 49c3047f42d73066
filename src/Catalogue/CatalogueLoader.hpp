#pragma once
// Reading the catalogue file into a ProductDB: the record readers and the
// handling of variation elements.

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// What a load wrote into the session report, line by line, each with whether it was
// also an alert: kept with a catalogue, and written again whenever it is taken again.
struct LoadReport {
    std::vector<std::pair<std::string, bool>> lines;
    void WriteAgain() const;
};
// Every report line of a load is written here: into the session report, and into the
// LoadReport that records the load, if one does (a RecordedLoad).
void WriteLoadReport(const std::string& text, bool alert);
// Records the report lines of the loads during its life into the report.
class RecordedLoad {
public:
    explicit RecordedLoad(LoadReport& report);
    ~RecordedLoad();
    RecordedLoad(const RecordedLoad&) = delete;
    RecordedLoad& operator=(const RecordedLoad&) = delete;

private:
    LoadReport* outer;
};

// One localisation entry: its key "@id", then its text "@no", into the dictionary.
void ReadLocalization(ProductDB& db, pugi::xml_node element);

// Each reader makes a new record from one element; the record's id is its registered id.
std::shared_ptr<Texture> ReadTexture(LoadContext& context, pugi::xml_node element);
std::shared_ptr<ColorChart> ReadColorChart(LoadContext& context, pugi::xml_node element);
std::shared_ptr<Color> ReadColor(LoadContext& context, pugi::xml_node element);
std::shared_ptr<Gloss> ReadGloss(LoadContext& context, pugi::xml_node element);
std::shared_ptr<Product> ReadProduct(LoadContext& context, pugi::xml_node element);

// Each variation element of every section of variations under root, in document order.
template <typename Visit>
void ForEachVariationElement(pugi::xml_node root, Visit visit) {
    for (pugi::xml_node section : root.children("Variations"))
        if (section.type() == pugi::node_element)
            for (pugi::xml_node element : section.children("ProductVariation"))
                if (element.type() == pugi::node_element) visit(element);
}
}  // namespace vinra
