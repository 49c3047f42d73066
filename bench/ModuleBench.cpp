// The add-on file as the host uses it: a whole load and unload (dlopen, the entry
// points, FreeData, dlclose), and the "Colour Palette" command through the module
// with the shipped catalogue (reading it and scanning the project, under the guard).

#include <benchmark/benchmark.h>

#include "host/sim/AddOnLoader.hpp"
#include "host/sim/Host.hpp"

namespace {

const std::string& InstalledAddOnFile() {
    static const std::string file = host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder());
    return file;
}

void BM_LoadAndUnloadAddOn(benchmark::State& state) {
    host::sim::Host host;
    for (auto _ : state) {
        host::sim::AddOnLoader addOn(host, InstalledAddOnFile());
        benchmark::DoNotOptimize(addOn.Loaded());
    }
}
BENCHMARK(BM_LoadAndUnloadAddOn)->Unit(benchmark::kMillisecond);

void BM_ColourPaletteCommand(benchmark::State& state) {
    host::sim::Host host;
    host::sim::AddOnLoader addOn(host, InstalledAddOnFile());
    for (auto _ : state) {
        if (host.Interface().RunMenuCommand("Colour Palette") != NoError)
            state.SkipWithError("the command failed");
        state.PauseTiming();
        host.ClearSessionReport();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColourPaletteCommand)->Unit(benchmark::kMillisecond);

}  // namespace
