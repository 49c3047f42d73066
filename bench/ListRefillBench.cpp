// Refilling the colour manager's colour grid (list view 11 of dialog 32501) with one
// page of 300 swatches (50 rows of 6 columns), the way the dialogs refill a list:
// with an empty icon cache, where every swatch reads and decodes its prototype and
// is drawn, and with every swatch cached, where a refill must read, decode and draw
// nothing. The warm run reports its ratio to the cold one ("cold / warm") and the
// image library's work per refill.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "host/api/DG.hpp"
#include "host/sim/Host.hpp"
#include "host/sim/ImageLibrary.hpp"
#include "src/Catalogue/Color.hpp"
#include "src/Dialogs/ColorManagerEntries.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/ListRefill.hpp"
#include "tessel/ac/dgx/SingleSelListViewX.hpp"

namespace {

// The colour grid's own entries: each colour's label and its swatch.
using Grid = tessel::ac::dgx::SingleSelListViewX<std::shared_ptr<vinra::Color>>;

constexpr int pageColours = 300;

std::vector<std::shared_ptr<vinra::Color>> Page() {
    std::vector<std::shared_ptr<vinra::Color>> page;
    for (int i = 0; i < pageColours; ++i) {
        auto color = std::make_shared<vinra::Color>();
        const std::string number = std::to_string(1000 + i);
        color->SetId(std::u16string(number.begin(), number.end()));
        color->SetName(std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u" Farge");
        color->red = (i % 10) / 9.0, color->green = (i / 10 % 10) / 9.0, color->blue = (i / 100) / 2.0;
        color->icon = vinra::colorIconPrototype;
        page.push_back(std::move(color));
    }
    return page;
}

// The stand-in host with the installed add-on's resources.
struct InstalledHost {
    InstalledHost() { host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources"); }
    host::sim::Host host;
};

// The colour manager open on the installed add-on, and one page of colours.
struct GridSession {
    InstalledHost installed;
    DG::ModalDialog dialog{1, 32501, 1};
    const std::vector<std::shared_ptr<vinra::Color>> page = Page();
    const std::string root = host::sim::InstalledAddOnFolder();
};

void Report(benchmark::State& state, const host::sim::ImageCounters& before) {
    const host::sim::ImageCounters& after = host::sim::ImageLibrary::Counters();
    const auto perRefill = [&](std::uint64_t made) {
        return benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    };
    state.counters["decodes"] = perRefill(after.decodes - before.decodes);
    state.counters["images made"] = perRefill(after.imagesMade - before.imagesMade);
    state.counters["drawings"] = perRefill(after.drawings - before.drawings);
}

void BM_ListRefillCold(benchmark::State& state) {
    GridSession session;
    const host::sim::ImageCounters before = host::sim::ImageLibrary::Counters();
    for (auto _ : state) {
        tessel::ac::dgx::IconCache cache(session.root);
        Grid grid(session.dialog, 11, &cache);
        tessel::ac::dgx::Refill(grid, session.page, true);
    }
    Report(state, before);
}

void BM_ListRefillWarm(benchmark::State& state) {
    GridSession session;
    tessel::ac::dgx::IconCache cache(session.root);
    Grid grid(session.dialog, 11, &cache);
    // The cold figure of this run, for the ratio: a few refills, each on an empty cache.
    double cold = 0;
    constexpr int coldRuns = 5;
    for (int i = 0; i < coldRuns; ++i) {
        tessel::ac::dgx::IconCache empty(session.root);
        Grid coldGrid(session.dialog, 11, &empty);
        const auto start = std::chrono::steady_clock::now();
        tessel::ac::dgx::Refill(coldGrid, session.page, true);
        cold += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / coldRuns;
    }
    tessel::ac::dgx::Refill(grid, session.page, true);  // fills the cache
    const host::sim::ImageCounters before = host::sim::ImageLibrary::Counters();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) tessel::ac::dgx::Refill(grid, session.page, true);
    const double warm =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    Report(state, before);
    state.counters["cold / warm"] = cold / warm;
}

BENCHMARK(BM_ListRefillCold)->Name("ListRefill/300 swatches/cold")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListRefillWarm)->Name("ListRefill/300 swatches/warm")->Unit(benchmark::kMicrosecond);

}  // namespace
