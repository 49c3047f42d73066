#pragma once
// Reading the catalogue file into a ProductDB: the record readers and the
// handling of variation elements.

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "src/Catalogue/LoadContext.hpp"
#include "src/Catalogue/ProductDB.hpp"
#include "tessel/importers/XmlQuery.hpp"

namespace vinra {

// The catalogue file fileName in the add-on's folder. Failures of the file itself
// (no add-on folder, no file, no complete parse, no Root element) and failed number
// or text conversions leave as exceptions; content failures, and memory running
// out, are reported and give a catalogue that is not loaded.
std::unique_ptr<ProductDB> ReadCatalogue(const std::string& fileName);

// The limits of a catalogue, enforced while it is read. The largest real range has
// about 100 000 variations in some 15 MB; a file of more bytes than this is refused
// before it is parsed (and it is read only up to the limit).
inline constexpr std::size_t maxCatalogueBytes = std::size_t(64) << 20;
// Charts, textures, products and glosses are rows of the colour manager's popups and
// lists: the host's lists number their rows with 16 bits.
inline constexpr std::size_t maxRecordsOfAKind = 32767;
// Colours are cells of the colour grid, not rows of a list: the grid shows six of them
// to each of its rows (its width over its cell's) and pages sideways through the
// rest, so the count is held to six to a row of 32 767. What one page can list (32 767
// cells, 5 461 rows of six) bounds a chart's rows, not the number of its colours.
// No other list has a row per colour: the nearest colours come three at a time, the
// palette's rows are the variations put on it and the search's note names charts.
inline constexpr std::size_t maxColorRecords = 6 * maxRecordsOfAKind;
// The most records of kind a catalogue may hold.
constexpr std::size_t MaxRecordsOf(RecordKind kind) {
    return kind == RecordKind::Color ? maxColorRecords : maxRecordsOfAKind;
}

// A catalogue file of more than maxCatalogueBytes: reported, the catalogue not loaded.
struct CatalogueTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The catalogue's document, read as the add-on reads it; throws CatalogueTooLarge and
// what OpenXmlRoot throws.
tessel::importers::XmlRoot OpenCatalogueFile(const std::string& path);
// What the load says of a file past maxCatalogueBytes; held is what the read found
// ("more than 67108864 bytes").
std::string CatalogueTooLargeText(const std::string& path, const std::string& held);
// Refuses count records of kind beyond MaxRecordsOf (a std::runtime_error naming
// both), before any of them is read.
void CheckRecordCount(RecordKind kind, std::size_t count);
// The kind's name as the catalogue's messages write it ("colour charts").
std::string RecordKindName(RecordKind kind);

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

// One localisation entry: its key "@id", then its text "@no".
std::pair<std::u16string, std::u16string> ReadLocalizationEntry(pugi::xml_node element);
// The same, into the dictionary (ProductDB::AddLocalizedString).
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
