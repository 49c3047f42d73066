#pragma once
// What the contrast window shows, as its controller refills it.

#include <string>
#include <vector>

#include "src/Contrast/ContrastPairs.hpp"
#include "src/Controllers/ContrastSuggestion.hpp"

namespace vinra {

class IContrastView {
public:
    virtual ~IContrastView() = default;
    // Every pair, failing first, under the rule.
    virtual void SetPairs(const std::vector<PairVerdict>& pairs, ContrastRule rule) = 0;
    // The selected pair, or none.
    virtual void SetSelectedPair(const PairVerdict* pair) = 0;
    virtual void SetSuggestions(const std::vector<ContrastSuggestion>& suggestions) = 0;
    // The line under the lists: what the last action did, or why no suggestion is shown.
    virtual void SetStatus(const std::u16string& text) = 0;
};

}  // namespace vinra
