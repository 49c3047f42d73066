// The add-on file as the host uses it: a whole load and unload (dlopen, the entry
// points, FreeData, dlclose), the "Colour Palette" command through the module with
// the shipped catalogue (reading it, scanning the project, setting up the colour
// manager, which the user closes with "Lukk", under the guard), and "Colour Painter"
// on the palette that exists already (rereading the project's paint materials,
// refilling the list and showing it).

#include <benchmark/benchmark.h>

#include <cstring>

#include "host/sim/AddOnLoader.hpp"
#include "host/sim/DialogManager.hpp"
#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"
#include "host/sim/ScriptedUser.hpp"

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

// "first": every opening reads the catalogue, as the first of a session does (a
// project event untimed before each drops the kept one); "again": every opening
// after the first takes the catalogue kept from it.
void BM_ColourPaletteCommand(benchmark::State& state, bool first) {
    host::sim::Host host;
    host::sim::AddOnLoader addOn(host, InstalledAddOnFile());
    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        if (first) host.Interface().SendProjectEvent(APINotify_NewAndReset);
        user.Queue(host::sim::UserAction::Click(2, 32501));  // "Lukk"
        state.ResumeTiming();
        if (host.Interface().RunMenuCommand("Colour Palette") != NoError || user.Pending() != 0 ||
            host.SessionReport().size() != 2 || !host.SessionReport()[0].text.IsEmpty())
            state.SkipWithError("the command failed");
        state.PauseTiming();
        host.ClearSessionReport();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_ColourPaletteCommand, first, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourPaletteCommand, again, false)->Unit(benchmark::kMillisecond);

// Lays the given number of paint materials into the project, each on the base fill.
void AddPaintMaterials(host::sim::Host& host, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        host::sim::AttributeSlot slot;
        ZeroRecord(slot.record);
        slot.record.header.typeID = API_MaterialID;
        slot.record.header.index = static_cast<API_AttributeIndex>(i + 1);
        slot.name = GS::UniString(u"Vinra\u00A0P1\u00A0Tno\u00A0" + GS::UniString(std::to_string(i)).ToU16());
        host.Setup().materials.push_back(slot);
    }
}

// A project of the given number of paint materials.
void BM_ColourPainterCommand(benchmark::State& state) {
    host::sim::Host host;
    AddPaintMaterials(host, state.range(0));
    host::sim::AddOnLoader addOn(host, InstalledAddOnFile());
    host.Interface().RunMenuCommand("Colour Painter");
    for (auto _ : state) {
        if (host.Interface().RunMenuCommand("Colour Painter") != NoError)
            state.SkipWithError("the command failed");
        state.PauseTiming();
        host.ClearSessionReport();
        state.ResumeTiming();
    }
    state.counters["materials"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ColourPainterCommand)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The host's own tool gives a wall another of the project's paint materials in a step
// while the painter palette lists them all, with their counts: the add-on's element
// observer is told of the wall, and the palette shows the two counts that moved.
void BM_HostEditWithPaletteOpen(benchmark::State& state) {
    host::sim::Host host;
    AddPaintMaterials(host, state.range(0));
    host::sim::StoredElement wall = host::sim::ElementSpec::Wall({0, 0}, {5, 0}, 0.2, 2.7);
    wall.record.wall.surfaces[0] = {1, 1};
    const API_Guid guid = host.AddElement(wall);
    host::sim::AddOnLoader addOn(host, InstalledAddOnFile());
    host.Interface().RunMenuCommand("Colour Painter");
    // The wall's front given the second material; the undo, untimed, gives it the
    // first again and keeps the history short.
    auto edit = [&] {
        host.CallUndoableCommand("Host edit", [&] {
            API_Element element = host.Element(guid)->record;
            element.wall.surfaces[0] = {2, 1};
            API_Element mask;
            std::memset(&mask, 0xFF, sizeof mask);
            return host.ChangeElement(&element, &mask, nullptr, 0);
        });
    };
    for (auto _ : state) {
        edit();
        state.PauseTiming();
        host.Undo();
        state.ResumeTiming();
    }
    edit();
    const host::sim::WindowView palette = host::sim::ViewWindow(32401);
    const auto& rows = palette.items.at(4).rows;
    if (rows.size() < 2 || rows[1].text.find(u"i bruk i 1 element") == std::u16string::npos)
        state.SkipWithError("the palette's counts did not follow the edits");
    state.counters["materials"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HostEditWithPaletteOpen)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
