#pragma once
// The contrast window "Vinra Kontrastkontroll" ("Contrast Check"): one row per pair of
// surfaces in the project (the two elements and surfaces, both LRVs, the score, passes
// or not; failing rows first), the rule popup, the selected pair's two surfaces with
// their swatches, and for a failing pair the nearest sold colours that would pass,
// each of which "Legg til paletten" puts on the colour manager's palette list.

#include <memory>
#include <string>
#include <vector>

#include "host/api/DG.hpp"
#include "src/Controllers/ContrastController.hpp"
#include "src/Controllers/IContrastView.hpp"
#include "tessel/ac/dgx/ButtonX.hpp"
#include "tessel/ac/dgx/DialogX.hpp"
#include "tessel/ac/dgx/EntryFunctions.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/LeftTextX.hpp"
#include "tessel/ac/dgx/PopUpX.hpp"
#include "tessel/ac/dgx/SingleSelListBoxX.hpp"
#include "tessel/ac/dgx/SingleSelListViewX.hpp"

namespace vinra::dialogs {

inline constexpr short contrastDialogId = 32505;

// A row of the pair list: the pair's position in the controller's list.
struct ContrastRow {
    std::size_t position = 0;
    std::shared_ptr<const PairVerdict> verdict;
    ContrastRule rule = ContrastRule::Tek17;
    friend bool operator==(const ContrastRow& a, const ContrastRow& b) {
        return a.position == b.position && a.verdict == b.verdict;
    }
};

// A surface of the selected pair, with its colour.
struct ContrastSurfaceRow {
    std::u16string text;
    double red = 0, green = 0, blue = 0;
    bool hasColour = false;
    friend bool operator==(const ContrastSurfaceRow& a, const ContrastSurfaceRow& b) { return a.text == b.text; }
};

// A suggestion's row: its position in the controller's list.
struct ContrastSuggestionRow {
    std::size_t position = 0;
    ContrastSuggestion suggestion;
    friend bool operator==(const ContrastSuggestionRow& a, const ContrastSuggestionRow& b) {
        return a.position == b.position && a.suggestion.variation == b.suggestion.variation;
    }
};

// The texts a person reads, in Norwegian: "dør «Dør» (karm og blad)", "vegg «Vegg»
// side 1", "K 0.36", "16.09 poeng", "består ikke".
std::u16string FirstSurfaceText(const PairVerdict& verdict);
std::u16string SecondSurfaceText(const PairVerdict& verdict);
std::u16string ScoreWords(ContrastRule rule, double value);
std::u16string VerdictWords(const PairVerdict& verdict);
std::u16string RuleWords(ContrastRule rule);
// "44.71", "21.59 (sRGB)" for a computed one, "–" for none.
std::u16string LrvWords(const std::shared_ptr<const SurfaceMaterial>& material);

class ContrastDialog final : public tessel::ac::dgx::DialogX<DG::ModalDialog>, public IContrastView {
public:
    enum Item : short {
        closeItem = 1,
        rulePopUpItem = 3,
        summaryItem = 4,
        pairListItem = 5,
        surfaceListItem = 7,
        suggestionListItem = 9,
        addItem = 10,
        statusItem = 12,
    };

    explicit ContrastDialog(ContrastController& controller);
    ~ContrastDialog() override;

    void SetPairs(const std::vector<PairVerdict>& pairs, ContrastRule rule) override;
    void SetSelectedPair(const PairVerdict* pair) override;
    void SetSuggestions(const std::vector<ContrastSuggestion>& suggestions) override;
    void SetStatus(const std::u16string& text) override;

private:
    void Init() override;
    // Runs a handler at the host's edge: a failure is reported, never let through.
    void AtHostEdge(const std::function<void()>& handler);

    tessel::ac::dgx::IconCache iconCache;
    ContrastController* controller;
    tessel::ac::dgx::ButtonX closeButton;
    tessel::ac::dgx::PopUpX<ContrastRule> rulePopup;
    tessel::ac::dgx::LeftTextX summary;
    tessel::ac::dgx::SingleSelListBoxX<ContrastRow, 6> pairList;
    tessel::ac::dgx::SingleSelListViewX<ContrastSurfaceRow> surfaceList;
    tessel::ac::dgx::SingleSelListViewX<ContrastSuggestionRow> suggestionList;
    tessel::ac::dgx::ButtonX addButton;
    tessel::ac::dgx::LeftTextX status;
    std::vector<std::shared_ptr<const PairVerdict>> shown;
};

}  // namespace vinra::dialogs

namespace tessel::ac::dgx {

template <>
struct EntryFunctions<vinra::ContrastRule> {
    static std::u16string Text(vinra::ContrastRule rule) { return vinra::dialogs::RuleWords(rule); }
    static std::shared_ptr<IIconOwner> Image(vinra::ContrastRule, const EntryContext&) { return nullptr; }
};

template <>
struct EntryFunctions<vinra::dialogs::ContrastRow> {
    static std::u16string TabText(const vinra::dialogs::ContrastRow& row, short tab);
};

template <>
struct EntryFunctions<vinra::dialogs::ContrastSurfaceRow> {
    static std::u16string Text(const vinra::dialogs::ContrastSurfaceRow& row) { return row.text; }
    static std::shared_ptr<IIconOwner> Image(const vinra::dialogs::ContrastSurfaceRow& row,
                                             const EntryContext& context);
};

template <>
struct EntryFunctions<vinra::dialogs::ContrastSuggestionRow> {
    static std::u16string Text(const vinra::dialogs::ContrastSuggestionRow& row);
    static std::shared_ptr<IIconOwner> Image(const vinra::dialogs::ContrastSuggestionRow& row,
                                             const EntryContext& context);
};

}  // namespace tessel::ac::dgx
