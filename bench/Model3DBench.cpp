// The stand-in host's side of a paint click on a large element: building the 3D model
// of a curtain wall or a morph, and a memo read, element change, model read and undo
// as one click makes them. Reported per panel or face, so that sizes compare.

#include <benchmark/benchmark.h>

#include <cmath>

#include "host/api/ACAPinc.hpp"
#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"

namespace {

using host::sim::ElementSpec;

// A curtain wall of n panels (n = columns x rows, ten rows) or a flat morph of n faces.
API_Guid AddLarge(host::sim::Host& host, bool curtainWall, int n) {
    if (curtainWall)
        return host.AddElement(ElementSpec::CurtainWall({0, 0}, {n / 10.0, 0}, 0, 3, n / 10, 10));
    const int side = static_cast<int>(std::lround(std::sqrt(n)));
    return host.AddElement(ElementSpec::Morph(ElementSpec::GridMesh(side, side, 0.1)));
}

void BM_BuildModel(benchmark::State& state, bool curtainWall) {
    host::sim::Host host;
    AddLarge(host, curtainWall, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(host::sim::Model3DBuilder::Build(host.CurrentProject()));
    state.counters["per part"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ChangeClick(benchmark::State& state, bool curtainWall) {
    host::sim::Host host;
    const API_Guid guid = AddLarge(host, curtainWall, static_cast<int>(state.range(0)));
    const std::uint64_t mask =
        curtainWall ? std::uint64_t(0x3C000000) : std::uint64_t(APIMemoMask_MorphMaterialMap);
    for (auto _ : state) {
        API_Element element;
        ZeroRecord(element);
        element.header.guid = guid;
        ACAPI_GetElement(&element);
        API_ElementMemo memo;
        ZeroRecord(memo);
        ACAPI_GetElementMemo(guid, &memo, mask);
        if (curtainWall)
            memo.cWallPanels[0].surface = {1, 0};
        else
            (*memo.morphMaterialMapTable)[0] = {1, 1};
        ACAPI_CallUndoableCommand("RePaint surface",
                                  [&] { return ACAPI_ChangeElement(&element, nullptr, &memo, mask); });
        ACAPI_DisposeElementMemo(&memo);
        API_Component3D body;
        ZeroRecord(body);
        body.header = {API_BodyID, 1};
        ACAPI_GetComponent3D(&body);  // the model is built again after the change
        host.Undo();
    }
    state.counters["per part"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_BuildModel, CurtainWall, true)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildModel, Morph, false)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChangeClick, CurtainWall, true)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChangeClick, Morph, false)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
