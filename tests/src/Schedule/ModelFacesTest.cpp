// Painted areas from the host's 3D model, against figures worked by hand: the faces
// that show a material, each less its holes, less where it lies against another
// element's face.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/sim/ElementSpec.hpp"
#include "src/Schedule/PaintSchedule.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using host::sim::ElementSpec;
using host::sim::StoredElement;

constexpr double pi = 3.14159265358979323846;

// A project with four plain materials A to D and the small catalogue; the areas are
// read from the schedule's list of materials that are not the maker's.
class ModelFacesTest : public testing_support::ProjectFixture {
public:
    ModelFacesTest() {
        for (const char16_t* name : {u"A", u"B", u"C", u"D"}) material[std::u16string(name)] = AddMaterial(name);
        db = vinra::ReadCatalogue("vinra_product_db.xml");
    }

    API_Guid Add(StoredElement element) { return host.AddElement(std::move(element)); }
    // An opening in the wall of that GUID: along its reference line to its middle, its sill above the wall's bottom.
    void AddOpening(API_ElemTypeID type, const API_Guid& wall, double along, double sill, double width, double height,
                    double depth = 0) {
        host.AddElement(ElementSpec::OpeningInWall(type, 1, *host.Element(wall), along, sill, width, height, depth));
    }

    API_SurfaceOverride Shows(const std::u16string& name) { return {material.at(name), 1}; }

    // A wall whose faces show A (the left side), B (the other side) and C (the rest).
    StoredElement Wall(API_Coord from, API_Coord to, double thickness = 0.2, double height = 2.7) {
        StoredElement wall = ElementSpec::Wall(from, to, thickness, height);
        wall.record.wall.surfaces[0] = Shows(u"A");
        wall.record.wall.surfaces[1] = Shows(u"B");
        wall.record.wall.surfaces[2] = Shows(u"C");
        return wall;
    }
    // A slab whose top shows D, edges and bottom none.
    StoredElement Slab(const API_Box& outline, double level = 0, double thickness = 0.25) {
        StoredElement slab = ElementSpec::Slab(outline, level, thickness);
        slab.record.slab.surfaces[0] = Shows(u"D");
        return slab;
    }

    // Area and element count per material name.
    std::map<std::string, std::pair<double, std::size_t>> Areas() {
        std::map<std::string, std::pair<double, std::size_t>> areas;
        for (const vinra::OtherMaterialRow& row : vinra::ReadPaintSchedule(*db).others)
            areas[tessel::ToUtf8(row.name)] = {row.area, row.elements};
        return areas;
    }

    std::map<std::u16string, API_AttributeIndex> material;
    std::unique_ptr<vinra::ProductDB> db;
};

struct AreaCase {
    const char* name;
    std::function<void(ModelFacesTest&)> build;
    std::map<std::string, std::pair<double, std::size_t>> areas;  // m² and elements per material
};

class ModelFacesAreaTest : public ModelFacesTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ModelFacesAreaTest, AgainstHandWorkedFigures) {
    GetParam().build(*this);
    const auto areas = Areas();
    ASSERT_EQ(areas.size(), GetParam().areas.size());
    for (const auto& [name, expected] : GetParam().areas) {
        auto found = areas.find(name);
        ASSERT_NE(found, areas.end()) << name;
        EXPECT_NEAR(found->second.first, expected.first, 1e-6) << name;
        EXPECT_EQ(found->second.second, expected.second) << name;
    }
}

