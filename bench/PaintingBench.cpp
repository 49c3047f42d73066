// The clicked-surface paint of one part of a large element: the last panel of a
// curtain wall of N panels in a row, and the last face of a morph whose mesh is a
// grid of N faces. Each iteration is one click painted through the stand-in host and
// its 3D model; the undo of the step is not timed. "per part" is the time of a click
// over N: a linear search keeps it level from the small element to the large one.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"
#include "host/api/ACAPinc.hpp"
#include "src/Contrast/KeptPlanIndex.hpp"
#include "src/Controllers/PaletteController.hpp"
#include "src/Materials/MaterialUses.hpp"
#include "src/Painting/PaintElements.hpp"

namespace {

struct PaintSession {
    PaintSession() {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        host.SetOwnLocation(host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder()));
        // Painting refuses a material the project does not hold: the project holds the
        // one painted with, under its index and name.
        host::sim::AttributeSlot slot;
        ZeroRecord(slot.record);
        slot.record.header.typeID = API_MaterialID;
        slot.record.header.index = static_cast<API_AttributeIndex>(host.Setup().materials.size() + 1);
        slot.name = GS::UniString(u"Bench paint");
        host.Setup().materials.push_back(slot);
        auto material = std::make_shared<tessel::ac::SurfaceMaterialAttribute>();
        material->index = slot.record.header.index;
        material->name = u"Bench paint";
        controller.currentMaterial = material;
        vinra::paintingActive = true;
        // The element observer installed as the add-on installs it, so that the contrast
        // check keeps its plan index for the session, as it does in the host.
        host.Interface().SetPhase(host::sim::AddOnPhase::Running);
        // It moves the painter's counts of uses too, as the add-on's does while the
        // palette is open.
        told = &controller;
        if (ACAPI_InstallElementObserver(ElementEvent) == NoError) vinra::KeptPlanIndex::SetObserving(true);
    }
    ~PaintSession() {
        vinra::KeptPlanIndex::SetObserving(false);
        vinra::paintingActive = false;
        told = nullptr;
    }
    static GSErrCode ElementEvent(const API_NotifyElementType* event) {
        vinra::KeptPlanIndex::Note(*event);
        if (told != nullptr) told->Note(*event);
        return NoError;
    }
    static inline vinra::PaletteController* told = nullptr;

    // Clicks the element at the point once per iteration and undoes the step untimed.
    // The palette's counts of uses are made first, as its showing makes them, so that
    // each click keeps them as it does in the palette.
    void Run(benchmark::State& state, const API_Guid& element, const API_Coord3D& point, std::int64_t parts) {
        controller.CountUses();
        for (auto _ : state) {
            host.ClickElement(element, point);
            vinra::PaintElements(controller, {});  // no library part here: nothing to ask
            state.PauseTiming();
            if (host.UndoHistory().size() != 1) {
                // A skipped benchmark may not resume its timer: it ends here.
                state.SkipWithError("the click was not painted");
                break;
            }
            host.Undo();
            state.ResumeTiming();
        }
        state.counters["per part"] =
            benchmark::Counter(static_cast<double>(parts),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    host::sim::StoredElement NewElement(API_ElemTypeID type) {
        host::sim::StoredElement element;
        ZeroRecord(element.record);
        element.record.header.typeID = type;
        element.baseMaterial = 1;
        return element;
    }

    host::sim::Host host;
    vinra::PaletteController controller;
};

// N walls in a row, 2 m apart; returns the last one's GUID.
API_Guid AddWalls(PaintSession& session, std::int64_t walls) {
    API_Guid last{};
    for (std::int64_t i = 0; i < walls; ++i)
        last = session.host.AddElement(
            host::sim::ElementSpec::Wall({0, 2.0 * static_cast<double>(i)}, {5, 2.0 * static_cast<double>(i)}, 0.2, 2.7));
    return last;
}

void PaintLastCurtainWallPanel(benchmark::State& state) {
    PaintSession session;
    const std::int64_t panels = state.range(0);
    host::sim::StoredElement wall = session.NewElement(API_CurtainWallID);
    wall.record.curtainWall.endC = {static_cast<double>(panels), 0};
    wall.record.curtainWall.height = 3;
    for (std::int64_t i = 0; i < panels; ++i) {
        API_CWPanelType panel;
        ZeroRecord(panel);
        panel.surface = {0, 1};
        panel.origin = {static_cast<double>(i), 0, 0};
        panel.edgeA = {1, 0, 0};
        panel.edgeB = {0, 0.05, 0};
        panel.edgeC = {0, 0, 3};
        wall.panels.push_back(panel);
    }
    const API_Guid guid = session.host.AddElement(wall);
    session.Run(state, guid, {static_cast<double>(panels) - 0.5, 0, 1.5}, panels);
}

void PaintLastMorphFace(benchmark::State& state) {
    PaintSession session;
    const std::int64_t faces = state.range(0);
    const auto side = static_cast<Int32>(std::lround(std::sqrt(static_cast<double>(faces))));
    auto mesh = std::make_shared<Modeler::MeshBody>();
    for (Int32 y = 0; y <= side; ++y)
        for (Int32 x = 0; x <= side; ++x) mesh->AddVertex(x, y, 0);
    for (Int32 y = 0; y < side; ++y)
        for (Int32 x = 0; x < side; ++x) {
            const Int32 v = y * (side + 1) + x;
            mesh->AddPolygon({{v, v + 1, v + side + 2, v + side + 1}});
        }
    host::sim::StoredElement morph = session.NewElement(API_MorphID);
    morph.morphBody = mesh;
    const API_Guid guid = session.host.AddElement(morph);
    session.Run(state, guid, {side - 0.5, side - 0.5, 0}, static_cast<std::int64_t>(side) * side);
}

// A whole-element click on the last of N walls: the project's size, not the clicked
// element's. Each undo changes the project as a whole, so every click finds the 3D
// model emptied and builds what it is asked for; the contrast check's plan index is
// read at the first click and kept current from then on.
void PaintWallAmong(benchmark::State& state) {
    PaintSession session;
    const std::int64_t walls = state.range(0);
    const API_Guid last = AddWalls(session, walls);
    session.Run(state, last, {2.5, 2.0 * static_cast<double>(walls - 1), 1.5}, 1);
}

// The host's own tool gives the last of N walls another material in a step, while the
// painter's counts of uses are kept: the observer is told of the one wall, whose share
// alone moves. The undo of the step is not timed.
void HostEditAmong(benchmark::State& state) {
    PaintSession session;
    const std::int64_t walls = state.range(0);
    const API_Guid last = AddWalls(session, walls);
    session.controller.CountUses();
    const API_AttributeIndex paint = session.controller.currentMaterial->index;
    for (auto _ : state) {
        session.host.CallUndoableCommand("Host edit", [&] {
            API_Element element = session.host.Element(last)->record;
            element.wall.surfaces[0] = {paint, 1};
            API_Element mask;
            std::memset(&mask, 0xFF, sizeof mask);
            return session.host.ChangeElement(&element, &mask, nullptr, 0);
        });
        state.PauseTiming();
        if (session.controller.UsesOf(*session.controller.currentMaterial).elements != 1) {
            state.SkipWithError("the counts did not follow the edit");
            break;
        }
        session.host.Undo();
        state.ResumeTiming();
    }
}

BENCHMARK(HostEditAmong)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintWallAmong)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintLastCurtainWallPanel)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintLastMorphFace)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
