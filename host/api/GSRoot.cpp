#include "host/api/GSRoot.hpp"

#include <utf8.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace GS {

namespace {

// The Windows-1252 characters of the bytes 0x80 to 0x9F; the five the code page
// leaves undefined read as the C1 control of the same number.
constexpr char16_t windows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::u16string Decode(const std::string& text, GSCharCode charCode) {
    std::u16string result;
    if (charCode == CC_WinWestern) {
        for (unsigned char c : text)
            result.push_back(c >= 0x80 && c <= 0x9F ? windows1252High[c - 0x80] : static_cast<char16_t>(c));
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
        for (char16_t u : units) {
            char byte = '?';
            if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) byte = static_cast<char>(u);
            for (int i = 0; i < 32; ++i)
                if (u >= 0x80 && windows1252High[i] == u) byte = static_cast<char>(0x80 + i);
            result.push_back(byte);
        }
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

void CHTruncate(const char* source, char* dest, Int32 destSize, GSCharCode charCode) {
    if (dest == nullptr || destSize <= 0) return;
    const std::size_t length = source ? std::strlen(source) : 0;
    std::size_t cut = std::min(length, static_cast<std::size_t>(destSize) - 1);
    // In UTF-8 a cut must not fall before a continuation byte (10xxxxxx).
    if (charCode != CC_WinWestern && cut < length)
        while (cut > 0 && (static_cast<unsigned char>(source[cut]) & 0xC0) == 0x80) --cut;
    if (cut > 0) std::memcpy(dest, source, cut);
    dest[cut] = '\0';
}
