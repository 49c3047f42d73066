#pragma once
// The texts of the catalogue's record attributes: the checks every text passes
// (its length, its UTF-8) and the conversions to UTF-16 and to numbers, each
// failure naming the element and the attribute it was found in.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "tessel/importers/XmlQuery.hpp"

namespace vinra {

// The longest text a record attribute may hold, in characters: a material name
// must fit the host's 256 characters anyway, and every variation name repeats its
// colour's and product's texts.
inline constexpr std::size_t maxTextLength = 1024;

// String index of the catalogue's error list (23000), the text of an inconsistency.
std::string InconsistentText(short index);
// Throws TesselException with string index of the catalogue's error list (23000).
[[noreturn]] void ThrowInconsistent(short index);

// text, the value of a record attribute, unless it is longer than maxTextLength
// characters, which throws TesselException "Text too long in the catalogue: ".
std::string_view Checked(pugi::xml_node element, const tessel::importers::XmlQuery& query,
                         std::string_view text);
// text unless it is malformed UTF-8, which throws InvalidUtf8Exception naming the place.
std::string_view ValidUtf8(pugi::xml_node element, const tessel::importers::XmlQuery& query,
                           std::string_view text);
// Checked and ValidUtf8, then converted.
std::u16string Utf16(pugi::xml_node element, const tessel::importers::XmlQuery& query, std::string_view text);

// The record attributes the loader reads, as UTF-16 or as their UTF-8 bytes: the
// attribute the element's one pass found for query (empty when it has none), or the
// query's own result. A missing required one throws PugiXmlImportException as the
// query would, a missing optional one reads as empty.
std::u16string RequiredUtf16(pugi::xml_node element, const tessel::importers::XmlQuery& query);
inline std::string_view RequiredText(pugi::xml_attribute attribute, const tessel::importers::XmlQuery& query,
                                     const char* typeName) {
    if (!attribute) tessel::importers::ThrowNoResult(query, typeName);
    return attribute.value();
}
std::u16string RequiredUtf16(pugi::xml_node element, pugi::xml_attribute attribute,
                             const tessel::importers::XmlQuery& query);
std::u16string OptionalUtf16(pugi::xml_node element, pugi::xml_attribute attribute,
                             const tessel::importers::XmlQuery& query);
std::string RequiredNarrow(pugi::xml_node element, pugi::xml_attribute attribute,
                           const tessel::importers::XmlQuery& query);
std::string OptionalNarrow(pugi::xml_node element, pugi::xml_attribute attribute,
                           const tessel::importers::XmlQuery& query);
// A required attribute read as a value type, as ReadValue reads its query.
template <typename T>
T RequiredValue(pugi::xml_attribute attribute, const tessel::importers::XmlQuery& query) {
    using tessel::importers::XmlValue;
    return XmlValue<T>::Convert(RequiredText(attribute, query, XmlValue<T>::typeName));
}

// part of text, an attribute's value, converted as a 32-bit unsigned long is by the
// standard conversion: leading white space and a sign allowed, base 10, stopping at
// the first non-digit; a negative number wraps. No digit throws std::invalid_argument,
// a number beyond 32 bits std::out_of_range, each naming the place and the text.
std::uint32_t ToUnsigned32General(std::string_view part, pugi::xml_node element,
                                  const tessel::importers::XmlQuery& query, std::string_view text);
inline std::uint32_t ToUnsigned32(std::string_view part, pugi::xml_node element,
                                  const tessel::importers::XmlQuery& query, std::string_view text) {
    // Up to nine digits alone, as positions are, need none of the general steps.
    if (!part.empty() && part.size() <= 9) {
        std::uint32_t value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return ToUnsigned32General(part, element, query, text);
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        return value;
    }
    return ToUnsigned32General(part, element, query, text);
}

// "element NAME, attribute QUERY", for messages.
std::string Where(pugi::xml_node element, const tessel::importers::XmlQuery& query);
// The text in double quotes as a message may hold it: malformed UTF-8 becomes "?".
std::string Quoted(std::string_view text);

}  // namespace vinra
