// The shell linked into the test program, with the real colour manager and painter
// palette: what only the process-wide state shows (the one palette object and its
// controller, the texture library flag, the colour manager opener the shell lends
// the painter controller).

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "host/sim/DialogManager.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "host/sim/ElementSpec.hpp"
#include "src/Contrast/ContrastCheck.hpp"
#include "src/Contrast/KeptPlanIndex.hpp"
#include "src/Main/AddOn.hpp"
#include "tests/src/Main/AddOnFolder.hpp"
#include "tests/src/Painting/PaintingFixture.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using host::sim::AddOnPhase;
using host::sim::UserAction;
using testing_support::PaintName;

const std::u16string hvitPaint =
    PaintName({u"P1", u"Tno", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});

constexpr short colourManager = 32501;
constexpr short closeItem = 2, goToPaletteItem = 25;

vinra::AddOn* shell = nullptr;

class AddOnTest : public testing_support::ProjectFixture {
protected:
    AddOnTest() {
        shell = &addOn;
        testing_support::CopyInstalledAddOn(folder, false);
        host.SetLocalApplicationDataFolder((folder / "LocalAppData").string());
        AddMaterial(u"Betong");
        user.ClearQueue();
        host.Interface().SetPhase(AddOnPhase::Registering);
        EXPECT_EQ(addOn.RegisterInterface(), NoError);
        host.Interface().SetPhase(AddOnPhase::Running);
        EXPECT_EQ(addOn.Initialize({[](const API_MenuParams* p) { return shell->MenuCommand(p); },
                                    [](Int32 id, Int32 message, bool* answer) {
                                        return shell->PaletteWindowMessage(id, message, answer);
                                    },
                                    [](Int32 event) { return shell->ProjectEvent(event); },
                                    [](const API_NotifyElementType* event) { return shell->ElementEvent(event); }}),
                  NoError);
    }
    ~AddOnTest() override {
        user.ClearQueue();
        if (host.Interface().Window(32401) != nullptr) addOn.FreeData();
        shell = nullptr;
        vinra::textureLibraryLoaded = false;
        vinra::paletteController.materials.clear();
        vinra::paletteController.uses.clear();
        vinra::paletteController.currentMaterial.reset();
    }

    GSErrCode Message(Int32 message, bool* answer = nullptr) {
        return host.Interface().SendWindowMessage(32401, message, answer);
    }
    GSErrCode ColourPalette(short closingButton) {
        user.Queue(UserAction::Click(closingButton, colourManager));
        const GSErrCode result = host.Interface().RunMenuCommand("Colour Palette");
        EXPECT_EQ(user.Pending(), 0u);
        return result;
    }

    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
    vinra::AddOn addOn;
};

TEST_F(AddOnTest, ThePaletteIsMadeOnceAndShowsTheProcessWideController) {
    AddMaterial(hvitPaint);
    EXPECT_EQ(Message(APIPalMsg_Open), NoError);
    vinra::dialogs::PaletteDialog* palette = addOn.Palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(vinra::paletteController.view, palette);
    ASSERT_EQ(vinra::paletteController.materials.size(), 1u);
    EXPECT_EQ(vinra::paletteController.currentMaterial, vinra::paletteController.materials[0]);

    const auto before = vinra::paletteController.currentMaterial;
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Painter"), NoError);
    EXPECT_EQ(Message(APIPalMsg_Open), NoError);
    EXPECT_EQ(addOn.Palette(), palette);
    // Each showing read the project anew.
    EXPECT_NE(vinra::paletteController.currentMaterial, before);
    EXPECT_EQ(vinra::paletteController.currentMaterial->name, hvitPaint);
}

