/*
 * Puts contrast verdicts into Norwegian words and list rows, and shows them in a modal dialog that
 * works as the view of a ContrastController. Data comes in through SetPairs, SetSelectedPair,
 * SetSuggestions and SetStatus; choices of a rule, a pair or a suggestion go back to the
 * controller from the handlers that Init attaches. Rows carry their index in the vector they were
 * built from, and the handlers hand that index back, so the row order here must stay the order
 * received. The EntryFunctions at the end turn a row into its column texts or swatch when a list
 * asks for them.
 */
#include "src/Dialogs/ContrastDialog.hpp"

#include <string>

#include "src/Dialogs/ColorManagerEntries.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/ListRefill.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"

namespace vinra::dialogs {

namespace {

std::u16string Wide(const std::string& text) { return tessel::ToUtf16(text); }

// The comparison is exact and case-sensitive; a kind without a translation is shown as it came, so
// a new kind stays readable.
std::u16string KindWords(const std::string& kind) {
    if (kind == "wall") return u"vegg";
    if (kind == "slab") return u"dekke";
    if (kind == "door") return u"dør";
    if (kind == "window") return u"vindu";
    return Wide(kind);
}

std::u16string PartWords(const std::string& part) {
    if (part == "frame and leaf") return u"karm og blad";
    if (part == "frame") return u"karm";
    if (part == "leaf") return u"blad";
    return Wide(part);
}

std::u16string Named(const char* kind, const std::string& name) {
    return KindWords(kind) + u" «" + Wide(name) + u"»";
}

}  // namespace

std::u16string LrvWords(const std::shared_ptr<const SurfaceMaterial>& material) {
    if (!material) return u"–";
    return Wide(tessel::FixedText(material->lrv.value, 2)) + (material->lrv.computed ? u" (sRGB)" : u"");
}

std::u16string RuleWords(ContrastRule rule) { return Wide(RuleName(rule)); }

// A pair has one side number, and it belongs to the wall. In a WallOnSlab pair the wall comes
// first and takes it, "vegg «A» side 1", and the part is left out. In other pairs the side goes to
// the second surface, and the first names its part in brackets unless that is the empty string.
// firstPart is dereferenced, so it must not be null.
std::u16string FirstSurfaceText(const PairVerdict& v) {
    std::u16string text = Named(v.firstKind, v.firstName);
    if (v.pair.kind == ContrastPair::Kind::WallOnSlab) return text + u" side " + Wide(std::to_string(v.pair.side));
    if (*v.firstPart != '\0') text += u" (" + PartWords(v.firstPart) + u")";
    return text;
}

// Complements FirstSurfaceText: for WallOnSlab the second surface is the slab's upper face, "dekke
// «B» overside", otherwise it ends in the side number.
std::u16string SecondSurfaceText(const PairVerdict& v) {
    return Named(v.secondKind, v.secondName) +
           (v.pair.kind == ContrastPair::Kind::WallOnSlab ? u" overside" : u" side " + Wide(std::to_string(v.pair.side)));
}

std::u16string ScoreWords(ContrastRule rule, double value) {
    switch (rule) {
        case ContrastRule::Tek17: return u"K " + Wide(tessel::FixedText(value, 2));
        case ContrastRule::Bs8300: return Wide(tessel::FixedText(value, 2)) + u" poeng";
        case ContrastRule::As1428: return Wide(tessel::FixedText(value, 1)) + u" %";
    }
    // Reached only by a value that is none of the cases above; the score is then blank.
    return {};
}

// The check for an unchecked pair comes first, so its score and gloss mark are not shown. A
// checked pair with the glossy flag gets " *" after either verdict.
std::u16string VerdictWords(const PairVerdict& v) {
    if (!v.checked) return u"ikke kontrollert";
    return (v.score.passes ? u"består" : u"består ikke") + std::u16string(v.glossy ? u" *" : u"");
}

ContrastDialog::ContrastDialog(ContrastController& controller)
    : DialogX(contrastDialogId, &iconCache),
      controller(&controller),
      closeButton(Panel(), closeItem, &iconCache),
      rulePopup(Panel(), rulePopUpItem, &iconCache),
      summary(Panel(), summaryItem, &iconCache),
      pairList(Panel(), pairListItem, &iconCache),
      surfaceList(Panel(), surfaceListItem, &iconCache),
      suggestionList(Panel(), suggestionListItem, &iconCache),
      addButton(Panel(), addItem, &iconCache),
      status(Panel(), statusItem, &iconCache) {
    // The view is registered before Init, because Init already asks the controller to show its
    // data.
    controller.SetView(this);
    try {
        Init();
    } catch (...) {
        // When a constructor throws, the destructor does not run, so the controller must be
        // detached here or it would keep a pointer to a dead dialog.
        controller.SetView(nullptr);
        throw;
    }
}

// The controller is not owned and must outlive the dialog, since it is called here.
ContrastDialog::~ContrastDialog() { controller->SetView(nullptr); }

void ContrastDialog::Init() {
    for (ContrastRule rule : contrastRules) rulePopup.Append(rule, false);
    // Two wide columns for the surfaces, four narrow ones for the figures.
    const short width = pairList.GetItemWidth();
    // Seven borders for six columns, each column running from one border to the next. Fractions
    // are cut off: a width of 333 gives 0, 99, 193, 226, 259, 293, 333. The last border is the
    // width itself, so the columns fill the list exactly.
    const short stops[] = {0, static_cast<short>(width * 0.30), static_cast<short>(width * 0.58),
                           static_cast<short>(width * 0.68), static_cast<short>(width * 0.78),
                           static_cast<short>(width * 0.88), width};
    for (short tab = 1; tab <= 6; ++tab)
        pairList.SetTabFieldProperties(tab, stops[tab - 1], stops[tab], DG::DefaultJustification, DG::EndTruncate,
                                       true, true);
    // Runs before the handlers below are attached, so selections made during this first filling
    // cannot call back into the controller.
    controller->ShowAll();

    closeButton.onClick = [this] { AtHostEdge([this] { Panel().PostCloseRequest(DG::Cancel); }); };
    rulePopup.onChange = [this](ContrastRule rule) { AtHostEdge([this, rule] { controller->SelectRule(rule); }); };
    pairList.onChange = [this](const ContrastRow& row) {
        AtHostEdge([this, row] {
            // A default row has position 0 and no verdict; without this check it would select the
            // first pair.
            if (row.verdict) controller->SelectPair(row.position);
        });
    };
    addButton.onClick = [this] {
        AtHostEdge([this] {
            // The selection is read at the moment of the click. A row without a variation adds
            // nothing, even though its position 0 looks valid.
            const ContrastSuggestionRow row = suggestionList.GetSelected();
            if (row.suggestion.variation) controller->AddSuggestion(row.position);
        });
    };
    suggestionList.onChange = [this](const ContrastSuggestionRow& row) {
        AtHostEdge([this, row] {
            if (row.suggestion.variation) addButton.Enable(); else addButton.Disable();
        });
    };
}

void ContrastDialog::AtHostEdge(const std::function<void()>& handler) {
    tessel::ac::interop::RunAtHandlerEdge(handler);
}

void ContrastDialog::SetPairs(const std::vector<PairVerdict>& pairs, ContrastRule rule) {
    rulePopup.Select(rule);
    std::vector<ContrastRow> rows;
    shown.clear();
    std::size_t failing = 0, passing = 0, unchecked = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Each verdict is copied into shared ownership, so the rows do not depend on the caller's
        // vector. ContrastRow compares these pointers, so rows from two fillings differ even when
        // their verdicts read the same.
        shown.push_back(std::make_shared<const PairVerdict>(pairs[i]));
        rows.push_back({i, shown.back(), rule});
        (!pairs[i].checked ? unchecked : pairs[i].score.passes ? passing : failing)++;
    }
    tessel::ac::dgx::Refill(pairList, rows, true);
    if (!rows.empty()) pairList.Select(rows.front());
    // Each pair was counted once, unchecked before passing or failing, so the three figures add up
    // to the total: 5 pairs may read 2 failing, 2 passing and 1 unchecked.
    summary.SetText(Wide(std::to_string(pairs.size())) + u" par: " + Wide(std::to_string(failing)) +
                    u" består ikke, " + Wide(std::to_string(passing)) + u" består, " +
                    Wide(std::to_string(unchecked)) + u" ikke kontrollert (" + RuleWords(rule) + u", minst " +
                    Wide(ThresholdText(rule)) + u")");
}

