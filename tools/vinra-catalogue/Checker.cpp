#include "tools/vinra-catalogue/Checker.hpp"

#include "src/Catalogue/CatalogueLoader.hpp"

#include <algorithm>

#include "tessel/FileNotFoundException.hpp"
#include "tessel/Files.hpp"

namespace tools::check {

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

namespace {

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

}  // namespace

std::string Checker::UnclosedElement(const pugi::xml_document& partial, std::size_t offset) const {
    tessel::importers::XmlFileText original;
    try {
        original = tessel::importers::ReadXmlFile(path, vinra::maxCatalogueBytes);  // the parse rewrote the text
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
        file = tessel::importers::ReadXmlFile(path, vinra::maxCatalogueBytes);
    } catch (const tessel::FileNotFoundException& e) {
        result.readable = false;
        result.readFailure = e.what();
        return result;
    } catch (const tessel::FileReadError& e) {
        // Past the limit the add-on states: it refuses the file as a whole.
        result.readable = false;
        result.readFailure = vinra::CatalogueTooLargeText(path, e.what());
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
    ReadAllRecords(root);
    for (const RecordUse& use : charts)
        chartUses.push_back({std::static_pointer_cast<vinra::ColorChart>(use.record), {}, {}, 0});
    ReadVariations(root);
    TellMissingReferences();
    CheckUses();
    Summarise();
    std::stable_sort(result.findings.begin(), result.findings.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return result;
}

}  // namespace tools::check
