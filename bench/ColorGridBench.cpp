// The colour grid on generated catalogues of one chart of 1 000 and of 100 000 colours
// (catalogue-gen's layout: 24 colours to a row, so 42 and 4 167 rows): one wheel step,
// one choice of the chart, and one search keystroke that pages the grid to its match
// on the first row. Each costs the rows the grid shows, not the chart: the 100 000
// colours should take at most three times the 1 000.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/GeneratedColorManager.hpp"
#include "host/sim/ScriptedUser.hpp"

namespace {

using host::sim::UserAction;

// Item numbers of dialog 32501.
constexpr short searchItem = 10, gridItem = 11;

// The colour manager open on a generated catalogue of colours colours in one interior
// chart, one variation each, in a scratch add-on folder; the chart is the one chosen.
struct GridSession : bench::GeneratedColorManager {
    explicit GridSession(std::size_t colours) : GeneratedColorManager({colours, 1, 1, 1, 0, colours}) {
        // Every page once, so that the icon cache holds the swatches shown.
        Do({UserAction::Wheel(gridItem, {{0, 1}})}, dialog->ColumnsPerPage() * 4);
    }

    // Does the actions count times in one run of the modal loop.
    void Do(const std::vector<UserAction>& actions, int count = 1) {
        for (int i = 0; i < count; ++i)
            for (const UserAction& action : actions) user.Queue(action);
        user.Queue(UserAction::Close());
        dialog->Panel().Invoke();
    }

    bool Loaded() const { return controller->Catalogue().IsLoaded() && controller->colorChart != nullptr; }

    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
};

void ReportChart(benchmark::State& state, const GridSession& session) {
    state.counters["rows"] = static_cast<double>(session.controller->colorChart->Rows().size());
}

// One wheel gesture forward over the grid.
void BM_GridWheelStep(benchmark::State& state) {
    GridSession session(static_cast<std::size_t>(state.range(0)));
    if (!session.Loaded()) return state.SkipWithError("the catalogue did not load");
    for (auto _ : state) session.Do({UserAction::Wheel(gridItem, {{0, 1}})});
    ReportChart(state, session);
}

// The chart chosen again, as its popup entry chooses it: the grid back at its first
// page, the first colour offered chosen with its glosses and products.
void BM_GridChartChoice(benchmark::State& state) {
    GridSession session(static_cast<std::size_t>(state.range(0)));
    if (!session.Loaded()) return state.SkipWithError("the catalogue did not load");
    const std::shared_ptr<vinra::ColorChart> chart = session.controller->colorChart;
    for (auto _ : state) session.controller->SelectColorChart(chart, true, true);
    ReportChart(state, session);
}

// One search keystroke: alternately the numbers of colours 1020 and 1021, the 21st and
// 22nd of the first row, so each pages the grid to its last page and chooses the match.
void BM_GridSearchPage(benchmark::State& state) {
    GridSession session(static_cast<std::size_t>(state.range(0)));
    if (!session.Loaded()) return state.SkipWithError("the catalogue did not load");
    const std::u16string texts[] = {u"1020", u"1021"};
    std::size_t i = 0;
    for (auto _ : state) session.Do({UserAction::Type(searchItem, texts[i++ % 2])});
    ReportChart(state, session);
}

BENCHMARK(BM_GridWheelStep)
    ->Name("ColorGrid/wheel step")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridChartChoice)
    ->Name("ColorGrid/chart choice")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridSearchPage)
    ->Name("ColorGrid/search page")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