// A null pair empties the list. The texts and colours are copied into the rows, so the pointer is
// needed only during the call.
void ContrastDialog::SetSelectedPair(const PairVerdict* pair) {
    std::vector<ContrastSurfaceRow> rows;
    if (pair != nullptr) {
        auto row = [](std::u16string text, const std::shared_ptr<const SurfaceMaterial>& m) {
            // Without a material the row keeps its text with "–" as LRV, and hasColour stays false
            // so that the zero colour values are not drawn as a black swatch.
            ContrastSurfaceRow r{std::move(text) + u": LRV " + LrvWords(m), 0, 0, 0, m != nullptr};
            if (m) r.red = m->red, r.green = m->green, r.blue = m->blue;
            return r;
        };
        rows.push_back(row(FirstSurfaceText(*pair), pair->firstMaterial));
        rows.push_back(row(SecondSurfaceText(*pair), pair->secondMaterial));
    }
    tessel::ac::dgx::Refill(surfaceList, rows, true);
}

void ContrastDialog::SetSuggestions(const std::vector<ContrastSuggestion>& suggestions) {
    std::vector<ContrastSuggestionRow> rows;
    for (std::size_t i = 0; i < suggestions.size(); ++i) rows.push_back({i, suggestions[i]});
    tessel::ac::dgx::Refill(suggestionList, rows, true);
    if (!rows.empty()) suggestionList.Select(rows.front());
    // Set directly here, so the button is right even while suggestionList.onChange is not yet
    // attached.
    if (rows.empty()) addButton.Disable(); else addButton.Enable();
}

