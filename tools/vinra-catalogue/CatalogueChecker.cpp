#include "tools/vinra-catalogue/CatalogueChecker.hpp"

#include <boost/container_hash/hash.hpp>
#include <boost/filesystem.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <regex>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Catalogue/CatalogueText.hpp"
#include "src/Catalogue/LoadContext.hpp"
#include "src/Catalogue/ProductDB.hpp"
#include "src/Catalogue/VariationAttributes.hpp"
#include "src/Materials/MasterScript.hpp"
#include "tessel/FileNotFoundException.hpp"
#include "tessel/Files.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/importers/LineIndex.hpp"
#include "tessel/importers/XmlQuery.hpp"

namespace tools {

namespace {

namespace fs = boost::filesystem;
using tessel::importers::XmlQuery;
using tessel::importers::XmlValue;
using vinra::RecordKind;

const XmlQuery positionQuery("@pos"), chartQuery("@colorchart"), baserQuery("@baser"),
    glossQuery("@glansgrader"), colorQuery("@std.nr"), productQuery("@produkter"), idQuery("@id"),
    excludeQuery("@exclude");

constexpr const char* narrowType = XmlValue<std::string>::typeName;
constexpr const char* utf16Type = XmlValue<std::u16string>::typeName;

// The loader's error list: a variation refers to a product, colour, gloss or colour
// chart that is not there.
constexpr short invalidProduct = 6, invalidColor = 7, invalidGloss = 8, invalidChart = 9;

std::string Utf8(std::u16string_view text) { return tessel::ToUtf8(text); }

// An attribute's value as a finding quotes it.
std::string Quoted(std::string_view text) { return vinra::Quoted(text); }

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

// The NCS notation: "S", blackness and chromaticness in four digits, then the hue: N
// (neutral), one of Y, R, B, G, or two neighbours of the circle Y R B G with the
// percentage of the second one.
bool IsNcsNotation(const std::string& code) {
    static const std::regex form("S [0-9]{4}-(N|[YRBG]|Y[0-9]{2}R|R[0-9]{2}B|B[0-9]{2}G|G[0-9]{2}Y)");
    return std::regex_match(code, form);
}

bool IsBlank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\u00A0'; });
}

const char* PaintTypeName(vinra::Paint_Type type) {
    switch (type) {
        case vinra::Paint_Type::Interior: return "interior";
        case vinra::Paint_Type::Exterior: return "exterior";
        default: return "interior/exterior";
    }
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

    void ReadLocalizations(pugi::xml_node root);
    template <typename T, typename Reader>
    void ReadRecords(pugi::xml_node root, const char* query, Reader read, RecordKind kind,
                     void (vinra::ProductDB::*add)(const std::shared_ptr<T>&), std::vector<RecordUse>& uses,
                     std::size_t& withheld);
    void CheckTexture(pugi::xml_node element, const vinra::Texture& texture, const RecordUse& use);
    void CheckChart(pugi::xml_node element, const vinra::ColorChart& chart, const RecordUse& use);
    void CheckColor(pugi::xml_node element, const vinra::Color& color, const RecordUse& use);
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
    std::array<std::unordered_set<std::string>, 6> failedIds;
    std::unordered_set<std::string> texturesNamedInError;
    bool InError(RecordKind kind, std::string_view id) const {
        return failedIds[static_cast<std::size_t>(kind)].count(std::string(id)) != 0;
    }
    bool prototypeChecked = false;

    std::unordered_map<std::string_view, std::size_t> chartTexts, colorTexts, productTexts, glossTexts;
    struct LastText {
        std::string_view text;
        std::size_t use = none;
    };
    std::array<LastText, 6> lastText;  // by kind
    std::unordered_map<ElementKey, const char*, ElementKeyHash> elementsKept;
};

std::size_t OffsetIn(const char* text, std::size_t size, const char* at) {
    // A document in another encoding than UTF-8 is parsed in memory of its own,
    // whose places are not the file's: its findings are placed at the start.
    if (at < text || at > text + size) return 0;
    return static_cast<std::size_t>(at - text);
}

void Checker::Add(Severity severity, const char* at, std::string findingText) {
    const tessel::importers::TextPlace place = lines->PlaceOf(OffsetIn(text, textSize, at));
    result.findings.push_back({place.line, place.column, severity, std::move(findingText)});
}

std::string Checker::Describe(pugi::xml_node element, std::initializer_list<const char*> names) {
    std::string described = element.name();
    for (const char* name : names)
        if (pugi::xml_attribute attribute = element.attribute(name))
            described += std::string(" ") + name + "=" + Quoted(std::string_view(attribute.value()));
    return described;
}

// Where the start tag whose '<' is at open ends (just after its '>'), and whether it
// closes its element itself ("/>").
std::size_t StartTagEnd(std::string_view text, std::size_t open, bool& selfClosing) {
    char quote = 0;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            selfClosing = text[i - 1] == '/';
            return i + 1;
        }
    }
    selfClosing = false;
    return text.size();
}

