// Where the project's elements use a material, its replacement everywhere, and the
// deletion that leaves no element holding the index of a material that is gone, also
// when any host call of the deletion fails.

#include "src/Materials/MaterialUses.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/sim/ElementSpec.hpp"
#include "src/Materials/MaterialCreation.hpp"
#include "src/Materials/MaterialDeletion.hpp"
#include "src/Materials/MaterialReplacement.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"
#include "tests/support/ProjectFixture.hpp"
#include "tools/vinra-sim/Elements.hpp"

namespace {

using namespace vinra;
using host::sim::ElementSpec;
using host::sim::StoredElement;
using testing_support::PaintName;
using tools::session::Elements;
using tools::session::MaterialSlot;

const std::u16string hvit = PaintName({u"P1", u"Tno", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});
const std::u16string sort = PaintName({u"P1", u"Tno", u"1002", u"Sort", u"", u"Lum100", u"Innevegg", u"G25"});

// Material 1 "Betong", 2 the white paint, 3 the black one; a wall, a morph, a curtain
// wall and a door that use the white paint in every kind of place, the black one on one
// wall face and the door's fill, and the white one on a wall face whose override is off.
class MaterialUsesTest : public testing_support::ProjectFixture {
protected:
    static constexpr API_AttributeIndex betong = 1, white = 2, black = 3;

    MaterialUsesTest() {
        AddMaterial(u"Betong");
        AddMaterial(hvit);
        AddMaterial(sort);
        StoredElement wall = ElementSpec::Wall({0, 0}, {5, 0}, 0.2, 2.7);
        wall.record.wall.surfaces[0] = {white, 1};
        wall.record.wall.surfaces[1] = {black, 1};
        wall.record.wall.surfaces[2] = {white, 0};  // holds it, shows the wall's own
        guids.push_back(host.AddElement(wall));
        StoredElement morph = ElementSpec::Morph(ElementSpec::BoxMesh({8, 8, 0}, 1, 1, 1));
        for (auto& face : morph.morphMaterials) face = {white, 1};
        guids.push_back(host.AddElement(morph));
        StoredElement curtain = ElementSpec::CurtainWall({0, 10}, {6, 10}, 0, 3, 2, 1);
        for (auto* frames : {&curtain.frames, &curtain.boundaryFrames})
            for (API_CWFrameType& frame : *frames) {
                for (API_PartMaterial& surface : frame.surfaces) surface = {white, 0};
                frame.innerMaterial = white;
            }
        for (auto* panels : {&curtain.panels, &curtain.subPanels})
            for (API_CWPanelType& panel : *panels) panel.surface = {white, 0};
        guids.push_back(host.AddElement(curtain));
        const Int32 part = host.AddLibPart(u"Dør", {ElementSpec::Parameter("frameMaterial", APIParT_Material, betong),
                                                    ElementSpec::Parameter("fillMaterial", APIParT_Material, white)});
        guids.push_back(host.AddElement(ElementSpec::LibraryPart(
            API_DoorID, part, {3.5, 0, 0}, 0.9, 0.2, 2.1,
            {ElementSpec::Parameter("frameMaterial", APIParT_Material, white),
             ElementSpec::Parameter("fillMaterial", APIParT_Material, black)})));
    }

    const StoredElement& Stored(std::size_t i) const { return *host.Element(guids[i]); }
    // Every index the elements hold, in the places the outcome lists and the frames' cuts.
    std::vector<API_AttributeIndex> Held() const {
        std::vector<API_AttributeIndex> held;
        for (const API_Guid& guid : guids) {
            const StoredElement& element = *host.Element(guid);
            for (const MaterialSlot& slot : Elements::Materials(element)) held.push_back(slot.material);
            for (const auto* frames : {&element.frames, &element.boundaryFrames})
                for (const API_CWFrameType& frame : *frames) held.push_back(frame.innerMaterial);
        }
        return held;
    }
    std::size_t Holding(API_AttributeIndex material) const {
        const std::vector<API_AttributeIndex> held = Held();
        return static_cast<std::size_t>(std::count(held.begin(), held.end(), material));
    }
    std::size_t Frames() const { return Stored(2).frames.size() + Stored(2).boundaryFrames.size(); }
    std::size_t Panels() const { return Stored(2).panels.size() + Stored(2).subPanels.size(); }