// A paint step moves the painted element's share of the palette's counts; the host's
// undo and redo of it make the palette count the project anew.
TEST_F(AddOnTest, AnUndoOrRedoOfAPaintStepLeavesThePalettesCountsRight) {
    AddMaterial(hvitPaint);
    host::sim::StoredElement bare = testing_support::StraightWall();
    bare.record.wall.surfaces[2] = {0, 0};
    const API_Guid wall = host.AddElement(bare);
    EXPECT_EQ(Message(APIPalMsg_Open), NoError);
    auto row = [] { return host::sim::ViewWindow(32401).items.at(4).rows.at(0).text; };
    const std::u16string rowText = vinra::dialogs::PaletteRowText(hvitPaint, u"\u00A0", false);
    EXPECT_EQ(row(), rowText + u"\nikke i bruk");

    vinra::paintingActive = true;
    vinra::paletteController.SetPaintMethod(vinra::PaintWholeElement);
    host.ClickElement(wall, {2, 0, 1.5});
    vinra::PaintElements(vinra::paletteController, {});
    vinra::paintingActive = false;
    ASSERT_EQ(host.UndoHistory().size(), 1u);
    EXPECT_EQ(row(), rowText + u"\ni bruk i 1 element");
    ASSERT_EQ(host.Undo(), NoError);
    EXPECT_EQ(row(), rowText + u"\nikke i bruk");
    // The undo's events moved the wall's share: the material is kept at none.
    EXPECT_EQ(vinra::paletteController.UsesOf(*vinra::paletteController.materials.at(0)).surfaces, 0u);
    ASSERT_EQ(host.Redo(), NoError);
    EXPECT_EQ(row(), rowText + u"\ni bruk i 1 element");
    EXPECT_EQ(vinra::paletteController.UsesOf(*vinra::paletteController.materials.at(0)).surfaces, 3u);
}

// The counts the palette keeps are of one project: an event that replaces it drops
// them, and the next refresh, even an undo's that keeps counts, counts anew.
TEST_F(AddOnTest, ProjectEventsDropThePalettesCountsOfUses) {
    const API_AttributeIndex paint = AddMaterial(hvitPaint);
    host::sim::StoredElement bare = testing_support::StraightWall();
    bare.record.wall.surfaces[2] = {0, 0};
    host.AddElement(bare);
    for (API_ProjectEventID event :
         {APINotify_New, APINotify_NewAndReset, APINotify_Close, APINotify_Quit, APINotify_Open}) {
        SCOPED_TRACE(event);
        host.Setup().elements[0].record.wall.surfaces[2] = {0, 0};
        EXPECT_EQ(Message(APIPalMsg_Open), NoError);
        auto uses = [] { return vinra::paletteController.UsesOf(*vinra::paletteController.materials.at(0)); };
        ASSERT_EQ(uses().elements, 0u);
        addOn.ProjectEvent(event);
        // The project that follows shows the paint on its wall: no element event says so.
        host.Setup().elements[0].record.wall.surfaces[2] = {paint, 1};
        addOn.ProjectEvent(APINotify_UndoRedo);
        EXPECT_EQ(uses().elements, 1u);
    }
}

TEST_F(AddOnTest, MessagesForAnotherWindowAreIgnored) {
    EXPECT_EQ(addOn.PaletteWindowMessage(32402, APIPalMsg_Open, nullptr), NoError);
    EXPECT_EQ(addOn.Palette(), nullptr);
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(32401), nullptr);
}

TEST_F(AddOnTest, ColourPaletteOpensThePaletteOnlyWhenTheColourManagerAccepts) {
    AddMaterial(hvitPaint);
    EXPECT_EQ(ColourPalette(closeItem), NoError);
    EXPECT_EQ(addOn.Palette(), nullptr);
    EXPECT_TRUE(vinra::textureLibraryLoaded);
    EXPECT_EQ(ColourPalette(goToPaletteItem), NoError);
    ASSERT_NE(addOn.Palette(), nullptr);
    EXPECT_TRUE(addOn.Palette()->IsVisible());
    EXPECT_EQ(vinra::paletteController.materials.size(), 1u);
}

TEST_F(AddOnTest, ACatalogueThatDidNotLoadOpensNoColourManager) {
    WriteFile("vinra_product_db.xml", "<Root><Colors><Color id=\"1\"/></Colors></Root>");
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Palette"), -50);
    EXPECT_EQ(addOn.Palette(), nullptr);
    EXPECT_FALSE(vinra::textureLibraryLoaded);  // the colour manager never opened
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(colourManager), nullptr);
}

TEST_F(AddOnTest, ProjectEventsCloseThePaletteAndForgetTheTextureLibrary) {
    Message(APIPalMsg_Open);
    for (API_ProjectEventID event : {APINotify_New, APINotify_NewAndReset, APINotify_Close, APINotify_Quit}) {
        Message(APIPalMsg_Show);
        vinra::textureLibraryLoaded = true;
        EXPECT_TRUE(host.Interface().SendProjectEvent(event));
        EXPECT_FALSE(addOn.Palette()->IsVisible()) << event;
        EXPECT_FALSE(vinra::textureLibraryLoaded) << event;
    }
    // An event the shell does not act on, were the host to send it.
    Message(APIPalMsg_Show);
    vinra::textureLibraryLoaded = true;
    EXPECT_EQ(addOn.ProjectEvent(APINotify_Open), NoError);
    EXPECT_TRUE(addOn.Palette()->IsVisible());
    EXPECT_TRUE(vinra::textureLibraryLoaded);
}

