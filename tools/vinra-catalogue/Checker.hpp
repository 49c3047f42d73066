#pragma once
// The catalogue check's reading of one file, shared by its parts: the places of
// findings and the XML structure (Checker.cpp), the records (CheckerRecords.cpp), the
// variation elements' references, what withholding leaves and the summary
// (CheckerReferences.cpp). A finding is added with Error or Warn at a place in the
// text; the public side is CatalogueChecker.hpp.

#include <boost/container_hash/hash.hpp>
#include <boost/filesystem.hpp>
#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "src/Catalogue/CatalogueText.hpp"
#include "src/Catalogue/FlatIndex.hpp"
#include "src/Catalogue/LoadContext.hpp"
#include "src/Catalogue/ProductDB.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/importers/LineIndex.hpp"
#include "tessel/importers/XmlQuery.hpp"
#include "tools/vinra-catalogue/CatalogueChecker.hpp"

namespace tools::check {

namespace fs = boost::filesystem;
using tessel::importers::XmlQuery;
using tessel::importers::XmlValue;
using vinra::RecordKind;

inline const XmlQuery positionQuery("@pos"), chartQuery("@colorchart"), baserQuery("@baser"),
    glossQuery("@glansgrader"), colorQuery("@std.nr"), productQuery("@produkter"), idQuery("@id"),
    excludeQuery("@exclude");

constexpr const char* narrowType = XmlValue<std::string>::typeName;
constexpr const char* utf16Type = XmlValue<std::u16string>::typeName;

// The loader's error list: a variation refers to a product, colour, gloss or colour
// chart that is not there.
constexpr short invalidProduct = 6, invalidColor = 7, invalidGloss = 8, invalidChart = 9;

inline std::string Utf8(std::u16string_view text) { return tessel::ToUtf8(text); }

// An attribute's value as a finding quotes it.
inline std::string Quoted(std::string_view text) { return vinra::Quoted(text); }

// The text of the failure that a call of the loader's checks throws, or empty.
template <typename Call>
std::string FailureOf(Call call) {
    try {
        call();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// A record read, with what the variation elements did with it.
struct RecordUse {
    std::shared_ptr<vinra::ProductDBElement> record;
    const char* offset = nullptr;  // where its element starts in the text
    std::string element;           // its element as findings name it
    std::size_t references = 0;    // variation elements that refer to it
    const char* firstReference = nullptr;
    std::size_t variations = 0;  // variations it is part of
    bool withheld = false;       // the record's IsWithheld, asked once
    bool typoTold = false;       // told as a typo of the id its references name
    // Of a colour: its elements that gave nothing, by why.
    std::size_t inWithheldChart = 0, inChartWithoutTextures = 0, ofWithheldProduct = 0, ofWithheldGloss = 0;
};

struct Placement {
    unsigned long row, column;
    const char* at;                // the element that placed it
    std::u16string withheldColor;  // for the blank of a withheld colour, that colour's id
};

struct ChartUse {
    std::shared_ptr<vinra::ColorChart> chart;
    // Where each colour id of the layout was placed (the empty id: the blank).
    std::unordered_map<std::u16string_view, Placement> placed;
    // The colours (by id) told of already for a position that changed nothing.
    std::unordered_map<std::u16string, bool> ignoredTold;
    std::size_t variations = 0;
};

struct ElementKey {
    std::size_t chart, color, product, gloss;
    std::string_view baser;
    bool operator==(const ElementKey& o) const {
        return chart == o.chart && color == o.color && product == o.product && gloss == o.gloss &&
               baser == o.baser;
    }
};

struct ElementKeyHash {
    std::size_t operator()(const ElementKey& k) const {
        std::size_t seed = k.chart;
        boost::hash_combine(seed, k.color);
        boost::hash_combine(seed, k.product);
        boost::hash_combine(seed, k.gloss);
        boost::hash_combine(seed, std::hash<std::string_view>{}(k.baser));
        return seed;
    }
};

constexpr std::size_t none = static_cast<std::size_t>(-1);

class Checker {
public:
    explicit Checker(const std::string& path) : path(path), folder(fs::path(path).parent_path()) {}

    CheckResult Run();

private:
    // Findings at a place in the text: an element, an attribute, or an offset.
    void Add(Severity severity, const char* at, std::string text);
    void Error(const char* at, const std::string& loaderText, const std::string& what) {
        Add(Severity::Error, at, loaderText + " (" + what + ")");
    }
    void Warn(const char* at, const std::string& what, const std::string& text) {
        Add(Severity::Warning, at, what + ": " + text);
    }
    const char* At(pugi::xml_node element) const { return element.name() - 1; }
    const char* At(pugi::xml_attribute attribute, pugi::xml_node element) const {
        return attribute ? attribute.name() : At(element);
    }

    // The element with the named attributes it has: Color id="1007".
    static std::string Describe(pugi::xml_node element, std::initializer_list<const char*> names);

    // The records (localised strings, textures, charts, colours, glosses, products),
    // each read by the loader's reader and checked for what loads but does harm.
    void ReadAllRecords(pugi::xml_node root);
    void ReadLocalizations(pugi::xml_node root);
    template <typename T, typename Reader>
    void ReadRecords(pugi::xml_node root, const char* query, Reader read, RecordKind kind,
                     void (vinra::ProductDB::*add)(const std::shared_ptr<T>&), std::vector<RecordUse>& uses,
                     std::size_t& withheld);
    void CheckTexture(pugi::xml_node element, const vinra::Texture& texture, const RecordUse& use);
    void CheckChart(pugi::xml_node element, const vinra::ColorChart& chart, const RecordUse& use);
    void CheckColor(pugi::xml_node element, const vinra::Color& color, const RecordUse& use);
    // The colour's components and luminance where the load reads them otherwise than
    // they are written (65536, -1, 0x10, 5,5, nan), told with what it reads; false then.
    bool CheckNumbers(pugi::xml_node element, const vinra::Color& color);
    void CheckProduct(pugi::xml_node element, const vinra::Product& product, const RecordUse& use);
    void CheckName(const vinra::ProductDBElement& record, const RecordUse& use);
    // The record's texts that go into the names a master script sets (its id, name,
    // NCS code): the first that the script cannot hold is told.
    void CheckScriptTexts(const RecordUse& use,
                          std::initializer_list<std::pair<const char*, std::u16string_view>> texts);
    void CheckIcon(const char* at, const std::string& what, const std::string& name);
    // The localised string of a colour's or product's id is in use.
    void MarkNameUsed(std::u16string_view id);
    void MarkNameUsed(const char* id);

    void ReadVariations(pugi::xml_node root);
    void ReadVariation(pugi::xml_node element);
    // The use entry of the record a reference text names, or none; a failed
    // conversion of the text gives none and its failure.
    template <typename T>
    std::size_t Resolve(std::unordered_map<std::string_view, std::size_t>& cache, std::string_view text,
                        RecordKind kind, pugi::xml_node element, const XmlQuery& query, std::string& failure);
    void Refer(RecordUse& use, const char* at);
    void Place(ChartUse& chart, const std::shared_ptr<vinra::Color>& color, std::u16string_view colorId,
               unsigned long row, unsigned long column, const char* at, pugi::xml_node element);
    static std::string CellOwner(const ChartUse& chart, const vinra::Color& cell);

    void CheckUses();
    void Summarise();
    // For an end tag that does not match (at offset): the element left open, from the
    // nodes parsed before it and the file as it is (" (the end tag </Variations> while
    // ProductVariation std.nr="1385" of line 500 is not closed)"), or empty.
    std::string UnclosedElement(const pugi::xml_document& partial, std::size_t offset) const;

    std::string path;
    fs::path folder;
    const char* text = nullptr;
    std::size_t textSize = 0;
    std::unique_ptr<tessel::importers::LineIndex> lines;
    CheckResult result;

    vinra::ProductDB db;
    vinra::LoadContext context;
    struct LocalizationUse {
        const char* at;
        std::string element;
        bool used = false;
    };
    std::unordered_map<std::u16string, LocalizationUse> localizations;
    std::vector<RecordUse> textures, charts, colors, glosses, products;
    std::unordered_map<const vinra::ProductDBElement*, std::size_t> useOf;  // entry in its kind's uses
    std::vector<ChartUse> chartUses;                                        // beside charts
    std::unordered_map<std::string, bool> iconFound;
    // The ids of the records of each kind whose element is in error: a reference to one
    // is not told again.
    struct FailedRecord {
        const char* at;       // its element
        std::string element;  // as findings name it
        std::size_t references = 0;
    };
    std::array<std::unordered_map<std::string, FailedRecord>, 6> failedIds;
    std::unordered_set<std::string> texturesNamedInError;
    // Whether a reference names a record in error; it is counted as one to that record.
    bool InError(RecordKind kind, std::string_view id) {
        auto failed = failedIds[static_cast<std::size_t>(kind)].find(std::string(id));
        if (failed == failedIds[static_cast<std::size_t>(kind)].end()) return false;
        ++failed->second.references;
        return true;
    }

    // A reference of a variation element to an id that no record of its kind has: told
    // once all are read, so that a typo in a record's own id is told at that record
    // once, and a typo in a reference names the nearest id of its kind.
    struct MissingReference {
        RecordKind kind;
        std::string id;
        const char* at;  // the attribute
        std::string loaderText, described;
    };
    std::vector<MissingReference> missingReferences;
    void TellMissingReferences();
    std::vector<RecordUse>& UsesOf(RecordKind kind);
    // The id of a record of the kind one or two edits away from id (the nearest, the
    // first in the file of equally near ones), or empty.
    std::string NearestId(RecordKind kind, const std::string& id);
    bool prototypeChecked = false;

    std::unordered_map<std::string_view, std::size_t> chartTexts, colorTexts, productTexts, glossTexts;
    struct LastText {
        std::string_view text;
        std::size_t use = none;
    };
    std::array<LastText, 6> lastText;  // by kind
    // The elements kept (each with where it is), and their positions by the hash of
    // their keys: a catalogue holds a hundred thousand of them, which a table of
    // positions holds in two blocks where a hash map took a node each.
    std::vector<std::pair<ElementKey, const char*>> elementsKept;
    vinra::FlatIndex keptIndex;
};

// The offset of at in the text read (size bytes at text), or 0 for a place outside it.
std::size_t OffsetIn(const char* text, std::size_t size, const char* at);

}  // namespace tools::check
