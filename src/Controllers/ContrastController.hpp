#pragma once
// The contrast window's state: every pair of the project judged by the chosen rule
// (contrastRule, which the live check follows too), the selected pair and, for a
// failing one, the three nearest sold colours (CIEDE2000) that would pass against the
// other surface: among the variations of the first surface's product and gloss where
// any passes, else among every sold colour. A suggestion chosen goes on the colour
// manager's palette list (PaletteAdditions).

#include <memory>
#include <string>
#include <vector>

#include "src/Catalogue/NearestColors.hpp"
#include "src/Catalogue/ProductDB.hpp"
#include "src/Controllers/ContrastSuggestion.hpp"
#include "src/Controllers/IContrastView.hpp"

namespace vinra {

class ContrastController {
public:
    static constexpr std::size_t suggestionCount = 3;

    // Loads the catalogue from the add-on folder for the suggestions (without it the
    // window shows the pairs and no suggestion) and checks the project.
    explicit ContrastController(const std::string& catalogueFileName);
    ~ContrastController();
    ContrastController(const ContrastController&) = delete;
    ContrastController& operator=(const ContrastController&) = delete;

    void SetView(IContrastView* newView) { view = newView; }
    // Shows everything afresh: the pairs, the selection, the suggestions.
    void ShowAll();

    ContrastRule Rule() const { return contrastRule; }
    // Checks the project again by the rule and selects the first pair.
    void SelectRule(ContrastRule rule);
    // Selects the pair at that position (from 0) of Pairs(); out of range selects none.
    void SelectPair(std::size_t position);
    // Puts the suggestion at that position on the colour manager's palette list.
    void AddSuggestion(std::size_t position);

    const std::vector<PairVerdict>& Pairs() const { return pairs; }
    const PairVerdict* SelectedPair() const;
    const std::vector<ContrastSuggestion>& Suggestions() const { return suggestions; }
    // The suggestions for a pair: none for one that passes or was not checked.
    std::vector<ContrastSuggestion> SuggestionsFor(const PairVerdict& pair) const;

private:
    void Recheck();
    void Suggest();

    std::shared_ptr<const ProductDB> catalogue;
    std::unique_ptr<NearestColors> nearest;
    std::vector<PairVerdict> pairs;
    std::size_t selected = 0;
    std::vector<ContrastSuggestion> suggestions;
    IContrastView* view = nullptr;
};

}  // namespace vinra
