// The painter's counts of the elements that show each material, after paint steps:
// each step moves the painted element's share alone, never walking the project, and
// the counts then read as a fresh walk of the project would.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "src/Materials/MaterialUses.hpp"
#include "tests/src/Painting/PaintingFixture.hpp"

namespace {

using namespace vinra;
using testing_support::PaintingFixture;

// The counts as (elements, surfaces) by index, leaving out the materials that no
// element shows any more, which the kept counts still list at zero.
std::map<API_AttributeIndex, std::pair<std::size_t, std::size_t>> Shown(
    const std::map<API_AttributeIndex, MaterialUse>& uses) {
    std::map<API_AttributeIndex, std::pair<std::size_t, std::size_t>> shown;
    for (const auto& [material, use] : uses)
        if (use.elements != 0 || use.surfaces != 0) shown[material] = {use.elements, use.surfaces};
    return shown;
}

class PaintUsesTest : public PaintingFixture {
protected:
    // Two walls whose tops show "Tre", the palette's counts made as its showing makes
    // them.
    PaintUsesTest() {
        first = host.AddElement(testing_support::StraightWall());
        host::sim::StoredElement other = testing_support::StraightWall();
        other.record.wall.begC = {0, 5};
        other.record.wall.endC = {4, 5};
        second = host.AddElement(other);
        controller.Refresh();
    }

    std::pair<std::size_t, std::size_t> Uses(API_AttributeIndex material) const {
        const auto found = controller.uses.find(material);
        if (found == controller.uses.end()) return {0, 0};
        return {found->second.elements, found->second.surfaces};
    }
    void PaintWith(API_AttributeIndex material) {
        for (const auto& listed : controller.materials)
            if (listed->index == material) controller.SelectMaterial(listed);
        ASSERT_EQ(controller.currentMaterial->index, material);
    }

    API_Guid first{}, second{};
};

TEST_F(PaintUsesTest, EachStepMovesThePaintedElementsShareAndMatchesAWalk) {
    ASSERT_EQ(Uses(tre), std::make_pair(std::size_t{2}, std::size_t{2}));
    struct Step {
        const char* name;
        API_AttributeIndex material;
        bool firstWall;
        PaintMethod method;
        std::pair<std::size_t, std::size_t> hvitUses, sortUses, treUses;  // (elements, surfaces)
    };
    const Step steps[] = {
        // The front face at y = 0 of the first wall.
        {"one face", hvit, true, PaintClickedSurface, {1, 1}, {0, 0}, {2, 2}},
        {"the same face again: no step", hvit, true, PaintClickedSurface, {1, 1}, {0, 0}, {2, 2}},
        // Its top was "Tre": the first wall no longer shows it.
        {"the whole element", hvit, true, PaintWholeElement, {1, 3}, {0, 0}, {1, 1}},
        {"the whole element again: counted once", hvit, true, PaintWholeElement, {1, 3}, {0, 0}, {1, 1}},
        {"repainted in another material", sort, true, PaintWholeElement, {0, 0}, {1, 3}, {1, 1}},
        {"one face of it back", hvit, true, PaintClickedSurface, {1, 1}, {1, 2}, {1, 1}},
        {"the other wall", hvit, false, PaintWholeElement, {2, 4}, {1, 2}, {0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        PaintWith(step.material);
        PaintAt(step.firstWall ? first : second, {2, step.firstWall ? 0.0 : 5.0, 1.5}, step.method);
        EXPECT_EQ(Uses(hvit), step.hvitUses);
        EXPECT_EQ(Uses(sort), step.sortUses);
        EXPECT_EQ(Uses(tre), step.treUses);
        EXPECT_EQ(Shown(controller.uses), Shown(CountAllMaterialUses()));
    }
}

// Thirty more walls: a walk of the project would read each of them. The second click
// of a painting run (the first builds the contrast check's index of the plan) reads
// the painted element and the few beside it only.
TEST_F(PaintUsesTest, AClickReadsThePaintedElementButNeverWalksTheProject) {
    constexpr std::size_t more = 30;
    for (std::size_t i = 0; i < more; ++i) {
        host::sim::StoredElement wall = testing_support::StraightWall();
        wall.record.wall.begC = {0, 10.0 + 2.0 * static_cast<double>(i)};
        wall.record.wall.endC = {4, 10.0 + 2.0 * static_cast<double>(i)};
        host.AddElement(wall);
    }
    controller.Refresh();
    controller.SetPaintMethod(PaintWholeElement);
    host.ClickElement(second, {2, 5, 1.5});
    host.ClickElement(first, {2, 0, 1.5}, [this] {
        host.RecordCalls(true);
        host.ClearCallLog();
    });
    PaintElements(controller, Ask());
    host.RecordCalls(false);
    EXPECT_EQ(Uses(hvit), std::make_pair(std::size_t{2}, std::size_t{6}));
    EXPECT_EQ(Shown(controller.uses), Shown(CountAllMaterialUses()));
    std::size_t reads = 0;
    for (const std::string& call : host.CallLog()) {
        EXPECT_NE(call, "GetElemList");
        if (call == "GetElement") ++reads;
    }
    EXPECT_GE(reads, 3u) << "the click's own read, and the element's share before and after the step";
    EXPECT_LT(reads, more);
}

}  // namespace
