// vinra-sim's project files: a project of N walls read from its text and opened in a
// stand-in host (each wall made from its geometry and given its materials), and the
// same project saved to text. "per wall" is the time over N: reading builds the
// document through the library's SAX interface and finds elements by index, so it
// stays level from a hundred walls to a hundred thousand.

#include <benchmark/benchmark.h>

#include <string>

#include "host/sim/Host.hpp"
#include "tools/vinra-sim/Elements.hpp"
#include "tools/vinra-sim/ProjectFile.hpp"

namespace {

using namespace tools::session;

std::string Walls(std::int64_t n) {
    host::sim::Host host;
    Elements elements;
    for (std::int64_t i = 0; i < n; ++i)
        elements.Add(host, "wall", "V" + std::to_string(i),
                     {{"from", std::to_string(i) + ",0"},
                      {"to", std::to_string(i) + ",1"},
                      {"height", "3"},
                      {"thickness", "0.2"}});
    return ProjectToJson(host.CurrentProject(), elements);
}

void PerWall(benchmark::State& state) {
    state.counters["per wall"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
}

void BM_OpenProject(benchmark::State& state) {
    const std::string text = Walls(state.range(0));
    for (auto _ : state) {
        host::sim::Host host;
        Elements elements;
        OpenProject(host, ProjectFromJson(text, "walls.json"), elements, "walls.json");
        benchmark::DoNotOptimize(elements.List().size());
    }
    PerWall(state);
}
BENCHMARK(BM_OpenProject)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_SaveProject(benchmark::State& state) {
    const std::string text = Walls(state.range(0));
    host::sim::Host host;
    Elements elements;
    OpenProject(host, ProjectFromJson(text, "walls.json"), elements, "walls.json");
    for (auto _ : state) benchmark::DoNotOptimize(ProjectToJson(host.CurrentProject(), elements));
    PerWall(state);
}
BENCHMARK(BM_SaveProject)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