// The end tags in text[from, to), past comments, CDATA sections and processing
// instructions, which may hold "</" as text.
std::size_t EndTagsIn(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t i = text.find('<', from); i < to; i = text.find('<', i + 1)) {
        bool skipped = false;
        for (auto [start, end] : {std::pair<std::string_view, std::string_view>{"<!--", "-->"},
                                  {"<![CDATA[", "]]>"},
                                  {"<?", "?>"}})
            if (text.compare(i, start.size(), start) == 0) {
                i = std::min(text.find(end, i + start.size()), to);
                skipped = true;
                break;
            }
        if (!skipped && text.compare(i, 2, "</") == 0) ++count;
    }
    return count;
}

std::string Checker::UnclosedElement(const pugi::xml_document& partial, std::size_t offset) const {
    tessel::importers::XmlFileText original;
    try {
        original = tessel::importers::ReadXmlFile(path);  // the parse rewrote the text in place
    } catch (const std::exception&) {
        return "";
    }
    const std::string_view file(original.bytes.get(), original.size);
    if (file.size() != textSize) return "";
    // The last nodes parsed, outermost first, are the elements still open and then
    // some that were closed; each closed one has its end tag after the deepest node.
    std::vector<pugi::xml_node> started;  // those not closed by their start tag
    std::size_t deepestEnd = 0;
    for (pugi::xml_node node = partial.last_child(); node; node = node.last_child()) {
        const char* at = node.type() == pugi::node_element ? node.name() - 1 : node.value();
        // A document in another encoding than UTF-8 is parsed in memory of its own.
        if (at < text || at >= text + textSize) return "";
        deepestEnd = static_cast<std::size_t>(at - text);
        if (node.type() == pugi::node_element) {
            bool selfClosing = false;
            deepestEnd = StartTagEnd(file, deepestEnd, selfClosing);
            if (!selfClosing) started.push_back(node);
        } else if (node.type() == pugi::node_cdata) {
            deepestEnd = std::min(file.find("]]>", deepestEnd), file.size());
        }
    }
    // The parser stops in the end tag it did not expect, or past the last tag when the
    // file ends with elements open.
    std::size_t endTag = file.rfind("</", offset);
    const bool atEnd =
        endTag == std::string_view::npos || endTag < deepestEnd || file.find('>', endTag) < offset;
    if (atEnd) endTag = file.size();
    const std::size_t closed = EndTagsIn(file, deepestEnd, endTag);
    if (closed >= started.size()) return "";
    const pugi::xml_node open = started[started.size() - 1 - closed];
    std::string where;
    if (atEnd) {
        where = "the file ends";
    } else {
        std::size_t nameEnd = endTag + 2;
        while (nameEnd < file.size() &&
               std::string_view(" \t\r\n>").find(file[nameEnd]) == std::string_view::npos &&
               nameEnd - endTag < 200)
            ++nameEnd;
        where = "the end tag " + std::string(file.substr(endTag, nameEnd - endTag)) + ">";
    }
    const std::size_t line = lines->PlaceOf(static_cast<std::size_t>(open.name() - 1 - text)).line;
    return " (" + where + " while " + Describe(open, {"id", "std.nr", "produkter", "pos"}) + " of line " +
           std::to_string(line) + " is not closed)";
}