TEST_F(AddOnTest, ProjectEventsAndUnloadDropThePlanIndexKeptForTheSession) {
    const API_AttributeIndex wallPaint = AddMaterial(u"Mose");
    const API_AttributeIndex slabPaint = AddMaterial(u"Honning");
    auto& materials = host.Setup().materials;
    materials[static_cast<std::size_t>(wallPaint - 1)].record.material.surfaceRGB = {0.2, 0.2, 0.2};
    materials[static_cast<std::size_t>(slabPaint - 1)].record.material.surfaceRGB = {0.22, 0.22, 0.22};
    host::sim::StoredElement wall = host::sim::ElementSpec::Wall({0, 0}, {5, 0}, 0.2, 2.7);
    wall.record.wall.surfaces[0] = {wallPaint, 1};
    wall.elementID = "Vegg";
    host.AddElement(wall);
    host::sim::StoredElement slab = host::sim::ElementSpec::Slab({0, -2, 5, 4}, 0, 0.25);
    slab.record.slab.surfaces[0] = {slabPaint, 1};
    slab.elementID = "Dekke";
    const API_Guid dekke = host.AddElement(slab);
    // Whether the check of a paint step on the slab finds the wall standing on it.
    auto wallOnSlab = [&] {
        host.ClearSessionReport();
        vinra::ContrastCheck().AfterPaintStep(dekke);
        for (const auto& [text, alert] : Report())
            if (text.find("wall \"Vegg\" side 1 against slab \"Dekke\"") != std::string::npos) return true;
        return false;
    };
    for (API_ProjectEventID event : {APINotify_New, APINotify_NewAndReset, APINotify_Close, APINotify_Quit}) {
        SCOPED_TRACE(event);
        ASSERT_TRUE(vinra::KeptPlanIndex::Observing());
        host.Setup().elements[0].record.wall.bottom = 0;
        vinra::KeptPlanIndex::Drop();
        ASSERT_TRUE(wallOnSlab());
        // The project that follows holds the wall raised: no element event says so.
        EXPECT_TRUE(host.Interface().SendProjectEvent(event));
        host.Setup().elements[0].record.wall.bottom = 1;
        EXPECT_FALSE(wallOnSlab());
    }
    EXPECT_TRUE(host.Interface().ObservesElements());
    EXPECT_EQ(addOn.FreeData(), NoError);
    EXPECT_FALSE(host.Interface().ObservesElements());
    EXPECT_FALSE(vinra::KeptPlanIndex::Observing());
}

TEST_F(AddOnTest, TheColourManagerOpensFromThePaletteWhileTheShellIsInitialised) {
    Message(APIPalMsg_Open);
    user.Queue(UserAction::Click(closeItem, colourManager));
    user.Perform(UserAction::Click(vinra::dialogs::PaletteDialog::addColorsItem, 32401));
    EXPECT_EQ(user.Pending(), 0u) << "the colour manager did not run";
    EXPECT_TRUE(vinra::textureLibraryLoaded);

    // After FreeData the painter controller no longer opens a dialog: the shell is going.
    EXPECT_EQ(addOn.FreeData(), NoError);
    EXPECT_FALSE(vinra::colorManagerDialogRunner);
}

TEST_F(AddOnTest, FreeDataStopsEventsClosesThePaletteAndUnregistersIt) {
    Message(APIPalMsg_Open);
    EXPECT_EQ(addOn.FreeData(), NoError);
    EXPECT_EQ(host.Interface().Window(32401), nullptr);
    EXPECT_FALSE(host.Interface().CatchesProjectEvents());
    // The palette object lives on, hidden, until the add-on is unloaded.
    ASSERT_NE(addOn.Palette(), nullptr);
    EXPECT_FALSE(addOn.Palette()->IsVisible());
    EXPECT_NE(host::sim::DialogManager::Instance().Find(32401), nullptr);
    EXPECT_TRUE(Report().empty());
}

}  // namespace
