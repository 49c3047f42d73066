/*
 * Turns typed text into an RGB colour or a normalized NCS code. ColorText::Parse tries ParseHex,
 * then ParseTriple, then NormalizedNcs, and the first that accepts the whole text decides the
 * kind. The Take and Skip helpers shorten the view they are given, so parsing runs from left to
 * right and the view holds what is still unread.
 */
#include "src/Catalogue/ColorText.hpp"

#include <array>
#include <optional>

namespace vinra {

namespace {

// The no-break space counts as a space, but a line break does not.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

void SkipSpaces(std::u16string_view& text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
}

// Takes prefix (ASCII, upper case) off the front of text, ignoring case.
bool TakePrefix(std::u16string_view& text, std::string_view prefix) {
    // On a mismatch text is left as it was, so the caller can go on to try another form.
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Upper(text[i]) != static_cast<char16_t>(prefix[i])) return false;
    text.remove_prefix(prefix.size());
    return true;
}

int HexDigit(char16_t c) {
    if (IsDigit(c)) return c - u'0';
    c = Upper(c);
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

std::optional<std::array<int, 3>> ParseHex(std::u16string_view text) {
    if (text.empty() || text.front() != u'#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6) return std::nullopt;
    std::array<int, 6> digits{};
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((digits[i] = HexDigit(text[i])) < 0) return std::nullopt;
    // A short digit stands for itself twice, and d * 16 + d is d * 17: A gives 170, the same as
    // AA.
    if (text.size() == 3) return std::array<int, 3>{digits[0] * 17, digits[1] * 17, digits[2] * 17};
    return std::array<int, 3>{digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                              digits[4] * 16 + digits[5]};
}

// A whole number 0 to 255 of at most three digits.
std::optional<int> TakeComponent(std::u16string_view& text) {
    std::size_t length = 0;
    int value = 0;
    // Reads as far as a fourth digit so that 1050 is refused by its length instead of being split
    // into 105 and 0; the cap also keeps value from overflowing.
    while (length < text.size() && IsDigit(text[length]) && length < 4)
        value = value * 10 + (text[length++] - u'0');
    if (length == 0 || length > 3 || value > 255) return std::nullopt;
    text.remove_prefix(length);
    return value;
}

// Three components parted by spaces or by one comma and spaces, alone or as "rgb(...)".
std::optional<std::array<int, 3>> ParseTriple(std::u16string_view text) {
    const bool function = TakePrefix(text, "RGB");
    if (function) {
        SkipSpaces(text);
        // A single character cannot be both brackets, so past this check size() - 2 does not wrap.
        if (text.empty() || text.front() != u'(' || text.back() != u')') return std::nullopt;
        text = Trimmed(text.substr(1, text.size() - 2));
    }
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            // The size shows whether spaces were skipped, which is enough to part two numbers; a
            // second comma in a row fails later, in TakeComponent.
            const std::size_t before = text.size();
            SkipSpaces(text);
            if (!text.empty() && text.front() == u',') {
                text.remove_prefix(1);
                SkipSpaces(text);
            } else if (text.size() == before) {
                return std::nullopt;  // two numbers not parted at all
            }
        }
        const std::optional<int> value = TakeComponent(text);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    // Anything left over, such as a fourth number, refuses the text.
    return text.empty() ? std::optional(values) : std::nullopt;
}

bool IsHue(char16_t c) { return c == u'Y' || c == u'R' || c == u'B' || c == u'G'; }

// The hue that follows a hue going round the NCS circle: Y, R, B, G, then Y again.
char16_t NextHue(char16_t c) {
    switch (c) {
        case u'Y': return u'R';
        case u'R': return u'B';
        case u'B': return u'G';
        // G ends here, but so does a character that is no hue, so the caller checks IsHue first.
        default: return u'Y';
    }
}

}  // namespace

std::u16string NormalizedNcs(std::u16string_view text) {
    text = Trimmed(text);
    // Both prefixes are optional and need no space after them: "ncss1050-y90r" also gives "S
    // 1050-Y90R".
    if (TakePrefix(text, "NCS")) SkipSpaces(text);
    if (TakePrefix(text, "S")) SkipSpaces(text);
    // Blackness and chromaticness, two digits each, together at most 100.
    if (text.size() < 6) return {};
    for (std::size_t i = 0; i < 4; ++i)
        if (!IsDigit(text[i])) return {};
    const int blackness = (text[0] - u'0') * 10 + (text[1] - u'0');
    const int chromaticness = (text[2] - u'0') * 10 + (text[3] - u'0');
    // 1050 gives 10 + 50 = 60 and passes; 6050 gives 110 and is refused.
    if (blackness + chromaticness > 100 || text[4] != u'-') return {};
    const std::u16string_view nuance = text.substr(0, 5);
    // At least six characters are known to be there, so hue is not empty and front() below is
    // valid.
    std::u16string_view hue = text.substr(5);
    std::u16string result = u"S " + std::u16string(nuance);
    // A neutral grey (N), a pure hue (Y), or a hue between two neighbours (Y90R).
    const char16_t first = Upper(hue.front());
    if (hue.size() == 1 && (first == u'N' || IsHue(first))) return result + first;
    if (hue.size() != 4 || !IsHue(first) || !IsDigit(hue[1]) || !IsDigit(hue[2]) ||
        Upper(hue[3]) != NextHue(first))
        return {};
    // Y00R is refused, not rewritten as the pure hue Y.
    if (hue[1] == u'0' && hue[2] == u'0') return {};
    return result + first + hue[1] + hue[2] + Upper(hue[3]);
}

ColorText ColorText::Parse(std::u16string_view text) {
    text = Trimmed(text);
    ColorText result;
    std::optional<std::array<int, 3>> rgb = ParseHex(text);
    if (!rgb) rgb = ParseTriple(text);
    if (rgb) {
        result.kind = Kind::Rgb;
        result.red = (*rgb)[0] / 255.0;
        result.green = (*rgb)[1] / 255.0;
        result.blue = (*rgb)[2] / 255.0;
        return result;
    }
    // An NCS code needs a hyphen, which no RGB form accepts, so trying RGB first takes no code
    // away: 1050-Y90R already fails TakeComponent on its four digits.
    result.ncs = NormalizedNcs(text);
    if (!result.ncs.empty()) result.kind = Kind::Ncs;
    return result;
}

}  // namespace vinra