CheckResult Checker::Run() {
    // The add-on's load takes a folder or a FIFO for a missing file; the maintainer is
    // told what is there instead.
    if (const std::string kind = tessel::NotAFile(path); !kind.empty()) {
        result.readable = false;
        result.readFailure = "cannot be read: it is " + kind + ", not a file";
        return result;
    }
    tessel::importers::XmlFileText file;
    try {
        file = tessel::importers::ReadXmlFile(path);
    } catch (const tessel::FileNotFoundException& e) {
        result.readable = false;
        result.readFailure = e.what();
        return result;
    } catch (const tessel::importers::PugiXmlImportException& e) {
        result.readable = false;
        result.readFailure = e.what();
        return result;
    }
    text = file.bytes.get();
    textSize = file.size;
    // The places are taken before the parse rewrites the text in place.
    lines = std::make_unique<tessel::importers::LineIndex>(std::string_view(text, textSize));
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed = tessel::importers::ParseXmlText(file, *document);
    if (parsed.status == pugi::status_out_of_memory) throw std::bad_alloc();
    if (parsed.status != pugi::status_ok) {
        const tessel::importers::TextPlace place = lines->PlaceOf(static_cast<std::size_t>(parsed.offset));
        std::string failure =
            tessel::importers::PugiXmlImportException(tessel::importers::ParseFailureText(parsed, place))
                .what();
        if (parsed.status == pugi::status_end_element_mismatch)
            failure += UnclosedElement(*document, static_cast<std::size_t>(parsed.offset));
        result.findings.push_back({place.line, place.column, Severity::Error, std::move(failure)});
        result.parsed = false;
        return result;
    }
    const pugi::xml_node root = XmlQuery("Root").Select(*document).node();
    if (!root) {
        result.findings.push_back({1, 1, Severity::Error, "Xml object Root not found in " + path});
        result.parsed = false;
        return result;
    }
    context.db = &db;

    ReadLocalizations(root);
    ReadRecords(root, "Textures/Texture", vinra::ReadTexture, RecordKind::Texture,
                &vinra::ProductDB::AddTexture, textures, result.summary.withheldTextures);
    ReadRecords(root, "ColorCharts/ColorChart", vinra::ReadColorChart, RecordKind::ColorChart,
                &vinra::ProductDB::AddColorChart, charts, result.summary.withheldCharts);
    ReadRecords(root, "Colors/Color", vinra::ReadColor, RecordKind::Color, &vinra::ProductDB::AddColor,
                colors, result.summary.withheldColors);
    ReadRecords(root, "Glosses/Gloss", vinra::ReadGloss, RecordKind::Gloss, &vinra::ProductDB::AddGloss,
                glosses, result.summary.withheldGlosses);
    ReadRecords(root, "Products/Product", vinra::ReadProduct, RecordKind::Product,
                &vinra::ProductDB::AddProduct, products, result.summary.withheldProducts);
    for (const RecordUse& use : charts)
        chartUses.push_back({std::static_pointer_cast<vinra::ColorChart>(use.record), {}, {}, 0});
    ReadVariations(root);
    CheckUses();
    Summarise();
    std::stable_sort(result.findings.begin(), result.findings.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return result;
}

void Checker::ReadLocalizations(pugi::xml_node root) {
    for (pugi::xpath_node entry : root.select_nodes("Localization/Localization")) {
        const pugi::xml_node element = entry.node();
        const std::string failure = FailureOf([&] { vinra::ReadLocalization(db, element); });
        const std::string what = Describe(element, {"id"});
        if (!failure.empty()) {
            Error(At(element), failure, what);
            continue;
        }
        localizations.emplace(vinra::RequiredUtf16(element, idQuery), LocalizationUse{At(element), what});
    }
}

template <typename T, typename Reader>
void Checker::ReadRecords(pugi::xml_node root, const char* query, Reader read, RecordKind kind,
                          void (vinra::ProductDB::*add)(const std::shared_ptr<T>&),
                          std::vector<RecordUse>& uses, std::size_t& withheld) {
    for (pugi::xpath_node entry : root.select_nodes(query)) {
        const pugi::xml_node element = entry.node();
        std::shared_ptr<T> record;
        const std::string failure = FailureOf([&] { record = read(context, element); });
        if (!failure.empty()) {
            Error(At(element), failure,
                  kind == RecordKind::ColorChart ? Describe(element, {"id", "texture"})
                                                 : Describe(element, {"id"}));
            if (pugi::xml_attribute id = element.attribute("id")) {
                failedIds[static_cast<std::size_t>(kind)].emplace(id.value());
                // Its name is looked up all the same: not told as unused.
                if (kind == RecordKind::Color || kind == RecordKind::Product) MarkNameUsed(id.value());
            }
            // Its textures are named all the same: not told as unused.
            if (kind == RecordKind::ColorChart)
                for (std::string& token : tessel::SplitTokens(element.attribute("texture").value()))
                    texturesNamedInError.insert(std::move(token));
            continue;
        }
        RecordUse use{record, At(element), Describe(element, {"id"})};
        use.withheld = record->IsWithheld();
        if (record->Id().empty())
            Warn(use.offset, use.element, "no id: nothing can refer to it");
        else if (auto earlier = context.Lookup<T>(std::u16string(record->Id()), kind)) {
            const RecordUse& first = uses[useOf.at(earlier.get())];
            const tessel::importers::TextPlace place = lines->PlaceOf(OffsetIn(text, textSize, first.offset));
            Warn(use.offset, use.element,
                 "the id of the " + std::string(element.name()) + " on line " + std::to_string(place.line) +
                     " again: the add-on lists that one, and variations refer to this one");
        }
        context.Register(record, record->Id(), kind);
        (db.*add)(record);
        if (record->IsWithheld()) ++withheld;
        if constexpr (std::is_same_v<T, vinra::Texture>) CheckTexture(element, *record, use);
        if constexpr (std::is_same_v<T, vinra::ColorChart>) CheckChart(element, *record, use);
        if constexpr (std::is_same_v<T, vinra::Color>) CheckColor(element, *record, use);
        if constexpr (std::is_same_v<T, vinra::Gloss>) {
            CheckName(*record, use);
            if (!record->IsWithheld()) CheckScriptTexts(use, {{"id", record->Id()}});
        }
        if constexpr (std::is_same_v<T, vinra::Product>) CheckProduct(element, *record, use);
        useOf[record.get()] = uses.size();
        uses.push_back(std::move(use));
    }
}

void Checker::CheckName(const vinra::ProductDBElement& record, const RecordUse& use) {
    if (!record.IsWithheld() && IsBlank(record.Name())) Warn(use.offset, use.element, "empty name");
}

void Checker::CheckScriptTexts(const RecordUse& use,
                               std::initializer_list<std::pair<const char*, std::u16string_view>> texts) {
    for (const auto& [what, value] : texts) {
        const std::string text = tessel::ToUtf8Lossy(value);
        if (!vinra::UnsafeInScript(text)) continue;
        Warn(use.offset, use.element,
             std::string(what) + " " + Quoted(text) +
                 " holds a double quote or a line break: its textured materials get no master script, "
                 "each an I/O alert at \"Lag materialer\"");
        return;
    }
}

void Checker::CheckTexture(pugi::xml_node, const vinra::Texture& texture, const RecordUse& use) {
    CheckName(texture, use);
    if (texture.IsWithheld() || texture.Id() == u"no" || texture.gsm.empty()) return;
    const std::size_t dot = texture.gsm.rfind('.');
    if (dot == std::string::npos) {
        Warn(use.offset, use.element,
             "gsm " + Quoted(texture.gsm) + " has no extension: its variations get no master script");
        return;
    }
    const std::string stem = texture.gsm.substr(0, dot);
    if (!vinra::SafeTemplateStem(stem)) {
        Warn(use.offset, use.element,
             "gsm " + Quoted(texture.gsm) + " leaves " + vinra::templateFolderName +
                 "/: the add-on writes no master script for its variations and alerts an I/O error");
        return;
    }
    CheckScriptTexts(use, {{"id", texture.Id()}});
    const std::string relative = std::string(vinra::templateFolderName) + "/" + stem + ".masterscript";
    boost::system::error_code error;
    if (!fs::is_regular_file(folder / relative, error))
        Warn(use.offset, use.element, "no master script template " + relative + " beside the catalogue");
}

void Checker::CheckChart(pugi::xml_node element, const vinra::ColorChart& chart, const RecordUse& use) {
    CheckName(chart, use);
    if (chart.IsWithheld()) return;
    if (pugi::xml_attribute type = element.attribute("type")) {
        const std::string lower = tessel::ToLower(type.value());
        if (lower != "interior" && lower != "exterior")
            Warn(At(type, element), Describe(element, {"id", "type"}),
                 "type is neither interior nor exterior: the chart is offered as both");
    }
    if (chart.textures.empty())
        Warn(use.offset, Describe(element, {"id", "texture"}),
             "no textures: its variation elements are skipped");
}

void Checker::CheckColor(pugi::xml_node element, const vinra::Color& color, const RecordUse& use) {
    MarkNameUsed(color.Id());
    if (color.IsWithheld()) return;
    CheckName(color, use);
    CheckScriptTexts(use, {{"id", color.Id()}, {"name", color.Name()}, {"NCS code", color.ncs}});
    const std::string ncs = Utf8(color.ncs);
    if (!IsNcsNotation(ncs))
        Warn(At(element.attribute("ncs"), element), Describe(element, {"id", "ncs"}),
             "NCS code not in the NCS notation (S dddd-Hue, the hue N, Y, R, B, G or two neighbours with a "
             "percentage, such as Y10R)");
    // Every colour is shown on the one prototype image: told once, at the first colour.
    if (!prototypeChecked) CheckIcon(use.offset, use.element, vinra::colorIconPrototype);
    prototypeChecked = true;
}

void Checker::CheckProduct(pugi::xml_node element, const vinra::Product& product, const RecordUse& use) {
    MarkNameUsed(product.Id());
    if (product.IsWithheld()) return;
    CheckName(product, use);
    CheckScriptTexts(use, {{"id", product.Id()}, {"name", product.Name()}});
    if (!product.icon.empty())
        CheckIcon(At(element.attribute("icon"), element), Describe(element, {"id", "icon"}), product.icon);
}

void Checker::MarkNameUsed(std::u16string_view id) {
    auto key = localizations.find(std::u16string(id));
    if (key != localizations.end()) key->second.used = true;
}

void Checker::MarkNameUsed(const char* id) {
    std::u16string key;
    if (FailureOf([&] { key = tessel::ToUtf16(id); }).empty()) MarkNameUsed(key);
}

void Checker::CheckIcon(const char* at, const std::string& what, const std::string& name) {
    if (!tessel::ac::dgx::IconCache::IsPlainFileName(name)) {
        Warn(at, what, "image name " + Quoted(name) + " is not a plain file name: the add-on shows no image");
        return;
    }
    auto found = iconFound.find(name);
    if (found == iconFound.end()) {
        boost::system::error_code error;
        found = iconFound.emplace(name, fs::is_regular_file(folder / "Icons" / name, error)).first;
    }
    if (!found->second) Warn(at, what, "no image Icons/" + name + " beside the catalogue");
}

template <typename T>
std::size_t Checker::Resolve(std::unordered_map<std::string_view, std::size_t>& cache,
                             std::string_view refText, RecordKind kind, pugi::xml_node element,
                             const XmlQuery& query, std::string& failure) {
    // Neighbouring elements mostly repeat their references: the last text is tried first.
    LastText& last = lastText[static_cast<std::size_t>(kind)];
    if (last.use != none && last.text == refText) return last.use;
    auto cached = cache.find(refText);
    if (cached != cache.end()) {
        if (cached->second != none) last = {refText, cached->second};
        return cached->second;
    }
    std::u16string id;
    failure = FailureOf([&] { id = vinra::Utf16(element, query, refText); });
    if (!failure.empty()) return none;  // not cached: every element with the text is reported
    auto record = context.Lookup<T>(id, kind);
    const std::size_t use = record ? useOf.at(record.get()) : none;
    cache.emplace(refText, use);
    if (use != none) last = {refText, use};
    return use;
}

void Checker::Refer(RecordUse& use, const char* at) {
    if (use.references++ == 0) use.firstReference = at;
}

std::string Checker::CellOwner(const ChartUse& chart, const vinra::Color& cell) {
    if (!cell.Id().empty()) return "colour " + Utf8(cell.Id());
    auto blank = chart.placed.find(std::u16string_view());
    return "the blank of withheld colour " +
           (blank == chart.placed.end() ? std::string("?") : Utf8(blank->second.withheldColor));
}

void Checker::Place(ChartUse& use, const std::shared_ptr<vinra::Color>& color, std::u16string_view colorId,
                    unsigned long row, unsigned long column, const char* at, pugi::xml_node element) {
    vinra::ColorChart& chart = *use.chart;
    const auto& rows = chart.Rows();
    const bool inLayout = row <= rows.size() && column <= rows.front().size();
    const vinra::Color* occupant = inLayout ? rows[row - 1][column - 1].get() : nullptr;
    if (occupant == color.get()) return;  // placed there already
    chart.PlaceColor(color, row, column);
    // The texts of a finding, made only for one.
    const auto what = [&] { return Describe(element, {"std.nr", "produkter", "pos"}); };
    const auto cell = [&] { return std::to_string(column) + "." + std::to_string(row); };
    const auto chartId = [&] { return Utf8(chart.Id()); };
    const auto placing = [&] {
        return color->Id().empty() ? "withheld colour " + Utf8(colorId) : "colour " + Utf8(colorId);
    };
    // A colour whose id is in the layout already is not placed, and the layout does
    // not grow for it.
    const bool placed =
        row <= rows.size() && column <= rows.front().size() && rows[row - 1][column - 1] == color;
    if (placed) {
        if (occupant != nullptr) {
            auto earlier = use.placed.find(occupant->Id());
            std::string where;
            if (earlier != use.placed.end())
                where = " (placed on line " +
                        std::to_string(lines->PlaceOf(OffsetIn(text, textSize, earlier->second.at)).line) +
                        ")";
            Warn(at, what(),
                 "cell " + cell() + " of chart " + chartId() + " taken twice: " + placing() + " replaces " +
                     CellOwner(use, *occupant) + where + ", which vanishes from the chart");
            if (earlier != use.placed.end()) use.placed.erase(earlier);
        }
        use.placed[color->Id()] = {row, column, at, color->Id().empty() ? std::u16string(colorId) : u""};
        return;
    }
    // The layout holds a colour of this id elsewhere: this position changes nothing.
    auto earlier = use.placed.find(color->Id());
    if (earlier == use.placed.end()) return;
    const Placement& placement = earlier->second;
    if (placement.row == row && placement.column == column && placement.withheldColor == colorId) return;
    if (!use.ignoredTold.emplace(std::u16string(colorId), true).second) return;  // told once a chart
    const std::string first =
        std::to_string(earlier->second.column) + "." + std::to_string(earlier->second.row);
    const std::string line =
        std::to_string(lines->PlaceOf(OffsetIn(text, textSize, earlier->second.at)).line);
    if (color->Id().empty())
        Warn(at, what(),
             placing() + " leaves cell " + cell() + " of chart " + chartId() + " as it is: the chart holds " +
                 CellOwner(use, *rows[placement.row - 1][placement.column - 1]) + " at " + first + " (line " +
                 line + ") already, and only one blank");
    else
        Warn(at, what(),
             placing() + " is at " + first + " of chart " + chartId() + " already (line " + line +
                 "): position " + cell() + " is ignored");
}

void Checker::ReadVariations(pugi::xml_node root) {
    vinra::ForEachVariationElement(root, [&](pugi::xml_node element) { ReadVariation(element); });
}

void Checker::ReadVariation(pugi::xml_node element) {
    CheckSummary& summary = result.summary;
    ++summary.elements;
    const vinra::VariationAttributes a(element);
    const char* const at = At(element);
    // The element as findings name it: its colour and product, and the attribute at fault.
    auto what = [&](const char* fault) {
        return fault == nullptr ? Describe(element, {"std.nr", "produkter"})
                                : Describe(element, {"std.nr", "produkter", fault});
    };
    auto missing = [&](const XmlQuery& query, const char* type) {
        Error(at, FailureOf([&] { tessel::importers::ThrowNoResult(query, type); }), what(nullptr));
    };
    if (!a.position) {
        missing(positionQuery, narrowType);
        ++summary.withErrors;
        return;
    }
    const std::string_view position = a.position.value();
    if (position == "Nyhet") {
        ++summary.announced;
        return;
    }
    if (!a.chart) {
        missing(chartQuery, utf16Type);
        ++summary.withErrors;
        return;
    }
    std::string failure;
    const std::size_t chart = Resolve<vinra::ColorChart>(chartTexts, a.chart.value(), RecordKind::ColorChart,
                                                         element, chartQuery, failure);
    if (chart == none) {
        if (failure.empty() && InError(RecordKind::ColorChart, a.chart.value())) {
            // Told at the chart; its colour is referred to all the same.
            ++summary.withErrors;
            std::string ignored;
            if (a.color) {
                const std::size_t color = Resolve<vinra::Color>(
                    colorTexts, a.color.value(), RecordKind::Color, element, colorQuery, ignored);
                if (color != none) Refer(colors[color], at);
            }
            return;
        }
        Error(At(a.chart, element), failure.empty() ? vinra::InconsistentText(invalidChart) : failure,
              what("colorchart") + (failure.empty() ? ": no colour chart " + Quoted(a.chart.value()) : ""));
        ++summary.withErrors;
        return;
    }
    RecordUse& chartRecord = charts[chart];
    ChartUse& chartUse = chartUses[chart];
    Refer(chartRecord, at);
    const bool withheldChart = chartRecord.withheld;
    if (withheldChart || chartUse.chart->textures.empty()) {
        ++(withheldChart ? summary.withheldChart : summary.chartWithoutTextures);
        // The rest is not read by the add-on; its colour is only noted as referred to.
        std::string ignored;
        if (a.color) {
            const std::size_t color = Resolve<vinra::Color>(colorTexts, a.color.value(), RecordKind::Color,
                                                            element, colorQuery, ignored);
            if (color != none) {
                Refer(colors[color], at);
                ++(withheldChart ? colors[color].inWithheldChart : colors[color].inChartWithoutTextures);
            }
        }
        return;
    }

    bool faulty = false;
    auto fail = [&](const char* place, const std::string& loaderText, const std::string& described) {
        Error(place, loaderText, described);
        faulty = true;
    };
    // A reference that resolves to nothing: told unless it names a record in error.
    auto unresolved = [&](pugi::xml_attribute attribute, RecordKind kind, short loaderText,
                          const std::string& described, const char* noun) {
        if (failure.empty() && InError(kind, attribute.value())) {
            faulty = true;
            return;
        }
        fail(attribute.name(), failure.empty() ? vinra::InconsistentText(loaderText) : failure,
             described +
                 (failure.empty() ? std::string(": no ") + noun + " " + Quoted(attribute.value()) : ""));
    };
    if (a.id) {
        failure = FailureOf(
            [&] { vinra::ValidUtf8(element, idQuery, vinra::Checked(element, idQuery, a.id.value())); });
        if (!failure.empty()) fail(a.id.name(), failure, what("id"));
    }
    if (a.exclude) {
        failure = FailureOf([&] { vinra::Checked(element, excludeQuery, a.exclude.value()); });
        if (!failure.empty()) fail(a.exclude.name(), failure, what("exclude"));
    }
    if (!a.baser)
        fail(at, FailureOf([&] { tessel::importers::ThrowNoResult(baserQuery, utf16Type); }), what(nullptr));
    else if (!(failure = FailureOf([&] { vinra::Utf16(element, baserQuery, a.baser.value()); })).empty())
        fail(a.baser.name(), failure, what("baser"));

    std::size_t gloss = none;
    if (!a.gloss)
        fail(at, FailureOf([&] { tessel::importers::ThrowNoResult(glossQuery, utf16Type); }), what(nullptr));
    else {
        gloss = Resolve<vinra::Gloss>(glossTexts, a.gloss.value(), RecordKind::Gloss, element, glossQuery,
                                      failure);
        if (gloss == none) unresolved(a.gloss, RecordKind::Gloss, invalidGloss, what("glansgrader"), "gloss");
    }

    unsigned long column = 0, row = 0;
    const std::size_t dot = position.find('.');
    failure = FailureOf([&] {
        vinra::Checked(element, positionQuery, position);
        column = vinra::ToUnsigned32(position.substr(0, dot), element, positionQuery, position);
        row = dot == std::string_view::npos
                  ? column
                  : vinra::ToUnsigned32(position.substr(dot + 1), element, positionQuery, position);
    });
    const bool positionRead = failure.empty();
    if (!positionRead)
        fail(a.position.name(), failure, what("pos"));
    else if (dot == std::string_view::npos)
        Warn(a.position.name(), what("pos"),
             "position without a dot: read as column " + std::to_string(column) + ", row " +
                 std::to_string(row));

    std::size_t color = none, product = none;
    if (!a.color)
        fail(at, FailureOf([&] { tessel::importers::ThrowNoResult(colorQuery, utf16Type); }), what(nullptr));
    if (!a.product)
        fail(at, FailureOf([&] { tessel::importers::ThrowNoResult(productQuery, utf16Type); }),
             what(nullptr));
    if (a.product) {
        product = Resolve<vinra::Product>(productTexts, a.product.value(), RecordKind::Product, element,
                                          productQuery, failure);
        if (product == none)
            unresolved(a.product, RecordKind::Product, invalidProduct, what(nullptr), "product");
    }
    if (a.color) {
        color = Resolve<vinra::Color>(colorTexts, a.color.value(), RecordKind::Color, element, colorQuery,
                                      failure);
        if (color == none) unresolved(a.color, RecordKind::Color, invalidColor, what(nullptr), "color");
    }
    if (gloss != none) Refer(glosses[gloss], at);
    if (product != none) Refer(products[product], at);
    if (color != none) Refer(colors[color], at);
    if (faulty) {
        ++summary.withErrors;
        return;
    }

    const auto colorRecord = std::static_pointer_cast<vinra::Color>(colors[color].record);
    const bool canPlace = chartUse.chart->CanPlace(row, column);
    if (colors[color].withheld) {
        ++summary.withheldColor;
        if (!canPlace) {
            Error(a.position.name(), "Invalid color position: " + std::string(position), what("pos"));
            ++summary.withErrors;
            return;
        }
        Place(chartUse, vinra::MakeBlankColor(), colorRecord->Id(), row, column, a.position.name(), element);
        return;
    }
    if (products[product].withheld) {
        ++summary.withheldProduct;
        ++colors[color].ofWithheldProduct;
        return;
    }
    // The add-on sells nothing in a gloss the maker withholds, as in a withheld product.
    if (glosses[gloss].withheld) {
        ++summary.withheldGloss;
        ++colors[color].ofWithheldGloss;
        return;
    }
    if (!canPlace) {
        Error(a.position.name(), "Invalid color position: " + std::string(position), what("pos"));
        ++summary.withErrors;
        return;
    }
    Place(chartUse, colorRecord, colorRecord->Id(), row, column, a.position.name(), element);

    auto kept = elementsKept.emplace(ElementKey{chart, color, product, gloss, a.baser.value()}, at);
    if (!kept.second) {
        ++summary.repeated;
        Warn(at, Describe(element, {"std.nr", "produkter", "glansgrader", "baser"}),
             "repeats the element on line " +
                 std::to_string(lines->PlaceOf(OffsetIn(text, textSize, kept.first->second)).line) +
                 ": dropped without a word");
        return;
    }
    ++summary.kept;
    const std::size_t variations = chartUse.chart->textures.size();
    summary.variations += variations;
    chartUse.variations += variations;
    colors[color].variations += variations;
    products[product].variations += variations;
    glosses[gloss].variations += variations;
}

void Checker::CheckUses() {
    auto line = [&](const char* at) {
        return std::to_string(lines->PlaceOf(OffsetIn(text, textSize, at)).line);
    };
    auto referred = [&](const RecordUse& use) {
        return std::to_string(use.references) + " variation element" + (use.references == 1 ? "" : "s") +
               " (the first on line " + line(use.firstReference) + ") " +
               (use.references == 1 ? "refers" : "refer");
    };
    for (const RecordUse& use : textures) {
        if (use.record->IsWithheld() || use.record->Id() == u"no") continue;
        const bool inChart = std::any_of(charts.begin(), charts.end(), [&](const RecordUse& c) {
            const auto& set = std::static_pointer_cast<vinra::ColorChart>(c.record)->textures;
            return set.count(std::static_pointer_cast<vinra::Texture>(use.record)) != 0;
        });
        if (!inChart && texturesNamedInError.count(Utf8(use.record->Id())) == 0)
            Warn(use.offset, use.element, "no colour chart has this texture");
    }
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const RecordUse& use = charts[i];
        const vinra::ColorChart& chart = *chartUses[i].chart;
        if (chart.IsWithheld()) {
            if (use.references > 0)
                Warn(use.offset, use.element,
                     "withheld, yet " + referred(use) + " to it: they give no variations");
            continue;
        }
        if (chart.textures.empty()) continue;  // told where its textures are read
        const bool anyColor =
            std::any_of(chart.Rows().begin(), chart.Rows().end(), [](const vinra::ColorRow& r) {
                return std::any_of(r.begin(), r.end(),
                                   [](const auto& cell) { return cell && !cell->Id().empty(); });
            });
        if (!anyColor) Warn(use.offset, use.element, "a chart with no colours");
    }
    for (const RecordUse& use : colors) {
        if (use.record->IsWithheld()) {
            if (use.references > 0)
                Warn(use.offset, use.element,
                     "withheld, yet " + referred(use) + " to it: it leaves a blank cell, no variations");
        } else if (use.references == 0)
            Warn(use.offset, use.element, "a colour never sold: no variation element offers it");
        else if (use.variations == 0) {
            std::string why;
            for (auto [count, reason] :
                 {std::pair<std::size_t, const char*>{use.inWithheldChart, "in a withheld chart"},
                  {use.inChartWithoutTextures, "in a chart without textures"},
                  {use.ofWithheldProduct, "of a withheld product"},
                  {use.ofWithheldGloss, "in a withheld gloss"}})
                if (count != 0) why += (why.empty() ? "" : ", ") + std::to_string(count) + " " + reason;
            // Elements in error only: they are told, and the colour is not.
            if (why.empty()) continue;
            Warn(use.offset, use.element,
                 "none of its variations remain: of its " + std::to_string(use.references) +
                     " variation elements (the first on line " + line(use.firstReference) + ") " + why);
        }
    }
    // A withheld record still referred to, and one that nothing refers to.
    auto tellUses = [&](const std::vector<RecordUse>& uses, const char* withheldOutcome, const char* unused) {
        for (const RecordUse& use : uses) {
            if (use.record->IsWithheld()) {
                if (use.references > 0)
                    Warn(use.offset, use.element,
                         "withheld, yet " + referred(use) + " to it: " + withheldOutcome);
            } else if (use.references == 0)
                Warn(use.offset, use.element, unused);
        }
    };
    tellUses(glosses, "they give no variations", "no variation element offers this gloss");
    tellUses(products, "they give no variations", "a product never sold: no variation element offers it");
    for (const auto& [key, use] : localizations)
        if (!use.used)
            Warn(use.at, use.element, "a localised string never used: no colour or product has this id");
}

