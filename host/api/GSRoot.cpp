#include "host/api/GSRoot.hpp"

#include <utf8.h>

#include <iterator>

namespace GS {

namespace {

std::u16string Decode(const std::string& text, GSCharCode charCode) {
    std::u16string result;
    if (charCode == CC_WinWestern) {
        // Only the Latin-1 range of Windows-1252 maps one to one; the host's
        // converter is needed for the rest, which the add-on never hands over.
        for (unsigned char c : text) result.push_back(static_cast<char16_t>(c));
        return result;
    }
    // The host never rejects a text: malformed UTF-8 becomes U+FFFD.
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(result));
    return result;
}

}  // namespace

UniString::UniString(const char* text, GSCharCode charCode) : units(Decode(text ? text : "", charCode)) {}

UniString::UniString(const std::string& text, GSCharCode charCode) : units(Decode(text, charCode)) {}

std::string UniString::ToCStr(GSCharCode charCode) const {
    std::string result;
    if (charCode == CC_WinWestern) {
        for (char16_t u : units) result.push_back(u < 0x100 ? static_cast<char>(u) : '?');
        return result;
    }
    // Unpaired surrogates cannot be written as UTF-8; they become "?".
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = U'?';
        }
        utf8::append(cp, std::back_inserter(result));
    }
    return result;
}

}  // namespace GS