    std::vector<API_Guid> guids;
};

TEST_F(MaterialUsesTest, CountsThePlacesThatShowAMaterial) {
    const MaterialUse white = CountMaterialUses(MaterialUsesTest::white);
    // One wall face (not the one whose override is off), six morph faces, every frame
    // surface and panel (not the frames' cuts) and the door's frame parameter.
    EXPECT_EQ(white.surfaces, 1 + 6 + 3 * Frames() + Panels() + 1);
    EXPECT_EQ(white.elements, 4u);
    const MaterialUse black = CountMaterialUses(MaterialUsesTest::black);
    EXPECT_EQ(black.surfaces, 2u);
    EXPECT_EQ(black.elements, 2u);
    EXPECT_EQ(CountMaterialUses(99).surfaces, 0u);
    EXPECT_EQ(PlacesText({1, 1}), u"1 flate i 1 element");
    EXPECT_EQ(PlacesText(black), u"2 flater i 2 elementer");
}

TEST_F(MaterialUsesTest, ReplacingEverywhereIsOneUndoStepThatAnUndoTakesBack) {
    const std::vector<API_AttributeIndex> before = Held();
    const MaterialUse changed = ReplaceEverywhere(hvit, sort);
    EXPECT_EQ(changed.surfaces, CountMaterialUses(black).surfaces - 2);
    EXPECT_EQ(Holding(white), 0u);
    // Whether each place shows it is kept: the wall face whose override is off still does not.
    EXPECT_EQ(Stored(0).record.wall.surfaces[2].overridden, 0);
    EXPECT_EQ(Stored(0).record.wall.surfaces[2].material, black);
    EXPECT_EQ(host.UndoHistory(), std::vector<std::string>{"Replace surface material"});
    ASSERT_EQ(host.SessionReport().size(), 1u);
    EXPECT_EQ(host.SessionReport()[0].text.ToU16(), u"Erstattet på " + PlacesText(changed));
    EXPECT_EQ(host.Undo(), NoError);
    EXPECT_EQ(Held(), before);

    // A material that nothing shows changes nothing and makes no undo step; one that is
    // not in the project is refused.
    host.ClearSessionReport();
    EXPECT_EQ(ReplaceEverywhere(u"Betong", sort).surfaces, 0u);
    EXPECT_TRUE(host.UndoHistory().empty());
    ASSERT_EQ(host.SessionReport().size(), 1u);
    EXPECT_EQ(host.SessionReport()[0].text.ToU16(), u"Ingenting erstattet: materialet er ikke i bruk");
    EXPECT_THROW(ReplaceEverywhere(u"Gone", sort), tessel::TesselException);
}

// The deletion run's step with a fault planned at each of its host calls in turn: the
// step either completed, and then no element holds the deleted material's index
// anywhere (the door's parameter holds its part's own value), or it left every
// element and material as it was.
TEST_F(MaterialUsesTest, ADeletionLeavesNoIndexWithoutMaterialWhateverCallFails) {
    const std::vector<API_AttributeIndex> before = Held();
    const host::sim::Project project = host.CurrentProject();
    std::size_t n = 1;
    for (;; ++n) {
        SCOPED_TRACE("host call " + std::to_string(n));
        host.Faults().Reset();
        host.Faults().FailCall(n, APIERR_GENERAL);
        const bool completed = tessel::ac::interop::RunGuarded(
            [&] { RunUndoableStep(materialsStep, [&] { DeleteRemovedMaterials({hvit}); }); });
        const bool injected = !host.Faults().Injected().empty();
        host.Faults().Reset();
        if (completed) {
            EXPECT_TRUE(host.CurrentProject().materials[white - 1].deleted);
            EXPECT_EQ(Holding(white), 0u);
            EXPECT_EQ(Holding(black), 2u);
            const std::vector<API_AddParType>& door = Stored(3).params;
            EXPECT_EQ(door[0].value, betong) << "the part's own frame material";
            EXPECT_EQ(Stored(0).record.wall.surfaces[0].overridden, 0);
            EXPECT_EQ(host.Undo(), NoError);
        }
        EXPECT_EQ(Held(), before);
        EXPECT_FALSE(host.CurrentProject().materials[white - 1].deleted);
        EXPECT_TRUE(host.UndoHistory().empty());
        host.ClearSessionReport();
        if (!injected || HasFatalFailure()) break;
    }
    EXPECT_GT(n, 5u) << "the deletion makes host calls";
}

// A material taken off with a replacement: its places hold the replacement, in the
// same step; a replacement deleted in the same run leaves them holding none.
TEST_F(MaterialUsesTest, ADeletedMaterialsPlacesTakeItsReplacement) {
    struct Case {
        const char* name;
        std::vector<std::u16string> removed;
        API_AttributeIndex whitePlacesHold;
    };
    const Case cases[] = {{"replaced", {hvit}, black}, {"replacement deleted too", {hvit, sort}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<API_AttributeIndex> before = Held();
        RunUndoableStep(materialsStep, [&] { DeleteRemovedMaterials(c.removed, {{hvit, sort}}); });
        EXPECT_EQ(Holding(white), 0u);
        EXPECT_EQ(Stored(1).morphMaterials.front().material, c.whitePlacesHold);
        EXPECT_EQ(Stored(2).frames.front().surfaces[0].material, c.whitePlacesHold);
        if (c.whitePlacesHold == 0) {
            EXPECT_EQ(Holding(black), 0u);
            EXPECT_EQ(Stored(2).frames.front().surfaces[0].fromWall, 1) << "shows the curtain wall's";
        }
        EXPECT_EQ(host.Undo(), NoError);
        EXPECT_EQ(Held(), before);
    }
}

// The black paint taken off for the white one, and the white one then taken off for
// "Betong": the places that held the black paint hold "Betong", not none, although the
// white paint's name sorts first.
TEST_F(MaterialUsesTest, AReplacementTakenOffTooHandsItsPlacesOnToItsOwn) {
    const std::vector<API_AttributeIndex> before = Held();
    RunUndoableStep(materialsStep, [&] { DeleteRemovedMaterials({sort, hvit}, {{sort, hvit}, {hvit, u"Betong"}}); });
    EXPECT_EQ(Holding(white), 0u);
    EXPECT_EQ(Holding(black), 0u);
    EXPECT_EQ(Stored(0).record.wall.surfaces[1].material, betong);
    EXPECT_EQ(Stored(0).record.wall.surfaces[1].overridden, 1);
    EXPECT_EQ(Stored(3).params[1].value, betong) << "the door's fill";
    EXPECT_EQ(Stored(1).morphMaterials.front().material, betong);
    EXPECT_EQ(host.Undo(), NoError);
    EXPECT_EQ(Held(), before);
}

}  // namespace
