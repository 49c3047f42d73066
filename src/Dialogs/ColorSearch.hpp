#pragma once
// The colour manager's search: a typed text matches a colour when its case-folded,
// normalised form is found in the colour's number, name or NCS code, whatever the
// display mode shows, so "ØRKEN" finds "ørken" and a decomposed "é" a composed one.

#include <string>
#include <string_view>
#include <unordered_map>

#include "src/Catalogue/ColorChart.hpp"

namespace vinra::dialogs {

class ColorSearch {
public:
    // The text case-folded and normalised (Unicode NFKC_Casefold).
    static std::u16string Fold(std::u16string_view text);
    // Frees what the folding keeps for later use. The add-on calls it as it is
    // unloaded: ICU goes with it, and what it kept would be lost, not freed.
    static void ReleaseFolding();

    // Whether the colour's number, name or NCS code holds the folded query; every
    // colour matches an empty query. Each colour's folded texts are made once.
    bool Matches(const Color& color, const std::u16string& foldedQuery);
    // Whether a colour of the chart matches.
    bool ChartMatches(const ColorChart& chart, const std::u16string& foldedQuery);

private:
    std::unordered_map<const Color*, std::u16string> folded;
};

}  // namespace vinra::dialogs