void ContrastDialog::SetStatus(const std::u16string& text) { status.SetText(text); }

}  // namespace vinra::dialogs

namespace tessel::ac::dgx {

// Tabs count from 1. An unchecked pair shows "–" for its score but still shows whichever LRVs are
// known.
std::u16string EntryFunctions<vinra::dialogs::ContrastRow>::TabText(const vinra::dialogs::ContrastRow& row,
                                                                     short tab) {
    if (!row.verdict) return {};
    const vinra::PairVerdict& v = *row.verdict;
    switch (tab) {
        case 1: return vinra::dialogs::FirstSurfaceText(v);
        case 2: return vinra::dialogs::SecondSurfaceText(v);
        case 3: return vinra::dialogs::LrvWords(v.firstMaterial);
        case 4: return vinra::dialogs::LrvWords(v.secondMaterial);
        case 5: return v.checked ? vinra::dialogs::ScoreWords(row.rule, v.score.value) : u"–";
        case 6: return vinra::dialogs::VerdictWords(v);
        default: return {};
    }
}

std::shared_ptr<IIconOwner> EntryFunctions<vinra::dialogs::ContrastSurfaceRow>::Image(
    const vinra::dialogs::ContrastSurfaceRow& row, const EntryContext& context) {
    if (!row.hasColour || context.iconProvider == nullptr) return nullptr;
    const double size = vinra::dialogs::paletteListSwatchSize;
    return context.iconProvider->GetRGBRectangleIcon(vinra::dialogs::paletteSwatchPrototype,
                                                     RGBRectangleData{row.red, row.green, row.blue, size, size});
}

// A row without a variation gives an empty text; otherwise its color, product and gloss are
// dereferenced unchecked and must be set.
std::u16string EntryFunctions<vinra::dialogs::ContrastSuggestionRow>::Text(
    const vinra::dialogs::ContrastSuggestionRow& row) {
    const vinra::ContrastSuggestion& s = row.suggestion;
    if (!s.variation) return {};
    const vinra::Color& colour = *s.variation->color;
    // What decides first (the colour, its LRV and score, how far from the colour now),
    // then, on a line of its own so that the list's width keeps it whole, the variation
    // the palette list takes.
    return std::u16string(colour.Id()) + u" " + std::u16string(colour.Name()) + u" · LRV " +
           tessel::ToUtf16(vinra::LrvText(s.lrv)) + u" · " + vinra::dialogs::ScoreWords(s.rule, s.score.value) +
           u" · ΔE " + tessel::ToUtf16(tessel::FixedText(s.deltaE, 1)) + u"\n" +
           tessel::ac::dgx::NameOrId(*s.variation->product) + u" " + std::u16string(s.variation->gloss->Name());
}

// Uses the palette list's own image function, so a suggestion looks like the entry it would become
// there.
std::shared_ptr<IIconOwner> EntryFunctions<vinra::dialogs::ContrastSuggestionRow>::Image(
    const vinra::dialogs::ContrastSuggestionRow& row, const EntryContext& context) {
    return EntryFunctions<std::shared_ptr<vinra::ProductVariation>>::Image(row.suggestion.variation, context);
}

}  // namespace tessel::ac::dgx
