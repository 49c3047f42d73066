/*
 * Turns the raw text of a catalogue attribute into strings and numbers, or throws an exception
 * that says where the text stood. The required and optional readers first settle what a missing
 * attribute means, then pass the value through the length check. The UTF-16 readers go on to
 * conversion, which rejects malformed UTF-8, while the narrow readers return the bytes without
 * looking at their encoding. Nothing is kept between calls.
 */
#include "src/Catalogue/CatalogueText.hpp"

#include <utf8.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/importers/InvalidUtf8Exception.hpp"

namespace vinra {

using tessel::TesselException;
using tessel::importers::NodeText;
using tessel::importers::SelectRequired;
using tessel::importers::XmlQuery;

namespace {

constexpr short errorList = 23000;

}  // namespace

std::string InconsistentText(short index) {
    return tessel::ac::interop::ResourceString(errorList, index).ToCStr(CC_UTF8);
}

[[noreturn]] void ThrowInconsistent(short index) { throw TesselException(InconsistentText(index)); }

std::string Where(pugi::xml_node element, const XmlQuery& query) {
    return std::string("element ") + element.name() + ", attribute " + query.Text();
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(quoted), '?');
    return quoted + "\"";
}

// Returns the caller's own view, so the result lives only as long as the bytes behind it.
std::string_view Checked(pugi::xml_node element, const XmlQuery& query, std::string_view text) {
    if (text.size() <= maxTextLength) return text;  // never more characters than bytes
    // Counts the bytes that are not UTF-8 continuation bytes, so 600 two-byte characters (1200
    // bytes) count as 600 and pass.
    const std::size_t characters = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    if (characters > maxTextLength)
        throw TesselException("Text too long in the catalogue: " + Where(element, query) + ", " +
                              std::to_string(characters) + " characters (at most " +
                              std::to_string(maxTextLength) + ")");
    return text;
}

std::string_view ValidUtf8(pugi::xml_node element, const XmlQuery& query, std::string_view text) {
    auto invalid = utf8::find_invalid(text.begin(), text.end());
    if (invalid != text.end())
        throw tessel::importers::InvalidUtf8Exception(
            *invalid, "Invalid UTF-8 in the catalogue: " + Where(element, query) + ", at byte " +
                          std::to_string(invalid - text.begin()) + " of the text");
    return text;
}

std::u16string Utf16(pugi::xml_node element, const XmlQuery& query, std::string_view text) {
    Checked(element, query, text);
    try {
        return tessel::ToUtf16(text);
    } catch (const utf8::exception&) {
        // Scanned a second time only to say where the text is broken.
        ValidUtf8(element, query, text);
        // Reached only if the second scan finds nothing to report; the conversion's own exception
        // then goes on.
        throw;
    }
}

std::u16string RequiredUtf16(pugi::xml_node element, const XmlQuery& query) {
    using tessel::importers::XmlValue;
    return Utf16(element, query,
                 NodeText(SelectRequired(element, query, XmlValue<std::u16string>::typeName)));
}

std::u16string RequiredUtf16(pugi::xml_node element, pugi::xml_attribute attribute, const XmlQuery& query) {
    using tessel::importers::XmlValue;
    return Utf16(element, query, RequiredText(attribute, query, XmlValue<std::u16string>::typeName));
}

std::u16string OptionalUtf16(pugi::xml_node element, pugi::xml_attribute attribute, const XmlQuery& query) {
    // A missing attribute and an empty one give the same result, so callers that must tell them
    // apart test the attribute itself.
    return attribute ? Utf16(element, query, attribute.value()) : std::u16string();
}

std::string RequiredNarrow(pugi::xml_node element, pugi::xml_attribute attribute, const XmlQuery& query) {
    using tessel::importers::XmlValue;
    // Only the length is checked here: a caller that later converts the bytes to UTF-16 has to
    // call ValidUtf8 itself, as ReadColorChart does.
    return std::string(
        Checked(element, query, RequiredText(attribute, query, XmlValue<std::string>::typeName)));
}

std::string OptionalNarrow(pugi::xml_node element, pugi::xml_attribute attribute, const XmlQuery& query) {
    return attribute ? std::string(Checked(element, query, attribute.value())) : std::string();
}

// ToUnsigned32 comes here for an empty part, one of more than nine characters, or one holding a
// non-digit. Only part is converted; text is the whole value, quoted in messages.
std::uint32_t ToUnsigned32General(std::string_view part, pugi::xml_node element, const XmlQuery& query,
                                  std::string_view text) {
    std::size_t i = 0;
    while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i]))) ++i;
    const bool negative = i < part.size() && part[i] == '-';
    if (i < part.size() && (part[i] == '-' || part[i] == '+')) ++i;
    // Marks where the digits must begin: "12abc" gives 12, while "", "-" and "abc" leave i here
    // and are refused.
    const std::size_t digits = i;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) {
        value = value * 10 + static_cast<unsigned>(part[i] - '0');
        overflow = overflow || value > std::numeric_limits<std::uint32_t>::max();
        // Resetting keeps the 64-bit value from wrapping on a long run of digits; the flag stays
        // set, so the number is still refused.
        if (overflow) value = 0;  // only the failure matters now
    }
    if (i == digits)
        throw std::invalid_argument("Invalid number in the catalogue: " + Where(element, query) + ", text " +
                                    Quoted(text));
    if (overflow)
        throw std::out_of_range("Number out of range in the catalogue: " + Where(element, query) + ", text " +
                                Quoted(text));
    const auto magnitude = static_cast<std::uint32_t>(value);
    // The range check saw the magnitude alone, so "-1" becomes 4294967295 but "-4294967296" has
    // already thrown.
    return negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
}

}  // namespace vinra
