// The colour manager's grid work and its palette list. One wheel paging step (the
// refill of the rows the grid shows of the window of columnsPerPage columns of every
// row) on a chart of 50 rows whose first row holds 20 colours and on one whose first
// row holds 2 000, with every swatch cached; the step costs the rows shown, not the
// chart. And one search keystroke on the 2 000-column chart, which scans every colour
// of it; and one keystroke that completes a colour on the shipped catalogue. The grid
// benchmarks report the image library's work per step, which must stay 0 with the
// icons cached. And one add to a palette list of 10 and of 5 000 entries: the add
// appends its row, so it costs the same.

#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <memory>
#include <string>

#include "bench/GeneratedColorManager.hpp"
#include "host/sim/Host.hpp"
#include "host/sim/ImageLibrary.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Dialogs/ColorManagerDialog.hpp"
#include "src/Dialogs/DialogFlags.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tools/catalogue-gen/CatalogueGenerator.hpp"

namespace {

using host::sim::UserAction;

constexpr unsigned long chartRows = 50;
// Swatches repeat with 64 colours, so a few steps fill the icon cache for good.
constexpr int distinctColours = 64;

// A chart of rows x columns colours "<number> Farge <number>", every cell filled.
std::shared_ptr<vinra::ColorChart> MakeChart(const vinra::ProductDB& catalogue, unsigned long columns) {
    auto chart = std::make_shared<vinra::ColorChart>();
    chart->SetId(u"BENCH");
    chart->SetName(u"Benk");
    chart->paintType = vinra::Paint_Type::Interior;
    chart->textures.insert(catalogue.FindTexture(u"no"));
    for (unsigned long row = 1; row <= chartRows; ++row)
        for (unsigned long column = 1; column <= columns; ++column) {
            auto color = std::make_shared<vinra::Color>();
            const std::string number = std::to_string(row * 100000 + column);
            const std::u16string id(number.begin(), number.end());
            color->SetId(id);
            color->SetName(u"Farge " + id);
            color->ncs = u"S " + id;
            const int shade = static_cast<int>((row + column) % distinctColours);
            color->red = (shade % 4) / 3.0;
            color->green = (shade / 4 % 4) / 3.0;
            color->blue = (shade / 16) / 3.0;
            color->icon = vinra::colorIconPrototype;
            chart->PlaceColor(color, row, column);
        }
    return chart;
}

// The colour manager open on the installed add-on with the chart listed in the chart
// popup and chosen through the controller, as a choice in the popup chooses it.
struct ColorManagerSession {
    explicit ColorManagerSession(unsigned long columns) {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        host.SetOwnLocation(host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder()));
        vinra::LoadNameSeparator();
        vinra::textureLibraryLoaded = false;
        controller = std::make_unique<vinra::ColorManagerController>("vinra_product_db.xml");
        dialog = std::make_unique<vinra::dialogs::ColorManagerDialog>(*controller);
        chart = MakeChart(controller->Catalogue(), columns);
        dialog->SetColorCharts({chart});
        controller->SelectColorChart(chart, true, true);
        // Fills the icon cache with every swatch the chart shows.
        Do({UserAction::Wheel(11, {{0, 1}})}, distinctColours + 1);
    }
    ~ColorManagerSession() {
        dialog.reset();
        controller.reset();
        vinra::textureLibraryLoaded = false;
        vinra::nameSeparator.clear();
    }

    // Does the actions count times in one run of the modal loop.
    void Do(const std::vector<UserAction>& actions, int count = 1) {
        for (int i = 0; i < count; ++i)
            for (const UserAction& action : actions) user.Queue(action);
        user.Queue(UserAction::Close());
        dialog->Panel().Invoke();
    }

    host::sim::Host host;
    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
    std::unique_ptr<vinra::ColorManagerController> controller;
    std::unique_ptr<vinra::dialogs::ColorManagerDialog> dialog;
    std::shared_ptr<vinra::ColorChart> chart;
};

void ReportImageWork(benchmark::State& state, const host::sim::ImageCounters& before) {
    const host::sim::ImageCounters& after = host::sim::ImageLibrary::Counters();
    state.counters["images made"] = benchmark::Counter(
        static_cast<double>(after.imagesMade - before.imagesMade), benchmark::Counter::kAvgIterations);
    state.counters["decodes"] = benchmark::Counter(static_cast<double>(after.decodes - before.decodes),
                                                   benchmark::Counter::kAvgIterations);
}

