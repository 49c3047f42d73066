// The painter controller: its list of the project's paint materials, the current
// material and method, and the colour manager opened from the palette.

#include "src/Controllers/PaletteController.hpp"

#include <gtest/gtest.h>

#include "host/sim/ElementSpec.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "tessel/ac/interop/SyncException.hpp"
#include "tests/src/Painting/HostFault.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using namespace vinra;
using testing_support::PaintName;

const std::u16string hvit =
    PaintName({u"P1", u"Tno", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});
const std::u16string sort = PaintName({u"P1", u"Tno", u"1002", u"Sort", u"", u"Lum100", u"Innevegg", u"G25"});

// Records each refill the controller asks for, with the list it then held.
class RecordingPaletteView : public IPaletteView {
public:
    bool Hide() override { return true; }
    void Update(PaletteController& controller) override { updates.push_back(controller.materials.size()); }
    std::vector<std::size_t> updates;
};

class PaletteControllerTest : public testing_support::ProjectFixture {
protected:
    ~PaletteControllerTest() override { colorManagerDialogRunner = nullptr; }
    PaletteController controller;
    RecordingPaletteView view;
};

TEST_F(PaletteControllerTest, StartsEmptyOnTheClickedSurfaceWithTheCatalogueName) {
    EXPECT_TRUE(controller.materials.empty());
    EXPECT_EQ(controller.currentMaterial, nullptr);
    EXPECT_EQ(controller.paintMethod, PaintClickedSurface);
    EXPECT_EQ(controller.view, nullptr);
    EXPECT_EQ(controller.catalogueFileName, "vinra_product_db.xml");
    EXPECT_EQ(paletteController.catalogueFileName, "vinra_product_db.xml");
    EXPECT_FALSE(paintingActive);
}

TEST_F(PaletteControllerTest, RefreshReadsThePaintMaterialsAnewAndKeepsTheChoiceWhileItIsThere) {
    AddMaterial(u"Betong");
    AddMaterial(sort);
    AddMaterial(hvit);
    controller.Refresh();  // no view yet: nothing to update
    ASSERT_EQ(controller.materials.size(), 2u);
    EXPECT_EQ(controller.materials[0]->name, sort);
    EXPECT_EQ(controller.materials[1]->index, 3);
    EXPECT_EQ(controller.currentMaterial, controller.materials[0]);

    controller.view = &view;
    controller.SelectMaterial(controller.materials[1]);
    const auto chosen = controller.currentMaterial;
    controller.Refresh();
    EXPECT_EQ(view.updates, std::vector<std::size_t>{2});
    EXPECT_NE(controller.materials[0], chosen) << "every material is a new object";
    EXPECT_EQ(controller.currentMaterial, controller.materials[1]) << "the user's choice stays current";
    EXPECT_EQ(controller.currentMaterial->name, chosen->name);

    // A choice the project no longer holds under its index and name gives way to the first.
    host.Setup().materials[2].name = GS::UniString((hvit + u" 2").c_str());
    controller.Refresh();
    EXPECT_EQ(controller.currentMaterial, controller.materials[0]);
    EXPECT_EQ(view.updates, (std::vector<std::size_t>{2, 2}));

    // A project without paint materials empties the list and keeps the earlier current one.
    host.Setup().materials.clear();
    AddMaterial(u"Betong");
    const auto kept = controller.currentMaterial;
    controller.Refresh();
    EXPECT_TRUE(controller.materials.empty());
    EXPECT_EQ(controller.currentMaterial, kept);
    EXPECT_EQ(view.updates, (std::vector<std::size_t>{2, 2, 0}));
}

TEST_F(PaletteControllerTest, TheUsersChoiceComesBackWhenTheProjectHoldsItAgain) {
    AddMaterial(sort);
    AddMaterial(hvit);
    controller.Refresh();
    controller.SelectMaterial(controller.materials[1]);
    // An undo takes the chosen material away: the first stands in for it.
    host.Setup().materials[1].deleted = true;
    controller.Refresh();
    ASSERT_EQ(controller.materials.size(), 1u);
    EXPECT_EQ(controller.currentMaterial->name, sort);
    // A redo gives it back under its index and name: it is current again.
    host.Setup().materials[1].deleted = false;
    controller.Refresh();
    ASSERT_EQ(controller.materials.size(), 2u);
    EXPECT_EQ(controller.currentMaterial, controller.materials[1]);
    EXPECT_EQ(controller.currentMaterial->name, hvit);
}

