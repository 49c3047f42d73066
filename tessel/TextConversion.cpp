#include "tessel/TextConversion.hpp"

#include <utf8.h>

#include <boost/tokenizer.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <locale>

namespace tessel {

namespace {

// Decodes text made of one-, two- and three-byte sequences into result (at most one
// unit per byte), refusing what the decoder refuses of them: a missing or stray
// continuation byte, an overlong form, a surrogate. False when the text holds any
// other sequence (four bytes, an invalid one), which is then left to the decoder.
bool DecodeBasicPlane(std::string_view text, std::u16string& result) {
    result.resize(text.size());
    char16_t* out = result.data();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    auto continuation = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    while (in != end) {
        const unsigned lead = *in;
        if (lead < 0x80) {
            *out++ = static_cast<char16_t>(lead);
            ++in;
        } else if (lead >= 0xC2 && lead <= 0xDF) {  // from 0xC2 on, never overlong
            if (end - in < 2 || !continuation(in[1])) return false;
            *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            if (end - in < 3 || !continuation(in[1]) || !continuation(in[2])) return false;
            const unsigned unit = ((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F);
            if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF)) return false;
            *out++ = static_cast<char16_t>(unit);
            in += 3;
        } else {
            return false;
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return true;
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
    // Most texts are ASCII, whose UTF-16 is each byte widened; they need no decoder.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; }))
        return std::u16string(text.begin(), text.end());
    // Most others are letters of the basic plane, decoded here at a fraction of the
    // decoder's cost per character.
    std::u16string result;
    if (DecodeBasicPlane(text, result)) return result;
    result.clear();
    result.reserve(text.size());
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(result));
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(result));
    return result;
}

std::string ToUtf8Lossy(std::u16string_view text) {
    constexpr char32_t replacement = 0xFFFD;
    std::string result;
    result.reserve(text.size());
    auto out = std::back_inserter(result);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        char32_t codePoint = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            codePoint = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            codePoint = replacement;
        out = utf8::append(codePoint, out);
    }
    return result;
}

std::string ToLower(std::string_view text) {
    const auto& ctype = std::use_facet<std::ctype<char>>(std::locale());
    std::string result(text);
    for (char& c : result) c = ctype.tolower(c);
    return result;
}

std::vector<std::string> SplitTokens(std::string_view text) {
    if (text.empty()) return {};  // most attribute lists are absent; spare the tokenizer's set-up
    // White space and punctuation as the C library classifies them in the default
    // "C" locale, where only ASCII characters are either.
    static const std::string separators = [] {
        std::string chars;
        for (int c = 1; c < 128; ++c)
            if (std::isspace(c) || std::ispunct(c)) chars.push_back(static_cast<char>(c));
        return chars;
    }();
    static const boost::char_separator<char> separator(separators.c_str());
    boost::tokenizer<boost::char_separator<char>, std::string_view::const_iterator> tokens(text, separator);
    return {tokens.begin(), tokens.end()};
}

namespace {

// The code page's characters of 0x80 to 0x9F; 0 where it has none.
constexpr char16_t windows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Best fits of U+0100 to U+017F (Latin Extended-A): the letter without its mark, and
// the code page's capital eth for the capital D with stroke. The code page's own
// letters of this block (0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F) are found above.
constexpr char latinExtendedA[] =
    "AaAaAaCcCcCcCcDd\xD0"
    "dEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKk?LlLlLlLlLlNnNnNn???OoOoOo??RrRrRrSsSsSs??"
    "TtTtTtUuUuUuUuUuUu"
    "WwYy?ZzZz??s";

// The other single best fits of the platform's table for the code page, by character.
struct BestFitRow {
    char16_t unit;
    char byte;
};
constexpr BestFitRow otherBestFits[] = {
    {0x0180, 'b'}, {0x02BA, '"'},  {0x03B2, '\xDF'}, {0x2010, '-'},
    {0x2011, '-'}, {0x2032, '\''}, {0x2212, '-'},    {0x221E, '8'},
};

char BestFit(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    for (int i = 0; i < 32; ++i)
        if (windows1252High[i] == unit) return static_cast<char>(0x80 + i);
    // The five bytes the code page leaves undefined stand for the control characters of their number.
    if (unit < 0xA0) return windows1252High[unit - 0x80] == 0 ? static_cast<char>(unit) : '?';
    if (unit >= 0x100 && unit <= 0x17F) return latinExtendedA[unit - 0x100];
    if (unit >= 0x2000 && unit <= 0x2006) return ' ';
    // The full-width forms of the ASCII characters.
    if (unit >= 0xFF01 && unit <= 0xFF5E) return static_cast<char>(unit - 0xFF01 + 0x21);
    for (const BestFitRow& row : otherBestFits)
        if (row.unit == unit) return row.byte;
    return '?';
}

// Whether the code page holds the character itself (no best fit stands in for it).
bool OwnCharacter(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return true;
    for (int i = 0; i < 32; ++i)
        if (windows1252High[i] == unit) return true;
    return unit < 0xA0 && windows1252High[unit - 0x80] == 0;
}

}  // namespace

std::u16string NotInWindows1252(std::u16string_view text) {
    std::u16string missing;
    for (char16_t unit : text)
        if (!OwnCharacter(unit) && missing.find(unit) == std::u16string::npos) missing += unit;
    return missing;
}

std::string ToWindows1252(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A character beyond the basic plane has no equivalent: one default character.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        result.push_back(unit >= 0xD800 && unit <= 0xDFFF ? '?' : BestFit(unit));
    }
    return result;
}

std::string FixedText(double value, int decimals) {
    if (value < 0 && value > -0.5 * std::pow(10.0, -decimals)) value = 0;  // no "-0.00"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace tessel