void Checker::Summarise() {
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const vinra::ColorChart& chart = *chartUses[i].chart;
        ChartSummary s;
        s.id = Utf8(chart.Id());
        s.name = Utf8(chart.Name());
        s.withheld = chart.IsWithheld();
        s.paintType = PaintTypeName(chart.paintType);
        for (const auto& texture : chart.textures) s.textures.push_back(Utf8(texture->Id()));
        s.rows = chart.Rows().size();
        s.columns = chart.Rows().empty() ? 0 : chart.Rows().front().size();
        for (const vinra::ColorRow& row : chart.Rows())
            for (const auto& cell : row) {
                if (!cell)
                    ++s.emptyCells;
                else if (cell->Id().empty())
                    ++s.blankCells;
                else
                    ++s.colorsPlaced;
            }
        s.variations = chartUses[i].variations;
        result.summary.charts.push_back(std::move(s));
    }
}

// A finding's text on one line, as editors and scripts read findings: a line break,
// tab or other control character that a quoted attribute holds is written as an escape.
std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            line += escape;
        }
    }
    return line;
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::size_t CheckResult::Count(Severity severity) const {
    return static_cast<std::size_t>(std::count_if(findings.begin(), findings.end(),
                                                  [&](const Finding& f) { return f.severity == severity; }));
}

