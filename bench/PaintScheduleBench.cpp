// The paint schedule of a large project: N walls in rows of 100, joined end to end
// and standing on one slab, painted in four catalogue colours (left side, right side)
// and a material of their own (tops and ends), through the stand-in host and its 3D
// model. Each iteration reads the model's faces, works out the painted areas (less the
// contacts: every wall's foot on the slab, every joint) and the schedule. The host
// builds its 3D model before the timing starts. "per wall" stays level when the time
// is linear in the faces.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Schedule/PaintSchedule.hpp"

namespace {

API_AttributeIndex AddMaterial(host::sim::Host& host, const std::u16string& name) {
    host::sim::AttributeSlot slot;
    ZeroRecord(slot.record);
    slot.record.header.typeID = API_MaterialID;
    slot.record.header.index = static_cast<API_AttributeIndex>(host.Setup().materials.size() + 1);
    slot.record.material.shine = static_cast<std::int16_t>(slot.record.header.index);
    slot.name = GS::UniString(name);
    host.Setup().materials.push_back(slot);
    return slot.record.header.index;
}

void ScheduleOfWalls(benchmark::State& state) {
    host::sim::Host host;
    host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
    host.SetOwnLocation(host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder()));
    vinra::LoadNameSeparator();
    const std::unique_ptr<vinra::ProductDB> db = vinra::ReadCatalogue("vinra_product_db.xml");
    API_AttributeIndex paints[4];
    for (int i = 0; i < 4; ++i) paints[i] = AddMaterial(host, vinra::MaterialName(*db->Variations()[i * 10]));
    const API_AttributeIndex own = AddMaterial(host, u"Betong");

    const std::int64_t walls = state.range(0);
    const std::int64_t rows = (walls + 99) / 100;
    host::sim::StoredElement slab = host::sim::ElementSpec::Slab({-1, -1, 101, 3.0 * rows + 1}, 0, 0.25);
    slab.record.slab.surfaces[0] = {own, 1};
    host.AddElement(slab);
    for (std::int64_t w = 0; w < walls; ++w) {
        const double x = static_cast<double>(w % 100), y = 3.0 * static_cast<double>(w / 100);
        host::sim::StoredElement wall = host::sim::ElementSpec::Wall({x, y}, {x + 1, y}, 0.2, 2.7);
        wall.record.wall.surfaces[0] = {paints[w % 4], 1};
        wall.record.wall.surfaces[1] = {paints[(w + 1) % 4], 1};
        wall.record.wall.surfaces[2] = {own, 1};
        host.AddElement(wall);
    }
    vinra::ReadPaintSchedule(*db);  // the host builds its 3D model

    for (auto _ : state) {
        const vinra::PaintSchedule schedule = vinra::ReadPaintSchedule(*db);
        if (schedule.rows.size() != 4) {
            state.SkipWithError("the schedule does not hold the four paints");
            break;
        }
        benchmark::DoNotOptimize(schedule.rows.front().area);
    }
    state.counters["per wall"] = benchmark::Counter(
        static_cast<double>(walls), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    vinra::nameSeparator.clear();
}

BENCHMARK(ScheduleOfWalls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
