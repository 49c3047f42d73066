#pragma once
// A small strict layer over pugixml: open a document and its root element,
// select single nodes by XPath, and read their text as a value type. Every
// missing piece is a PugiXmlImportException that names the query and the type.

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "tessel/importers/LineIndex.hpp"
#include "tessel/importers/PugiXmlImportException.hpp"

namespace tessel::importers {

// The bytes of a file that its document is parsed from in place: they must outlive
// the document. Once the document is released the memory is free for its holder's
// own use; it is taken with operator new and given back with operator delete.
struct XmlFileText {
    struct Release {
        void operator()(char* bytes) const { ::operator delete(bytes); }
    };
    std::unique_ptr<char, Release> bytes;
    std::size_t size = 0;
};

// The most bytes an XML file may have where its reader states no limit of its own.
constexpr std::size_t defaultMaxXmlBytes = std::size_t(64) << 20;

// The document's "Root" element; the element is valid while the document lives, and
// the document while the file's text does.
struct XmlRoot {
    XmlFileText text;
    std::shared_ptr<pugi::xml_document> document;
    pugi::xml_node element;
};

// Throws FileNotFoundException when the path is not a regular file or does not open,
// std::bad_alloc when the parser runs out of memory, PugiXmlImportException when the
// file does not parse completely, TesselException when it has no "Root" element, and
// FileReadError (TooLarge) for a file of more than maxBytes, counted while it is read.
XmlRoot OpenXmlRoot(const std::string& path, std::size_t maxBytes = defaultMaxXmlBytes);

// The steps of OpenXmlRoot, for a reader that handles the outcome of the parse itself.
// The file's bytes; throws as OpenXmlRoot for a file that is missing or cannot be read.
XmlFileText ReadXmlFile(const std::string& path, std::size_t maxBytes = defaultMaxXmlBytes);
// Parses text in place with the options of OpenXmlRoot; text must outlive document.
pugi::xml_parse_result ParseXmlText(XmlFileText& text, pugi::xml_document& document);
// The text of a failed parse: what failed, at which byte offset, line and column.
std::string ParseFailureText(const pugi::xml_parse_result& result, const TextPlace& place);

// An XPath query text prepared for single-node selection. A query that is one
// attribute step with a plain name ("@id", "@std.nr") is read directly from the
// node's attributes, which selects exactly what XPath selects; any other text is
// compiled once per process. Readers keep their queries as constants.
class XmlQuery {
public:
    XmlQuery(const char* text);

    // The first result of the query on node, as XPath single-node selection gives it.
    pugi::xpath_node Select(pugi::xml_node node) const;
    const char* Text() const { return text.c_str(); }

private:
    std::string text;
    bool plainAttribute = false;
    const pugi::xpath_query* compiled = nullptr;
};

pugi::xpath_node SelectNode(pugi::xml_node node, const XmlQuery& query);

// SelectNode, failing when the query has no result.
pugi::xpath_node SelectRequired(pugi::xml_node node, const XmlQuery& query, const char* typeName);

// The failure of a required query without result.
[[noreturn]] void ThrowNoResult(const XmlQuery& query, const char* typeName);

// An attribute's value, or the text of a node's first character-data child.
// The text stays valid while the document lives.
std::string_view NodeText(const pugi::xpath_node& result);

// How a node text becomes each value type a query can be read as.
template <typename T>
struct XmlValue;

template <>
struct XmlValue<std::string> {
    static constexpr const char* typeName = "std::string";
    static std::string Convert(std::string_view text) { return std::string(text); }
};

template <>
struct XmlValue<std::u16string> {
    static constexpr const char* typeName = "std::u16string";
    static std::u16string Convert(std::string_view text);
};

// Numbers are read as a classic-locale input stream extracts them (without one) and
// not checked: text without a number gives 0, text with one gives its leading number.
template <>
struct XmlValue<std::uint16_t> {
    static constexpr const char* typeName = "unsigned short";
    static std::uint16_t Convert(std::string_view text);
};

template <>
struct XmlValue<double> {
    static constexpr const char* typeName = "double";
    static double Convert(std::string_view text);
};

template <typename T>
T ReadValue(pugi::xml_node node, const XmlQuery& query) {
    return XmlValue<T>::Convert(NodeText(SelectRequired(node, query, XmlValue<T>::typeName)));
}

// Like ReadValue, but a query without a result reads as the empty value.
template <typename T>
T ReadOptional(pugi::xml_node node, const XmlQuery& query) {
    pugi::xpath_node result = SelectNode(node, query);
    if (!result) return T{};
    return XmlValue<T>::Convert(NodeText(result));
}

}  // namespace tessel::importers
