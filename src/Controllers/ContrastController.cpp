/*
 * Judges the project's surface pairs by the contrast rule and finds sold colours that would let a
 * failing pair pass. A new rule runs the whole chain again: pairs, selection, suggestions, then
 * the view; a new selection redoes only the suggestions. The constructor runs the chain before a
 * view can be set, so the window is filled only once ShowAll is called after SetView.
 */
#include "src/Controllers/ContrastController.hpp"

#include <map>
#include <set>
#include <utility>

#include "src/Catalogue/CatalogueCache.hpp"
#include "src/Contrast/ContrastCheck.hpp"
#include "src/Controllers/PaletteAdditions.hpp"
#include "tessel/TextConversion.hpp"

namespace vinra {

ContrastController::ContrastController(const std::string& catalogueFileName)
    : catalogue(CatalogueCache::Open(catalogueFileName)) {
    // Left null when the catalogue did not load; SuggestionsFor then has nothing to offer, while
    // the pairs are still checked.
    if (catalogue->IsLoaded()) nearest = std::make_unique<NearestColors>(*catalogue);
    Recheck();
}

ContrastController::~ContrastController() = default;

void ContrastController::Recheck() {
    pairs = CheckProject(contrastRule);
    // An old position means nothing in the new list. With no pairs, 0 is out of range and so
    // selects none.
    selected = 0;
    Suggest();
}

void ContrastController::ShowAll() {
    if (view == nullptr) return;
    view->SetPairs(pairs, contrastRule);
    view->SetSelectedPair(SelectedPair());
    view->SetSuggestions(suggestions);
    view->SetStatus(catalogue->IsLoaded() ? u"" : u"Katalogen kunne ikke leses: ingen forslag.");
}

void ContrastController::SelectRule(ContrastRule rule) {
    contrastRule = rule;
    Recheck();
    ShowAll();
}

void ContrastController::SelectPair(std::size_t position) {
    selected = position;
    Suggest();
    if (view == nullptr) return;
    view->SetSelectedPair(SelectedPair());
    view->SetSuggestions(suggestions);
    view->SetStatus(u"");
}

const PairVerdict* ContrastController::SelectedPair() const {
    return selected < pairs.size() ? &pairs[selected] : nullptr;
}

void ContrastController::Suggest() {
    const PairVerdict* pair = SelectedPair();
    suggestions = pair != nullptr ? SuggestionsFor(*pair) : std::vector<ContrastSuggestion>{};
}

std::vector<ContrastSuggestion> ContrastController::SuggestionsFor(const PairVerdict& pair) const {
    if (nearest == nullptr || !pair.checked || pair.score.passes || !pair.firstMaterial || !pair.secondMaterial)
        return {};
    const SurfaceMaterial& now = *pair.firstMaterial;
    const double against = pair.secondMaterial->lrv.value;
    const ContrastRule rule = contrastRule;
    // The variation each sold colour comes as in each chart: the first of the
    // catalogue's, or the first of the surface's product and gloss.
    std::map<std::pair<const Color*, const ColorChart*>, std::shared_ptr<ProductVariation>> any, same;
    for (const auto& v : catalogue->Variations()) {
        const auto key = std::make_pair(v->color.get(), v->colorChart.get());
        // emplace keeps the first variation met for a colour and chart, so catalogue order decides
        // which product and gloss is suggested.
        any.emplace(key, v);
        if (!now.productId.empty() && v->product->Id() == now.productId && v->gloss->Id() == now.glossId)
            same.emplace(key, v);
    }
    const CieLab target = nearest->LabOf(now.red, now.green, now.blue);
    auto find = [&](const std::map<std::pair<const Color*, const ColorChart*>, std::shared_ptr<ProductVariation>>&
                        offered) {
        std::vector<ContrastSuggestion> found;
        std::set<const Color*> colours;
        // Asks for 12 matches to show 3, since a colour sold in several charts can take one match
        // for each. If the nearest is in charts A and B, the second is dropped below and the next
        // colour moves up. Testing the score inside the filter keeps failing colours from using up
        // the 12.
        const auto matches = nearest->Nearest(target, 4 * suggestionCount, [&](const NearestColors::Entry& e) {
            return offered.count({e.color.get(), e.chart.get()}) != 0 &&
                   Score(rule, LrvOfColor(*e.color).value, against).passes;
        });
        for (const NearestColors::Match& m : matches) {
            if (found.size() == suggestionCount) break;
            if (!colours.insert(m.entry->color.get()).second) continue;  // the same colour in another chart
            const Lrv lrv = LrvOfColor(*m.entry->color);
            // The lookup finds its key: the filter let through only pairs of colour and chart that
            // offered holds.
            found.push_back({offered.at({m.entry->color.get(), m.entry->chart.get()}), m.deltaE, lrv,
                             Score(rule, lrv.value, against), rule});
        }
        return found;
    };
    // The two sets are not mixed: one passing colour in the surface's own product and gloss gives
    // a list of one, and the wider set is searched only when there is none.
    std::vector<ContrastSuggestion> found = same.empty() ? std::vector<ContrastSuggestion>{} : find(same);
    if (found.empty()) found = find(any);
    return found;
}

void ContrastController::AddSuggestion(std::size_t position) {
    if (position >= suggestions.size() || !suggestions[position].variation) return;
    const ProductVariation& v = *suggestions[position].variation;
    const std::u16string colour = std::u16string(v.color->Id()) + u" " + std::u16string(v.color->Name());
    const bool queued = QueuePaletteAddition(v);
    if (view != nullptr)
        view->SetStatus(queued ? u"Lagt til i fargepaletten: " + colour +
                                     u". Åpne «Colour Palette» og trykk «Lag materialer»."
                               : colour + u" venter allerede på fargepaletten.");
}

}  // namespace vinra