CheckResult CheckCatalogue(const std::string& path) { return Checker(path).Run(); }

void PrintCheck(const CheckResult& result, const std::string& file, std::ostream& out) {
    if (!result.readable) {
        out << file << ": error: " << OneLine(result.readFailure) << '\n';
        return;
    }
    for (const Finding& f : result.findings)
        out << file << ':' << f.line << ':' << f.column << ": "
            << (f.severity == Severity::Error ? "error: " : "warning: ") << OneLine(f.text) << '\n';
    const CheckSummary& s = result.summary;
    out << "summary:\n";
    if (!result.parsed) {
        out << "  not a catalogue document: nothing read\n  1 error, 0 warnings\n";
        return;
    }
    for (const ChartSummary& chart : s.charts) {
        out << "  chart " << chart.id << " " << Quoted(chart.name) << ": ";
        if (chart.withheld) {
            out << "withheld\n";
            continue;
        }
        out << chart.paintType << ", textures";
        if (chart.textures.empty()) out << " none";
        for (const std::string& texture : chart.textures) out << ' ' << texture;
        out << ", " << chart.columns << " columns x " << chart.rows
            << " rows: " << Plural(chart.colorsPlaced, "colour", "colours") << " placed, "
            << Plural(chart.emptyCells, "empty cell", "empty cells") << ", "
            << Plural(chart.blankCells, "blank cell", "blank cells") << "; "
            << Plural(chart.variations, "variation", "variations") << '\n';
    }
    out << "  withheld for \"no\": " << Plural(s.withheldTextures, "texture", "textures") << ", "
        << Plural(s.withheldCharts, "chart", "charts") << ", "
        << Plural(s.withheldColors, "colour", "colours") << ", "
        << Plural(s.withheldGlosses, "gloss", "glosses") << ", "
        << Plural(s.withheldProducts, "product", "products") << '\n';
    out << "  " << Plural(s.elements, "variation element", "variation elements") << ": " << s.announced
        << " announced (\"Nyhet\"), " << s.withheldChart << " for a withheld chart, "
        << s.chartWithoutTextures << " for a chart without textures, " << s.withheldColor
        << " for a withheld colour (a blank cell), " << s.withheldProduct << " for a withheld product, "
        << s.withheldGloss << " for a withheld gloss, " << s.withErrors << " with errors, " << s.repeated
        << " repeated and dropped; the other " << s.kept << " times their charts' textures give "
        << Plural(s.variations, "variation", "variations") << '\n';
    out << "  " << Plural(result.Count(Severity::Error), "error", "errors") << ", "
        << Plural(result.Count(Severity::Warning), "warning", "warnings") << '\n';
}

int CheckStatus(const CheckResult& result) {
    if (!result.readable) return 3;
    if (result.Count(Severity::Error) != 0) return 2;
    return result.Count(Severity::Warning) != 0 ? 1 : 0;
}

}  // namespace tools
