// The contrast check on projects of walls in rows, each wall with a door and a window
// standing in it, every tenth wall's row on a slab: the check of one paint step (a
// wall in the middle of the project painted: its two openings on both sides and its
// slab) on 100 and 10 000 walls, and the whole project's check (the plan index read,
// every pair judged, as the "Contrast Check" window does) on 10 000 walls. Every pair
// passes, so the step writes nothing to the report and each iteration does the same.

#include <benchmark/benchmark.h>

#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"
#include "src/Contrast/ContrastCheck.hpp"
#include "src/Materials/MaterialName.hpp"

namespace {

using host::sim::ElementSpec;

struct ContrastProject {
    explicit ContrastProject(std::int64_t walls) {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        vinra::LoadNameSeparator();
        const API_AttributeIndex light = Material(u"Lum92.5"), dark = Material(u"Lum13.66");
        const int perRow = 10;
        for (std::int64_t i = 0; i < walls; ++i) {
            const double x = static_cast<double>(i % perRow) * 6, y = static_cast<double>(i / perRow) * 4;
            if (i % perRow == 0) {
                host::sim::StoredElement slab = ElementSpec::Slab({-1, y - 1, perRow * 6.0, y + 1}, 0, 0.25);
                slab.record.slab.surfaces[0] = {dark, 1};
                slab.elementID = "Dekke " + std::to_string(i / perRow);
                host.AddElement(std::move(slab));
            }
            host::sim::StoredElement wall = ElementSpec::Wall({x, y}, {x + 5, y}, 0.2, 2.7);
            wall.record.wall.surfaces[0] = wall.record.wall.surfaces[1] = {light, 1};
            wall.elementID = "Vegg " + std::to_string(i);
            const API_Guid guid = host.AddElement(std::move(wall));
            if (i == walls / 2) painted = guid;
            const std::vector<API_AddParType> parts = {
                ElementSpec::Parameter("frameMaterial", APIParT_Material, dark),
                ElementSpec::Parameter("fillMaterial", APIParT_Material, dark)};
            host::sim::StoredElement door =
                ElementSpec::OpeningInWall(API_DoorID, 1, *host.Element(guid), 1.5, 0, 0.9, 2.1, 0, parts);
            door.elementID = "Dør " + std::to_string(i);
            host.AddElement(std::move(door));
            host::sim::StoredElement window =
                ElementSpec::OpeningInWall(API_WindowID, 1, *host.Element(guid), 3.5, 0.9, 1.2, 1.2, 0, parts);
            window.elementID = "Vindu " + std::to_string(i);
            host.AddElement(std::move(window));
        }
    }
    ~ContrastProject() { vinra::nameSeparator.clear(); }

    API_AttributeIndex Material(const std::u16string& lum) {
        host::sim::AttributeSlot slot;
        ZeroRecord(slot.record);
        auto& materials = host.Setup().materials;
        slot.record.header.typeID = API_MaterialID;
        slot.record.header.index = static_cast<API_AttributeIndex>(materials.size() + 1);
        const std::u16string s = vinra::nameSeparator;
        slot.name = GS::UniString(u"Vinra" + s + u"P110" + s + u"Tno" + s + u"1035" + s + u"Mose" + s +
                                  u"S 4418-G60Y" + s + lum + s + u"Innevegg Helmatt" + s + u"G05");
        materials.push_back(slot);
        return slot.record.header.index;
    }

    host::sim::Host host;
    API_Guid painted{};
};

void BM_ContrastPaintStep(benchmark::State& state) {
    ContrastProject project(state.range(0));
    vinra::ContrastCheck check;
    check.AfterPaintStep(project.painted);  // reads the plan index of the painting run
    if (!project.host.SessionReport().empty()) state.SkipWithError("a pair does not pass");
    for (auto _ : state) check.AfterPaintStep(project.painted);
    if (!project.host.SessionReport().empty()) state.SkipWithError("the check wrote to the report");
}

void BM_ContrastWholeProject(benchmark::State& state) {
    ContrastProject project(state.range(0));
    std::size_t pairs = 0;
    for (auto _ : state) {
        const std::vector<vinra::PairVerdict> verdicts = vinra::CheckProject(vinra::ContrastRule::Tek17);
        pairs = verdicts.size();
        benchmark::DoNotOptimize(verdicts.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}

}  // namespace

BENCHMARK(BM_ContrastPaintStep)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContrastWholeProject)->Arg(10000)->Unit(benchmark::kMillisecond);
