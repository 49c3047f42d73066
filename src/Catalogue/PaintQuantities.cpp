#include "src/Catalogue/PaintQuantities.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vinra {

namespace {

// The whole text as a plain decimal number: digits with at most one point, no sign,
// no exponent, no space; from_chars alone would take "1e3" and "inf".
std::optional<double> PlainDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool point = false, digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ParseSpread(std::string_view text) {
    const std::optional<double> value = PlainDecimal(text);
    if (!value || *value <= 0 || *value > maxSpread) return std::nullopt;
    return value;
}

std::optional<unsigned> ParseCoats(std::string_view text) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + static_cast<int>(maxCoats)) return std::nullopt;
    return static_cast<unsigned>(text[0] - '0');
}

std::optional<std::vector<double>> ParsePacks(std::string_view text) {
    // Split at spaces only: the tokenizer of attribute lists also splits at the point.
    std::vector<double> packs;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::optional<double> value = PlainDecimal(text.substr(at, end - at));
        if (!value || *value <= 0 || *value > maxPack) return std::nullopt;
        packs.push_back(*value);
        at = end;
    }
    if (packs.empty()) return std::nullopt;
    return packs;
}

}  // namespace vinra
