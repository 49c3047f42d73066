#include "tessel/importers/XmlQuery.hpp"

#include <locale>
#include <new>
#include <sstream>
#include <unordered_map>

#include "tessel/FileNotFoundException.hpp"
#include "tessel/Files.hpp"
#include "tessel/TextConversion.hpp"

namespace tessel::importers {

namespace {

// A query that is one attribute step with a plain name ("@id", "@std.nr") selects
// exactly the node's first attribute of that name, so it needs no XPath engine.
bool IsPlainAttributeStep(std::string_view query) {
    if (query.size() < 2 || query[0] != '@') return false;
    auto nameStart = [](unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; };
    auto nameChar = [&](unsigned char c) { return nameStart(c) || std::isdigit(c) || c == '.' || c == '-'; };
    if (!nameStart(static_cast<unsigned char>(query[1]))) return false;
    for (std::size_t i = 2; i < query.size(); ++i)
        if (!nameChar(static_cast<unsigned char>(query[i]))) return false;
    return true;
}

const pugi::xpath_query* CompiledQuery(const std::string& query) {
    // Queries are a fixed, small set of texts; each is compiled at its first use and
    // kept for the life of the process.
    static std::unordered_map<std::string, std::unique_ptr<pugi::xpath_query>> cache;
    auto& slot = cache[query];
    if (!slot) slot = std::make_unique<pugi::xpath_query>(query.c_str());
    return slot.get();
}

// A read-only stream buffer over text that is not copied.
class ViewBuffer : public std::streambuf {
public:
    void View(std::string_view text) {
        char* begin = const_cast<char*>(text.data());  // never written: the buffer has no put area
        setg(begin, begin, begin + text.size());
    }
};

template <typename T>
T Extract(std::string_view text) {
    // One classic-locale stream, reused: making and imbuing a stream per value would
    // cost more than the extraction. Not one per thread: the add-on runs on the host's
    // user-interface thread only, and an object of thread storage would tie the add-on
    // file to that thread, so that the host could no longer unload it.
    struct Reader {
        Reader() : stream(&buffer) {
            stream.imbue(std::locale::classic());
            // A failure inside the extraction (memory running out) leaves as itself
            // instead of reading as 0.
            stream.exceptions(std::ios::badbit);
        }
        ViewBuffer buffer;
        std::istream stream;
    };
    static Reader reader;
    reader.buffer.View(text);
    reader.stream.clear();
    T value{};
    reader.stream >> value;
    return value;
}

}  // namespace

XmlRoot OpenXmlRoot(const std::string& path) {
    // A folder would open as a file on this platform, and a FIFO would wait for a writer.
    if (!IsRegularFile(path)) throw FileNotFoundException(path);
    std::ifstream in = OpenInputFile(path, std::ios::binary);
    if (!in.is_open()) throw FileNotFoundException(path);
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result parsed = document->load(in, pugi::parse_default, pugi::encoding_auto);
    if (parsed.status == pugi::status_out_of_memory) throw std::bad_alloc();
    if (parsed.status != pugi::status_ok)
        throw PugiXmlImportException(std::string(parsed.description()) + " at byte offset " +
                                     std::to_string(parsed.offset));
    static const XmlQuery rootQuery("Root");
    pugi::xml_node root = rootQuery.Select(*document).node();
    if (!root) throw TesselException("Xml object Root not found in " + path);
    return {std::move(document), root};
}

XmlQuery::XmlQuery(const char* query) : text(query), plainAttribute(IsPlainAttributeStep(text)) {
    if (!plainAttribute) compiled = CompiledQuery(text);
}

pugi::xpath_node XmlQuery::Select(pugi::xml_node node) const {
    if (!plainAttribute) return node.select_node(*compiled);
    if (node.type() != pugi::node_element) return {};
    pugi::xml_attribute attribute = node.attribute(text.c_str() + 1);
    return attribute ? pugi::xpath_node(attribute, node) : pugi::xpath_node();
}

pugi::xpath_node SelectNode(pugi::xml_node node, const XmlQuery& query) { return query.Select(node); }

pugi::xpath_node SelectRequired(pugi::xml_node node, const XmlQuery& query, const char* typeName) {
    pugi::xpath_node result = query.Select(node);
    if (!result) ThrowNoResult(query, typeName);
    return result;
}

void ThrowNoResult(const XmlQuery& query, const char* typeName) {
    throw PugiXmlImportException(std::string("No  result for query: ") + query.Text() + "(looking for " +
                                 typeName + ")");
}

std::string_view NodeText(const pugi::xpath_node& result) {
    if (pugi::xml_attribute attribute = result.attribute()) return attribute.value();
    if (pugi::xml_node node = result.node()) return node.child_value();
    throw PugiXmlImportException("Empty node! Maybe empty query result?");
}

std::u16string XmlValue<std::u16string>::Convert(std::string_view text) { return ToUtf16(text); }

std::uint16_t XmlValue<std::uint16_t>::Convert(std::string_view text) { return Extract<std::uint16_t>(text); }

double XmlValue<double>::Convert(std::string_view text) { return Extract<double>(text); }

std::string ReadPosition(pugi::xml_node node) {
    static const XmlQuery position("@pos");
    return ReadValue<std::string>(node, position);
}

}  // namespace tessel::importers