// One wheel gesture forward over the grid.
void BM_WheelStep(benchmark::State& state) {
    ColorManagerSession session(static_cast<unsigned long>(state.range(0)));
    const host::sim::ImageCounters before = host::sim::ImageLibrary::Counters();
    for (auto _ : state) session.Do({UserAction::Wheel(11, {{0, 1}})});
    ReportImageWork(state, before);
    // The cells the grid appended at the step, the rows it shows.
    state.counters["cells"] = static_cast<double>(session.dialog->Panel().State().items[10].rows.size());
}

// One keystroke in the search field: alternately a text found only in the chart's
// last cell and one found nowhere, so each scans the whole chart.
void BM_SearchKeystroke(benchmark::State& state) {
    ColorManagerSession session(static_cast<unsigned long>(state.range(0)));
    const std::string last = std::to_string(chartRows * 100000 + static_cast<unsigned long>(state.range(0)));
    const std::u16string found = u"farge " + std::u16string(last.begin(), last.end());
    const host::sim::ImageCounters before = host::sim::ImageLibrary::Counters();
    bool toggle = false;
    for (auto _ : state) {
        session.Do({UserAction::Type(10, toggle ? found : found + u"x")});
        toggle = !toggle;
    }
    ReportImageWork(state, before);
}

// One keystroke that completes a colour in the search field, on the shipped catalogue:
// alternately two colours whose nearest sold colours lie in different charts, so each
// keystroke chooses a chart, pages its grid and selects a colour with its glosses and
// products. The CIELAB of the catalogue is made before the first timed keystroke.
void BM_ColourKeystroke(benchmark::State& state) {
    ColorManagerSession session(20);
    // The catalogue's interior charts in the chart popup instead of the benchmark's chart.
    session.controller->SelectPaintType(vinra::Paint_Type::Interior, true);
    const std::u16string colours[] = {u"#B5533A", u"#7FA05A"};
    session.Do({UserAction::Type(10, colours[1])});
    std::size_t i = 0;
    for (auto _ : state) session.Do({UserAction::Type(10, colours[i++ % 2])});
}

// The colour manager open on a generated catalogue of one chart of 2 400 colours, each
// in all ten of its glosses and products, in a scratch add-on folder, with the palette
// list filled to entries variations. The grid's first page offers the colours of the
// first six columns of the chart's rows of 24, a quarter of them, 6 000 variations:
// the others cannot be added without paging the grid to them, so they are passed over.
struct PaletteSession : bench::GeneratedColorManager {
    explicit PaletteSession(std::size_t entries) : GeneratedColorManager({2400, 1, 5, 2, 1, 24000}) {
        for (const auto& variation : controller->Catalogue().Variations()) {
            Choose(*variation);
            if (!controller->CanAdd()) continue;
            if (controller->palette.size() == entries) {
                next = variation;  // the next add's, chosen but not added
                break;
            }
            controller->AddToPalette();
        }
    }
    void Choose(const vinra::ProductVariation& variation) {
        if (controller->colorChart != variation.colorChart)
            controller->SelectColorChart(variation.colorChart);
        if (controller->texture != variation.texture) controller->SelectTexture(variation.texture);
        controller->SelectColor(variation.color);
        controller->SelectGloss(variation.gloss);
        controller->SelectProduct(variation.product);
    }

    std::shared_ptr<vinra::ProductVariation> next;
};

// One add of a chosen variation to the palette list (as the add button does it), the
// list holding entries before; it is taken off again outside the timing.
void BM_AddToPalette(benchmark::State& state) {
    PaletteSession session(static_cast<std::size_t>(state.range(0)));
    if (!session.next || session.controller->palette.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the catalogue holds too few variations");
        return;
    }
    for (auto _ : state) {
        session.controller->AddToPalette();
        state.PauseTiming();
        if (session.controller->palette.size() != static_cast<std::size_t>(state.range(0)) + 1) {
            state.SkipWithError("the add did not add");
            break;
        }
        session.controller->RemoveFromPalette(session.controller->palette.back());
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_WheelStep)->Name("ColorManager/wheel step")->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchKeystroke)
    ->Name("ColorManager/search keystroke")
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourKeystroke)->Name("ColorManager/colour keystroke")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddToPalette)
    ->Name("ColorManager/add to palette")
    ->Arg(10)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