TEST_F(PaletteControllerTest, AFailedReadKeepsWhatWasReadBeforeIt) {
    AddMaterial(hvit);
    AddMaterial(sort, /*fill=*/200);  // a fill slot the project lacks
    controller.view = &view;
    EXPECT_THROW(controller.Refresh(), tessel::ac::interop::SyncException);
    ASSERT_EQ(controller.materials.size(), 1u);
    EXPECT_EQ(controller.materials[0]->name, hvit);
    EXPECT_TRUE(view.updates.empty());
}

TEST_F(PaletteControllerTest, SelectMaterialAndPaintMethod) {
    AddMaterial(hvit);
    AddMaterial(sort);
    controller.Refresh();
    controller.SelectMaterial(controller.materials[1]);
    EXPECT_EQ(controller.currentMaterial, controller.materials[1]);
    controller.SelectMaterial(controller.materials[1]);
    EXPECT_EQ(controller.currentMaterial, controller.materials[1]);
    controller.SetPaintMethod(PaintWholeElement);
    EXPECT_EQ(controller.paintMethod, PaintWholeElement);
    controller.SetPaintMethod(PaintClickedSurface);
    EXPECT_EQ(controller.paintMethod, PaintClickedSurface);
}

TEST_F(PaletteControllerTest, TheColourManagerOpensOnTheCatalogueAndTheListFollowsIt) {
    AddMaterial(hvit);
    controller.view = &view;
    int runs = 0;
    colorManagerDialogRunner = [&](ColorManagerController& manager) {
        ++runs;
        EXPECT_TRUE(manager.Catalogue().IsLoaded());
        EXPECT_EQ(manager.palette.size(), 1u) << "the manager starts from the project's materials";
        // The user adds the interior chart's first variation that is not there yet and creates it.
        manager.SelectPaintType(Paint_Type::Interior, true);
        manager.SelectColor(manager.Catalogue().FindColor(u"1002"), true);
        manager.AddToPalette();
        manager.CreateMaterials();
    };
    controller.OpenColorManager();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(controller.materials.size(), 2u);
    EXPECT_EQ(controller.materials[1]->name, sort);
    EXPECT_EQ(controller.currentMaterial, controller.materials[0]);
    EXPECT_EQ(view.updates, std::vector<std::size_t>{2});

    // Without a catalogue name nothing opens and nothing is refreshed.
    controller.catalogueFileName.clear();
    controller.OpenColorManager();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(view.updates.size(), 1u);
}

}  // namespace

// What the element observer is told never throws: an element whose materials cannot
// be read (its memo) has the counts made again in one walk, and when that walk fails
// too none are kept, so that the next refresh counts anew even where it would keep them.
TEST_F(PaletteControllerTest, AShareThatCannotBeReadHasTheCountsMadeAgainOrNoneKept) {
    const API_AttributeIndex paint = AddMaterial(hvit);
    host::sim::StoredElement box =
        host::sim::ElementSpec::Morph(host::sim::ElementSpec::BoxMesh({0, 0, 0}, 1, 1, 1));
    const API_Guid morph = host.AddElement(box);
    controller.Refresh();
    ASSERT_TRUE(controller.counted);
    ASSERT_EQ(controller.UsesOf(*controller.materials.at(0)).elements, 0u);
    struct Case {
        const char* what;
        int failingCall;  // of GetElementMemo; 0: every call
        bool counted;
    };
    const Case cases[] = {
        {"the element's read fails, the walk after it does not", 1, true},
        {"the walk fails too", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller.Refresh();
        // The morph's surface is given the paint, as a host tool would in a step.
        host.Setup().elements[0].record.morph.surface = {paint, 1};
        API_NotifyElementType event{};
        event.notifID = APINotifyElement_Change;
        event.elemHead = host.Element(morph)->record.header;
        {
            testing_support::HostFault fault(host, "GetElementMemo", c.failingCall, APIERR_GENERAL);
            controller.Note(event);
        }
        EXPECT_EQ(controller.counted, c.counted);
        EXPECT_EQ(controller.UsesOf(*controller.materials.at(0)).elements, c.counted ? 1u : 0u);
        controller.Refresh(false);
        EXPECT_EQ(controller.UsesOf(*controller.materials.at(0)).elements, 1u) << "after a refresh";
        host.Setup().elements[0].record.morph.surface = {0, 0};
    }
}