// Walls 0.2 thick and 2.7 high unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    Faces, ModelFacesAreaTest,
    ::testing::Values(
        // Each side 5 x 2.7; top and bottom 5 x 0.2, the ends 0.2 x 2.7.
        AreaCase{"WallBothSides",
                 [](ModelFacesTest& t) { t.Add(t.Wall({0, 0}, {5, 0})); },
                 {{"A", {13.5, 1}}, {"B", {13.5, 1}}, {"C", {3.08, 1}}}},
        // The case: a 5 x 2.7 face with a 0.9 x 2.1 door counts 11.61 m² on either
        // side. The door's box fills the wall's thickness: the reveals lie against it.
        AreaCase{"WallWithDoor",
                 [](ModelFacesTest& t) { t.AddOpening(API_DoorID, t.Add(t.Wall({0, 0}, {5, 0})), 2.5, 0, 0.9, 2.1); },
                 {{"A", {11.61, 1}}, {"B", {11.61, 1}}, {"C", {1.0 + 4.1 * 0.2 + 1.08, 1}}}},
        // A 1.2 x 1 window 0.9 above the floor, 0.1 deep in the 0.2 wall: a hole in both
        // faces, and its four reveals painted but for the strip its frame covers.
        AreaCase{"WallWithWindow",
                 [](ModelFacesTest& t) {
                     t.AddOpening(API_WindowID, t.Add(t.Wall({0, 0}, {5, 0})), 2.5, 0.9, 1.2, 1.0, 0.1);
                 },
                 {{"A", {12.3, 1}}, {"B", {12.3, 1}}, {"C", {3.08 + (2 * 1.0 + 2 * 1.2) * (0.2 - 0.1), 1}}}},
        // A material shown on both sides of two walls counts both walls once each.
        AreaCase{"TwoWallsOneMaterial",
                 [](ModelFacesTest& t) {
                     for (double y : {0.0, 3.0}) {
                         StoredElement wall = t.Wall({0, y}, {4, y});
                         wall.record.wall.surfaces[1] = t.Shows(u"A");
                         t.Add(wall);
                     }
                 },
                 {{"A", {4 * 2.7 * 4, 2}}, {"C", {2 * (2 * 0.8 + 2 * 0.54), 2}}}},
        // Top and bottom 4 x 3 less the 1 x 1 hole; edges round the outline and the hole.
        AreaCase{"SlabWithHole",
                 [](ModelFacesTest& t) {
                     StoredElement slab = ElementSpec::SlabWithHole({0, 0, 4, 3}, {1, 1, 2, 2}, 0, 0.25);
                     slab.record.slab.surfaces[0] = t.Shows(u"A");
                     slab.record.slab.surfaces[1] = t.Shows(u"B");
                     slab.record.slab.surfaces[2] = t.Shows(u"C");
                     t.Add(slab);
                 },
                 {{"A", {11, 1}}, {"B", {(14 + 4) * 0.25, 1}}, {"C", {11, 1}}}},
        // The roof's top: 6 along its pivot line, 4 deep in plan at 30°, so 4 / cos 30° up the slope.
        AreaCase{"RoofTop",
                 [](ModelFacesTest& t) {
                     StoredElement roof = ElementSpec::Roof({0, 0}, {6, 0}, 4, pi / 6, 3, 0.2, 0);
                     roof.record.roof.surfaces[2] = t.Shows(u"A");
                     t.Add(roof);
                 },
                 {{"A", {6 * 4 / std::cos(pi / 6), 1}}}},
        // Two cells of 1.5 x 2; each panel is inset 0.026 from the frames' axes and 0.02 thick.
        AreaCase{"CurtainWallPanels",
                 [](ModelFacesTest& t) {
                     StoredElement wall = ElementSpec::CurtainWall({0, 0}, {3, 0}, 0, 2, 2, 1);
                     wall.record.curtainWall.surfaces[1] = t.Shows(u"A");
                     t.Add(wall);
                 },
                 {{"A", {2 * (2 * 1.448 * 1.948 + 2 * 0.02 * (1.448 + 1.948)), 2}}}},
        // The wall's bottom lies on the slab's top: neither is painted there.
        AreaCase{"WallOnSlab",
                 [](ModelFacesTest& t) {
                     t.Add(t.Slab({0, 0, 4, 3}));
                     t.Add(t.Wall({1, 1}, {3, 1}));
                 },
                 {{"A", {2 * 2.7, 1}}, {"B", {2 * 2.7, 1}}, {"C", {0.4 + 2 * 0.54, 1}}, {"D", {12 - 0.4, 1}}}},
        // Wall ends against each other: the joint is not painted, the far ends are.
        AreaCase{"WallsEndToEnd",
                 [](ModelFacesTest& t) {
                     t.Add(t.Wall({0, 0}, {5, 0}));
                     t.Add(t.Wall({5, 0}, {8, 0}));
                 },
                 {{"A", {8 * 2.7, 2}}, {"B", {8 * 2.7, 2}}, {"C", {2 * 8 * 0.2 + 2 * 0.54, 2}}}},
        // A wall standing on a slab that is smaller than its foot: only the part on it is
        // left out, of both.
        AreaCase{"WallPartlyOnSlab",
                 [](ModelFacesTest& t) {
                     t.Add(t.Slab({0, 0, 2, 2}));
                     t.Add(t.Wall({1, 1}, {3, 1}));
                 },
                 {{"A", {2 * 2.7, 1}}, {"B", {2 * 2.7, 1}}, {"C", {0.4 + 0.2 + 2 * 0.54, 1}}, {"D", {4 - 0.2, 1}}}},
        // Walls with a gap between their ends: no contact.
        AreaCase{"WallsApart",
                 [](ModelFacesTest& t) {
                     t.Add(t.Wall({0, 0}, {5, 0}));
                     t.Add(t.Wall({5.01, 0}, {8, 0}));
                 },
                 {{"A", {7.99 * 2.7, 2}}, {"B", {7.99 * 2.7, 2}}, {"C", {2 * 7.99 * 0.2 + 4 * 0.54, 2}}}},
        // A smaller slab on a slab: the lower one's top is painted only round it.
        AreaCase{"SlabOnSlab",
                 [](ModelFacesTest& t) {
                     t.Add(t.Slab({0, 0, 4, 3}));
                     t.Add(t.Slab({1, 1, 3, 2}, 0.25));
                 },
                 {{"D", {12, 2}}}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

}  // namespace
