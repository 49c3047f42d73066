/*
 * Finds colours by plain substring search in folded text. The caller passes its query through Fold
 * first; Matches folds a colour's fields the same way on first use and keeps the result for later
 * queries. ChartMatches stops at the first hit.
 */
#include "src/Dialogs/ColorSearch.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uclean.h>
#include <unicode/unistr.h>

#include "tessel/TesselException.hpp"

namespace vinra::dialogs {

std::u16string ColorSearch::Fold(std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* folding = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) throw tessel::TesselException("The search's case folding is not available");
    // The false argument makes a read-only alias of the text, with no copy and no terminating null
    // needed.
    const icu::UnicodeString source(false, text.data(), static_cast<int32_t>(text.size()));
    const icu::UnicodeString result = folding->normalize(source, status);
    if (U_FAILURE(status)) throw tessel::TesselException("The search text could not be case-folded");
    return std::u16string(result.getBuffer(), result.getBuffer() + result.length());
}

void ColorSearch::ReleaseFolding() { u_cleanup(); }

bool ColorSearch::Matches(const Color& color, const std::u16string& foldedQuery) {
    if (foldedQuery.empty()) return true;
    // The key is the address, so a colour must neither move nor change while this object lives.
    auto found = folded.find(&color);
    if (found == folded.end()) {
        // A line break between the fields keeps a match within one of them.
        std::u16string fields(color.Id());
        // A space, so one query can run across number and name.
        fields += u' ';
        fields += color.Name();
        fields += u'\n';
        fields += color.ncs;
        found = folded.emplace(&color, Fold(fields)).first;
    }
    return found->second.find(foldedQuery) != std::u16string::npos;
}

bool ColorSearch::ChartMatches(const ColorChart& chart, const std::u16string& foldedQuery) {
    // Empty cells are skipped, so a chart without colours fails even an empty query.
    for (const ColorRow& row : chart.Rows())
        for (const auto& color : row)
            if (color && Matches(*color, foldedQuery)) return true;
    return false;
}

}  // namespace vinra::dialogs
