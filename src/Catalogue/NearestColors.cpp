#include "src/Catalogue/NearestColors.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace vinra {

namespace {

// A query skips the entries whose lightness alone puts them further than the
// nearest found so far. CIEDE2000 is the root of (dL/SL)^2 plus a chroma and hue
// part x^2 + y^2 + RT x y with |RT| <= 2, which is never negative; so a difference is
// at least |dL| / SL. SL = 1 + 0.015 (Lm - 50)^2 / sqrt(20 + (Lm - 50)^2), Lm the mean
// lightness, is at most 1.7470 while both lightnesses lie in 0 to 100; the bound
// takes 1.75. The differences themselves are all the library's.
constexpr double lightnessWeightBound = 1.75;

bool InLightnessRange(double l) { return l >= 0 && l <= 100; }

}  // namespace

NearestColors::NearestColors(const ProductDB& catalogue) : catalogue(catalogue) {}

NearestColors::~NearestColors() = default;

const SrgbToLab& NearestColors::Converter() const {
    if (!converter) converter = std::make_unique<SrgbToLab>();
    return *converter;
}

CieLab NearestColors::LabOf(const Color& color) const { return LabOf(color.red, color.green, color.blue); }

CieLab NearestColors::LabOf(double red, double green, double blue) const {
    return Converter().Convert(red, green, blue);
}

const std::vector<NearestColors::Entry>& NearestColors::Entries() const { return Built().entries; }

const NearestColors::Index& NearestColors::Built() const {
    if (index) return *index;
    // The charts that place each colour, in chart order.
    std::unordered_map<const Color*, std::vector<std::shared_ptr<ColorChart>>> placed;
    for (const auto& chart : catalogue.ColorCharts())
        for (const ColorRow& row : chart->Rows())
            for (const auto& cell : row)
                if (cell) placed[cell.get()].push_back(chart);
    // The (chart, colour) pairs that variations offer; a colour's variations mostly
    // come one after another, so a repeat of the last pair is skipped at once.
    std::vector<std::pair<const ColorChart*, const Color*>> offered;
    for (const auto& variation : catalogue.Variations()) {
        const std::pair<const ColorChart*, const Color*> pair(variation->colorChart.get(),
                                                              variation->color.get());
        if (offered.empty() || offered.back() != pair) offered.push_back(pair);
    }
    std::sort(offered.begin(), offered.end());

    auto made = std::make_unique<Index>();
    std::vector<Entry>& entries = made->entries;
    for (const auto& color : catalogue.Colors()) {
        auto charts = placed.find(color.get());
        if (charts == placed.end()) continue;
        bool converted = false;
        CieLab lab;
        for (const auto& chart : charts->second) {
            if (!std::binary_search(
                    offered.begin(), offered.end(),
                    std::make_pair<const ColorChart*, const Color*>(chart.get(), color.get())))
                continue;
            if (!converted) lab = LabOf(*color), converted = true;
            entries.push_back({color, chart, lab});
        }
    }
    made->byLightness.resize(entries.size());
    std::iota(made->byLightness.begin(), made->byLightness.end(), 0u);
    std::stable_sort(made->byLightness.begin(), made->byLightness.end(),
                     [&](std::uint32_t x, std::uint32_t y) { return entries[x].lab.l < entries[y].lab.l; });
    for (std::uint32_t position : made->byLightness) {
        made->lightness.push_back(entries[position].lab.l);
        made->lightnessInRange = made->lightnessInRange && InLightnessRange(entries[position].lab.l);
    }
    index = std::move(made);
    return *index;
}

std::vector<NearestColors::Match> NearestColors::Nearest(const CieLab& target, std::size_t count,
                                                         const Filter& filter) const {
    const Index& built = Built();
    const std::vector<Entry>& entries = built.entries;
    // Entries lie in catalogue order, so their addresses break ties in that order.
    auto nearer = [](const Match& x, const Match& y) {
        return x.deltaE != y.deltaE ? x.deltaE < y.deltaE : x.entry < y.entry;
    };
    // The nearest count so far, as a heap whose top is the furthest of them.
    std::vector<Match> best;
    if (count == 0) return best;
    best.reserve(std::min(count, entries.size()) + 1);
    auto consider = [&](const Entry& entry) {
        if (filter && !filter(entry)) return;
        const Match match{&entry, DeltaE2000(target, entry.lab)};
        if (best.size() == count && !nearer(match, best.front())) return;
        best.push_back(match);
        std::push_heap(best.begin(), best.end(), nearer);
        if (best.size() > count) {
            std::pop_heap(best.begin(), best.end(), nearer);
            best.pop_back();
        }
    };

    if (!built.lightnessInRange || !InLightnessRange(target.l)) {
        for (const Entry& entry : entries) consider(entry);
    } else {
        // Outwards from the target's lightness, the nearer in lightness first, until
        // what is left is further than the furthest of the nearest count.
        const auto& lightness = built.lightness;
        std::size_t above = static_cast<std::size_t>(
            std::lower_bound(lightness.begin(), lightness.end(), target.l) - lightness.begin());
        std::size_t below = above;  // the next below is below - 1
        while (below > 0 || above < lightness.size()) {
            const double downwards = below > 0 ? target.l - lightness[below - 1] : HUGE_VAL;
            const double upwards = above < lightness.size() ? lightness[above] - target.l : HUGE_VAL;
            const bool down = downwards <= upwards;
            if (best.size() == count &&
                std::min(downwards, upwards) / lightnessWeightBound > best.front().deltaE)
                break;
            consider(entries[built.byLightness[down ? --below : above++]]);
        }
    }
    std::sort_heap(best.begin(), best.end(), nearer);
    return best;
}

}  // namespace vinra
