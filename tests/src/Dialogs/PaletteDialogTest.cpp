// The painter palette on the stand-in dialog manager, driven by the scripted user:
// its set-up against the palette resource, painting through it (with the second
// press that cancels the pending click), the view modes, the close request, the
// colour manager opened from it, and failures that must not leave it into the host.

#include "src/Dialogs/PaletteDialog.hpp"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <memory>
#include <set>

#include "host/sim/DialogManager.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "host/sim/WindowPicture.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Dialogs/ColorManagerDialog.hpp"
#include "src/Dialogs/MakerWebPage.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/ReportWriter.hpp"
#include "tests/src/Dialogs/ColorManagerDialogFixture.hpp"
#include "tests/src/Painting/HostFault.hpp"
#include "tests/src/Painting/PaintingFixture.hpp"
#include "tests/support/PainterRow.hpp"
#include "tests/support/PictureText.hpp"

namespace {

using namespace vinra;
using host::sim::UserAction;
using host::sim::WindowView;
using testing_support::hvitPaint;
using testing_support::PaintName;
using testing_support::sortPaint;
using Palette = vinra::dialogs::PaletteDialog;

// A third paint beside the white and the black of the shared fixtures. Code, name, product and
// gloss are the parts that reach the list, so its row reads "1004 Blå" above "Tak G5".
const std::u16string blaPaint =
    PaintName({u"P2", u"Tno", u"1004", u"Blå", u"S 3050-B", u"Lum20", u"Tak", u"G5"});

// Passed as the last argument of a UserAction so that the action goes to this window.
// AddingColoursTest has a member of the same name that hides this constant, which is why its test
// spells out Palette::resourceId.
constexpr short palette = Palette::resourceId;

// The row the painter list shows for a material name in list mode, with its count.
std::u16string Row(const std::u16string& name) { return testing_support::PainterRow(name); }

using testing_support::StraightWall;

// Holds one painter controller and, once a test calls Open, its palette. The tests act through the
// scripted user and read back what the window shows, what the controller holds and what the host
// has stored.
class PaletteDialogTest : public testing_support::ProjectFixture {
protected:
    // The icons must be in the folder before a palette is built, or the set-up finds no picture
    // for the paint method rows. The scripted user is one instance for the whole process, so
    // actions left by an earlier test are dropped here.
    PaletteDialogTest() {
        testing_support::CopyPaletteIcons(folder);
        user.ClearQueue();
    }
    // The palette goes first, while the controller it is attached to still exists. The runner and
    // the two flags are globals: a runner left set could be called after the test's locals that it
    // captured by reference are gone, and a flag left on would change the next test's start.
    ~PaletteDialogTest() override {
        dialog.reset();
        user.ClearQueue();
        colorManagerDialogRunner = nullptr;
        painterIconMode = false;
        paintingActive = false;
    }

    // Material 1 "Betong", then the given paint materials, each with its surface colour.
    void AddMaterials(std::initializer_list<std::pair<std::u16string, API_RGBColor>> paints) {
        // "Betong" is no paint name, so it takes index 1 in the project without getting a row in
        // the palette. The first paint given therefore has index 2 but stands in row 1 and in
        // controller.materials[0].
        AddMaterial(u"Betong");
        for (const auto& [name, colour] : paints) {
            const API_AttributeIndex index = AddMaterial(name);
            // Attribute indices count from 1 and the host's slots from 0: the first paint, index
            // 2, lies in slot 1.
            host.Setup().materials[static_cast<std::size_t>(index - 1)].record.material.surfaceRGB = colour;
        }
    }
    // Building the palette reads the project, so a test adds its materials and sets its flags
    // before calling this. Materials added later show up after a rescan, such as a change of view
    // mode.
    Palette& Open() {
        dialog = std::make_unique<Palette>(controller);
        dialog->ShowPalette();
        return *dialog;
    }
    // A snapshot of the window at the moment of the call. Take a new one after each action; an old
    // one keeps the old texts and selection.
    static WindowView View() { return host::sim::ViewWindow(palette); }
    // Returned by value so that the item outlives a temporary view, as in ItemOf(View(),
    // item).text. Item numbers start at 1, and at() turns a number outside the window into an
    // exception instead of a stray read.
    static host::sim::ItemView ItemOf(const WindowView& view, short item) {
        return view.items.at(static_cast<std::size_t>(item - 1));
    }
    // The numbers of the items that respond.
    static std::set<short> Enabled() {
        std::set<short> enabled;
        for (const auto& item : View().items)
            if (item.enabled) enabled.insert(item.number);
        return enabled;
    }
    static std::u16string PaintButtonText() { return ItemOf(View(), Palette::paintItem).text; }
    // Row numbers start at 1, so 0 is free to mean that no row is selected. With several rows
    // selected the first one counts.
    static short SelectedRow(short item) {
        const host::sim::ItemView list = ItemOf(View(), item);
        for (const auto& row : list.rows)
            if (row.selected) return row.number;
        return 0;
    }
    // The guid must name an element the host holds, since the result is dereferenced unchecked.
    // Tests that compare before and after copy the record, because the reference follows the
    // host's own element.
    const host::sim::StoredElement& Stored(const API_Guid& guid) const { return *host.Element(guid); }

    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
    // Declared before the palette and so destroyed after it: the palette's destruction still
    // clears this controller's view.
    PaletteController controller;
    std::unique_ptr<Palette> dialog;
};

const std::set<short> allItems{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::set<short> withoutPaint{1, 2, 3, 4, 5, 6, 7, 8};  // items 9 and 10 off

TEST_F(PaletteDialogTest, ConstructionSetsUpThePaletteFromTheProject) {
    AddMaterials({{sortPaint, {0.2, 0.4, 0.6}}, {hvitPaint, {1, 1, 1}}});
    controller.SetPaintMethod(PaintWholeElement);
    paintingActive = true;
    painterIconMode = true;
    Palette& p = Open();

    ASSERT_EQ(controller.materials.size(), 2u);
    EXPECT_EQ(controller.view, &p);
    EXPECT_EQ(controller.currentMaterial, controller.materials[0]);
    EXPECT_EQ(controller.paintMethod, PaintClickedSurface);
    EXPECT_FALSE(paintingActive);
    EXPECT_FALSE(painterIconMode);

    const WindowView view = View();
    EXPECT_EQ(view.title, u"Vinra Tintra Painter");
    EXPECT_TRUE(view.visible);
    const auto& list = ItemOf(view, Palette::materialListItem);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].text, Row(sortPaint));
    EXPECT_EQ(list.rows[1].text, Row(hvitPaint));
    EXPECT_TRUE(list.rows[0].selected);
    EXPECT_TRUE(list.rows[0].hasIcon && list.rows[1].hasIcon);
    const auto& methods = ItemOf(view, Palette::methodPopUpItem);
    ASSERT_EQ(methods.rows.size(), 2u);
    EXPECT_EQ(methods.rows[0].text, u"Hele elementet");
    EXPECT_EQ(methods.rows[1].text, u"Bare klikket overflate");
    EXPECT_TRUE(methods.rows[1].selected);
    EXPECT_EQ(PaintButtonText(), u"Male");
    EXPECT_EQ(Enabled(), allItems);

    const DG::Impl::PanelState& state = p.Panel().State();
    EXPECT_EQ(state.status, 0);
    EXPECT_TRUE(state.eventProcessing);
    EXPECT_TRUE(state.activated);
    EXPECT_EQ(state.showPosition, DG::DefaultPosition);
    EXPECT_EQ(state.zPosition, DG::TopMostPosition);
    const DG::Impl::ItemState& listState = state.items[Palette::materialListItem - 1];
    EXPECT_EQ(listState.viewMode, DG::ListMode);
    EXPECT_EQ(listState.cellWidth, 200);
    EXPECT_EQ(listState.cellHeight, 48);
    // Swatches of the material's colour at list size; the brush fits the popup.
    const GX::Image* swatch = listState.rows[0].icon.GetImage();
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetWidth(), 33);
    EXPECT_EQ(swatch->GetHeight(), 33);
    for (const auto& row : state.items[Palette::methodPopUpItem - 1].rows) {
        ASSERT_NE(row.icon.GetImage(), nullptr);
        EXPECT_LE(row.icon.GetImage()->GetWidth(), 290);
        EXPECT_LE(row.icon.GetImage()->GetHeight(), 27);
    }

    try {
        p.Create(palette);
        ADD_FAILURE() << "a second creation succeeded";
    } catch (const tessel::TesselException& e) {
        EXPECT_STREQ(e.what(), "Control already initialized!");
    }
    EXPECT_TRUE(Report().empty());
}

TEST_F(PaletteDialogTest, WithoutPaintMaterialsTheListIsEmptyAndPaintingCannotStart) {
    AddMaterials({});
    Open();
    EXPECT_TRUE(controller.materials.empty());
    EXPECT_TRUE(ItemOf(View(), Palette::materialListItem).rows.empty());
    EXPECT_EQ(Enabled(), withoutPaint);  // neither the paint method nor the paint button
    EXPECT_THROW(user.Perform(UserAction::Click(Palette::paintItem, palette)), host::sim::DialogError);
    // The view modes and "Legg til flere farger" still respond.
    user.Perform(UserAction::Click(Palette::iconModeItem, palette));
    EXPECT_TRUE(painterIconMode);
    user.Perform(UserAction::Click(Palette::addColorsItem, palette));
    // No request for a point means that painting did not start by any of these clicks.
    EXPECT_EQ(host.PointPrompts().size(), 0u);
    EXPECT_TRUE(Report().empty());
}

// One way of painting the same wall: the row chosen in the method popup, the point clicked and the
// surface overrides that must change. The same point with both methods shows that the method alone
// decides between overrides 0, 1 and 2 and just override 1.
struct PaintCase {
    const char* name;
    std::u16string method;  // as the popup shows it
    API_Coord3D point;
    std::vector<int> surfaces;  // the wall's overrides the black paint goes to
};

TEST_F(PaletteDialogTest, PaintsAWallWithTheChosenMaterialAndMethod) {
    AddMaterials({{hvitPaint, {1, 1, 1}}, {sortPaint, {0.2, 0.4, 0.6}}});
    const API_AttributeIndex sort = 3;
    Open();
    for (const PaintCase& c : std::vector<PaintCase>{
             {"whole element", u"Hele elementet", {2, 0, 1.5}, {0, 1, 2}},
             {"clicked surface", u"Bare klikket overflate", {2, 0, 1.5}, {1}},
         }) {
        SCOPED_TRACE(c.name);
        host.Setup().elements.clear();
        const API_Guid wall = host.AddElement(StraightWall());
        const host::sim::StoredElement before = Stored(wall);
        const std::size_t steps = host.UndoHistory().size();

        // The black paint's row, the second: its count still tells what the case before
        // painted, as the project was emptied behind the palette's back.
        user.Perform(UserAction::ChooseRow(Palette::materialListItem, 2, palette));
        ASSERT_NE(controller.currentMaterial, nullptr);
        EXPECT_EQ(controller.currentMaterial->name, sortPaint);
        user.Perform(UserAction::ChooseText(Palette::methodPopUpItem, c.method, palette));
        EXPECT_EQ(controller.paintMethod,
                  c.method == u"Hele elementet" ? PaintWholeElement : PaintClickedSurface);

        std::u16string textWhilePainting;
        bool activeWhilePainting = false;
        host.ClickElement(wall, c.point, [&] {
            textWhilePainting = PaintButtonText();
            activeWhilePainting = paintingActive;
        });
        // The next request finds no click: the user cancels and painting ends.
        user.Perform(UserAction::Click(Palette::paintItem, palette));

        EXPECT_EQ(textWhilePainting, u"Avslutt Male");
        EXPECT_TRUE(activeWhilePainting);
        EXPECT_EQ(PaintButtonText(), u"Male");
        EXPECT_FALSE(paintingActive);
        host::sim::StoredElement expected = before;
        for (int s : c.surfaces) {
            // Field by field: the record is compared byte for byte, padding included.
            expected.record.wall.surfaces[s].material = sort;
            expected.record.wall.surfaces[s].overridden = 1;
        }
        EXPECT_TRUE(testing_support::SameRecord(expected.record, Stored(wall).record));
        ASSERT_EQ(host.UndoHistory().size(), steps + 1);
        EXPECT_EQ(host.UndoHistory().back(), "RePaint surface");
        ASSERT_EQ(host.Undo(), NoError);
        EXPECT_TRUE(testing_support::SameRecord(before.record, Stored(wall).record));
    }
    EXPECT_TRUE(Report().empty());
}

// The open palette with the white paint current, and a wall to paint.
class PaintingThroughThePaletteTest : public PaletteDialogTest {
protected:
    // The base class constructor has run by now, so the old actions are gone and the icons are in
    // place. White is the single paint and becomes current on opening. The wall's record and the
    // undo length are taken last, as the state that a cancelled or failed painting must leave.
    PaintingThroughThePaletteTest() {
        AddMaterials({{hvitPaint, {1, 1, 1}}});
        Open();
        wall = host.AddElement(StraightWall());
        before = Stored(wall);
        steps = host.UndoHistory().size();
    }

    API_Guid wall{};
    host::sim::StoredElement before;
    std::size_t steps = 0;
};

// The second press comes from the callback of the first click, so it is handled while the first
// press is still waiting for its point. What the palette shows is captured there and checked after
// both presses have returned.
TEST_F(PaintingThroughThePaletteTest, WhileWaitingForAClickASecondPressCancelsIt) {
    Palette& p = *dialog;
    std::set<short> enabledWhileWaiting;
    std::u16string textWhileWaiting, textAfterSecondPress;
    // Starts as true so that a callback that did not run fails the check.
    bool activeAfterSecondPress = true;
    host.ClickElement(wall, {2, 0, 1.5}, [&] {
        p.DisableForInput();  // the host announces that it waits for input
        enabledWhileWaiting = Enabled();
        textWhileWaiting = PaintButtonText();
        user.Perform(UserAction::Click(Palette::paintItem, palette));
        textAfterSecondPress = PaintButtonText();
        activeAfterSecondPress = paintingActive;
    });
    host.ClickElement(wall, {2, 0.3, 1.5});  // never asked for: painting has stopped
    user.Perform(UserAction::Click(Palette::paintItem, palette));

    // The paint button must stay usable during input, since pressing it again is how the user
    // stops; the logo touches nothing in the project.
    EXPECT_EQ(enabledWhileWaiting, (std::set<short>{Palette::logoItem, Palette::paintItem}));
    EXPECT_EQ(textWhileWaiting, u"Avslutt Male");
    EXPECT_EQ(textAfterSecondPress, u"Male");
    EXPECT_FALSE(activeAfterSecondPress);
    EXPECT_EQ(PaintButtonText(), u"Male");
    EXPECT_FALSE(paintingActive);
    // Two clicks were prepared, one request was made and one answer is still waiting. The
    // cancelled click counts as used but paints nothing, and no further point was asked for.
    EXPECT_EQ(host.PointPrompts().size(), 1u);
    EXPECT_EQ(host.PendingPointAnswers(), 1u);
    EXPECT_TRUE(testing_support::SameRecord(before.record, Stored(wall).record));
    EXPECT_EQ(host.UndoHistory().size(), steps);

    p.EnableAfterInput();  // the host's input ends
    EXPECT_EQ(Enabled(), allItems);
    EXPECT_TRUE(Report().empty());
}

TEST_F(PaletteDialogTest, ViewModeSwitchKeepsTheSelectedMaterialByName) {
    AddMaterials({{hvitPaint, {1, 1, 1}}, {sortPaint, {0.2, 0.4, 0.6}}, {blaPaint, {0, 0, 0.8}}});
    Open();
    user.Perform(UserAction::ChooseRow(Palette::materialListItem, 2, palette));
    // Kept to compare identities after the rescan: the name must survive the switch, the object
    // must not.
    const auto chosen = controller.currentMaterial;
    ASSERT_EQ(chosen->name, sortPaint);

    user.Perform(UserAction::Click(Palette::iconModeItem, palette));
    EXPECT_TRUE(painterIconMode);
    // A reference into the live panel state, unlike the snapshots of View(). It shows the later
    // switch back to list mode without being fetched again.
    const DG::Impl::ItemState& list = dialog->Panel().State().items[Palette::materialListItem - 1];
    EXPECT_EQ(list.viewMode, DG::IconMode);
    EXPECT_EQ(list.cellWidth, 100);
    EXPECT_EQ(list.cellHeight, 72);
    ASSERT_EQ(list.rows.size(), 3u);
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        const auto& row = list.rows[r];
        EXPECT_EQ(row.text, dialogs::PaletteRowText(controller.materials[r]->name, u"\u00A0", true))
            << "a text under the swatch";
        ASSERT_NE(row.icon.GetImage(), nullptr);
        EXPECT_EQ(row.icon.GetImage()->GetWidth(), 50);
    }
    // The rescan made new materials; the one of the same name is current and selected.
    EXPECT_NE(controller.currentMaterial, chosen);
    EXPECT_EQ(controller.currentMaterial, controller.materials[1]);
    EXPECT_EQ(SelectedRow(Palette::materialListItem), 2);

    user.Perform(UserAction::Click(Palette::listModeItem, palette));
    EXPECT_FALSE(painterIconMode);
    EXPECT_EQ(list.viewMode, DG::ListMode);
    EXPECT_EQ(list.rows[1].text, Row(sortPaint));
    EXPECT_EQ(controller.currentMaterial->name, sortPaint);
    EXPECT_EQ(SelectedRow(Palette::materialListItem), 2);

    // A selected material gone from the project meanwhile: the first one is current.
    host.Setup().materials[2].deleted = true;  // the black paint
    // Deleting the material does not touch the open list; the rescan that comes with the mode
    // switch does. White and blue remain, the name of the chosen black is not found, and the
    // choice falls back to row 1.
    user.Perform(UserAction::Click(Palette::iconModeItem, palette));
    ASSERT_EQ(controller.materials.size(), 2u);
    EXPECT_EQ(controller.currentMaterial, controller.materials[0]);
    EXPECT_EQ(SelectedRow(Palette::materialListItem), 1);
    EXPECT_TRUE(Report().empty());
}

TEST_F(PaletteDialogTest, HideAnswersTheCloseRequestAndKeepsThePalette) {
    AddMaterials({{hvitPaint, {1, 1, 1}}});
    Palette& p = Open();
    user.Perform(UserAction::Close(palette));
    EXPECT_FALSE(View().visible);
    EXPECT_FALSE(p.IsVisible());
    // Closing hides the window but keeps the palette object attached to its controller, so it can
    // be shown again with its state.
    EXPECT_EQ(controller.view, &p);

    p.ShowWindow();
    EXPECT_TRUE(p.IsVisible());
    // The request made from code ends as the user's close does, with the palette hidden and able
    // to return.
    p.RequestClose();
    EXPECT_FALSE(p.IsVisible());
    p.ShowPalette();
    EXPECT_TRUE(View().visible);

    // Destroying the palette, unlike hiding it, detaches it from the controller and takes its
    // window out of the dialog manager.
    dialog.reset();
    EXPECT_EQ(controller.view, nullptr);
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(palette), nullptr);
}

TEST_F(PaletteDialogTest, TheLogoOpensTheMakersWebPageAlsoWhileTheHostWaitsForInput) {
    AddMaterials({});
    Palette& p = Open();
    user.Perform(UserAction::Click(Palette::logoItem, palette));
    p.DisableForInput();
    // The scripted user throws on an item that does not respond, so this click also proves that
    // the logo stays enabled during input.
    user.Perform(UserAction::Click(Palette::logoItem, palette));
    ASSERT_EQ(host.OpenedAddresses().size(), 2u);
    for (const auto& opened : host.OpenedAddresses()) {
        EXPECT_EQ(opened.verb, "open");
        EXPECT_EQ(opened.address, makerWebPageAddress);
    }
}

// The session report of a failure that reached the palette's edge: the alert and the
// guard's text, as a guarded command writes them, and the empty standard output.
std::vector<std::pair<std::string, bool>> FailureReport(const std::string& message) {
    // The flag of each pair tells an alert from plain report text. For the message "Invalid color
    // code: 9999" the second entry is "LOAD FAILED! ", a line break, the message and a final line
    // break; the comparison is exact.
    return {{tessel::ac::interop::commandFailedAlert, true},
            {"LOAD FAILED! \n" + message + "\n", false},
            {"", false}};
}

TEST_F(PaintingThroughThePaletteTest, AScopeFailureIsReportedAndStopsPainting) {
    Palette& p = *dialog;
    {
        // The fault lasts until the end of this block, so the later attempt in this test meets a
        // working host. The error code given here returns at the end of the reported message.
        testing_support::HostFault fault(host, "GDAT", 0, APIERR_BADID);
        host.ClickElement(wall, {2, 0, 1.5}, [&] { p.DisableForInput(); });
        EXPECT_NO_THROW(user.Perform(UserAction::Click(Palette::paintItem, palette)));
    }
    EXPECT_EQ(Report(), FailureReport("Cannot query current database type: APIERR_BADID"));
    EXPECT_FALSE(paintingActive);
    EXPECT_EQ(PaintButtonText(), u"Male");
    // This test does not call EnableAfterInput, so items that the callback turned off must respond
    // again through the palette's own handling of the failure.
    EXPECT_EQ(Enabled(), allItems);
    EXPECT_TRUE(testing_support::SameRecord(before.record, Stored(wall).record));
    EXPECT_EQ(host.UndoHistory().size(), steps);
    // A failure on the way must unwind what painting opened in the host: the undo step, the
    // database switch, the suspended groups and the memo parts. One left open would disturb the
    // next command.
    EXPECT_FALSE(host.InUndoableStep());
    EXPECT_EQ(host.CurrentDatabase().typeID, APIWind_FloorPlanID);
    EXPECT_FALSE(host.GroupsSuspended());
    EXPECT_EQ(host.OpenMemoParts(), 0u);

    // The palette paints again once the host serves the database.
    host.ClearSessionReport();
    host.ClickElement(wall, {2, 0, 1.5});
    user.Perform(UserAction::Click(Palette::paintItem, palette));
    // One step above the base taken before the failure: the failed attempt added none and the new
    // one exactly one.
    EXPECT_EQ(host.UndoHistory().size(), steps + 1);
    EXPECT_TRUE(Report().empty());
}

TEST_F(PaletteDialogTest, AddingColoursShowsTheProjectsMaterialsAndKeepsTheChosenOneCurrent) {
    AddMaterials({{hvitPaint, {1, 1, 1}}, {sortPaint, {0.2, 0.4, 0.6}}});
    Open();
    // Row 2 and not the first, so that a kept choice can be told from a fallback to the first
    // material.
    user.Perform(UserAction::ChooseRow(Palette::materialListItem, 2, palette));
    int openings = 0;
    // Takes the place of the colour manager and leaves in the project what a visit to it would. It
    // captures the counter by reference, so it must not outlive the test; the fixture's destructor
    // clears it.
    colorManagerDialogRunner = [&](ColorManagerController&) {
        ++openings;
        // What "Lag materialer" leaves in the project: one more paint material.
        const API_AttributeIndex index = AddMaterial(blaPaint);
        host.Setup().materials[static_cast<std::size_t>(index - 1)].record.material.surfaceRGB = {0, 0, 0.8};
    };
    user.Perform(UserAction::Click(Palette::addColorsItem, palette));

    EXPECT_EQ(openings, 1);
    const std::vector<host::sim::RowView> rows = ItemOf(View(), Palette::materialListItem).rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].text, Row(blaPaint));
    // The new paint comes last, so the chosen one is still at position 1 of the rescanned
    // materials.
    EXPECT_EQ(controller.currentMaterial, controller.materials[1]) << "the user's choice is still there";
    EXPECT_EQ(SelectedRow(Palette::materialListItem), 2);
    EXPECT_EQ(Enabled(), allItems);
    EXPECT_TRUE(Report().empty());
}

// "Legg til flere farger" opening the colour manager itself, as the add-on's shell
// has the controller open it, on the colour manager's own catalogue.
class AddingColoursTest : public testing_support::ColorManagerDialogFixture {
protected:
    // Items of the colour manager.
    static constexpr short createItem = 1, closeItem = 2, productItem = 16, addItem = 17,
                           goToPaletteItem = 25;

    // The colour manager lives on the runner's stack, and Invoke returns when a button closes it.
    // The palette's click handler thus goes on, and reads the project again, after the manager is
    // done. If its set-up failed, it is not shown.
    AddingColoursTest() {
        colorManagerDialogRunner = [](ColorManagerController& colourManager) {
            dialogs::ColorManagerDialog manager(colourManager);
            if (manager.IsReady()) manager.Panel().Invoke();
        };
    }
    ~AddingColoursTest() override {
        // Reset by hand before the globals change, while the painter controller it is attached to
        // is still alive.
        palette.reset();
        colorManagerDialogRunner = nullptr;
        painterIconMode = paintingActive = false;
    }

    // A controller of its own for the palette, since the fixture's controller belongs to the
    // colour manager. It is declared before the palette so that it is destroyed after it.
    PaletteController painter;
    std::unique_ptr<Palette> palette;
};

TEST_F(AddingColoursTest, TheListShowsTheProjectsMaterialsWhicheverButtonClosesTheColourManager) {
    AddMaterial(u"Betong");
    palette = std::make_unique<Palette>(painter);
    palette->ShowPalette();
    ASSERT_TRUE(painter.materials.empty());
    // Each script ends with a button that closes the colour manager; without one the dialog would
    // have no action left to end on. The second picks another product, so that it makes a new
    // material beside the first.
    const std::vector<std::vector<UserAction>> openings{
        // The chosen Innevegg 1001 Helmatt made a material, then "Gå til palett".
        {UserAction::Click(addItem), UserAction::Click(createItem), UserAction::Click(goToPaletteItem)},
        // Tak og vegg in the same colour and gloss made a material, then "Lukk".
        {UserAction::ChooseText(productItem, u"Tak og vegg"), UserAction::Click(addItem),
         UserAction::Click(createItem), UserAction::Click(closeItem)},
    };
    for (std::size_t i = 0; i < openings.size(); ++i) {
        SCOPED_TRACE(i);
        // Queued before the palette's button is pressed, because that Perform does not return
        // until the colour manager has closed. Nothing may be pending afterwards, or the manager
        // closed too early.
        for (const UserAction& action : openings[i]) user.Queue(action);
        user.Perform(UserAction::Click(Palette::addColorsItem, Palette::resourceId));
        EXPECT_EQ(user.Pending(), 0u);

        std::vector<std::u16string> paints;
        // The expected rows come from the project itself, in index order and without "Betong". The
        // first visit leaves one paint and the second makes it two, hence i + 1.
        for (const auto& slot : host.CurrentProject().materials)
            if (!slot.deleted && slot.name.ToU16() != u"Betong") paints.push_back(slot.name.ToU16());
        ASSERT_EQ(paints.size(), i + 1);
        const host::sim::WindowView view = host::sim::ViewWindow(Palette::resourceId);
        const auto& rows = view.items[Palette::materialListItem - 1].rows;
        ASSERT_EQ(rows.size(), paints.size());
        for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r].text, Row(paints[r]));
        EXPECT_TRUE(rows[0].selected);
        // The list was empty at first, so no earlier choice could be kept: the first paint becomes
        // current, which also turns the paint method and the paint button on. The second visit
        // must keep it.
        EXPECT_EQ(painter.currentMaterial, painter.materials[0]);
        EXPECT_TRUE(view.items[Palette::paintItem - 1].enabled);
        EXPECT_TRUE(view.items[Palette::methodPopUpItem - 1].enabled);
    }
    // Plain report text is allowed here, as the colour manager may write some; an alert is not.
    for (const auto& [text, alert] : Report()) EXPECT_FALSE(alert) << text;
}

TEST_F(PaletteDialogTest, ACatalogueFailureInTheColourManagerIsReportedAndLeavesThePaletteWorking) {
    AddMaterials({{hvitPaint, {1, 1, 1}}});
    Open();
    colorManagerDialogRunner = [](ColorManagerController& colourManager) {
        // An unknown code makes the catalogue throw. The exception passes through the runner into
        // the palette's click handler, where it has to be caught and reported instead of reaching
        // the host.
        colourManager.Catalogue().FindColor(u"9999");
    };
    EXPECT_NO_THROW(user.Perform(UserAction::Click(Palette::addColorsItem, palette)));
    EXPECT_EQ(Report(), FailureReport("Invalid color code: 9999"));
    EXPECT_FALSE(paintingActive);
    EXPECT_EQ(PaintButtonText(), u"Male");
    EXPECT_EQ(Enabled(), allItems);
    // The paint that was there before the failure still has its row.
    EXPECT_EQ(ItemOf(View(), Palette::materialListItem).rows.size(), 1u);
}

TEST_F(PaletteDialogTest, PaintMethodEntries) {
    using Entry = tessel::ac::dgx::EntryFunctions<PaintMethod>;
    EXPECT_EQ(Entry::Text(PaintClickedSurface), u"Bare klikket overflate");
    EXPECT_EQ(Entry::Text(PaintWholeElement), u"Hele elementet");
    try {
        Entry::Text(static_cast<PaintMethod>(2));
        ADD_FAILURE() << "no failure for method 2";
    } catch (const tessel::TesselException& e) {
        EXPECT_STREQ(e.what(), "Unknown paint method!");
    }
    // Built outside the EXPECT_THROW, so that an exception from the cache itself cannot pass for
    // the expected one. 290 by 27 is the same room that the popup's icons have to fit in.
    tessel::ac::dgx::IconCache cache(folder.string());
    EXPECT_THROW(Entry::Image(static_cast<PaintMethod>(-1), {&cache, 290, 27}), tessel::TesselException);
}

// Two rows of one colour in two glosses, products or textures differ at a glance: the
// colour on the first line, product and gloss on the second; under an icon the code,
// product id and gloss. The names themselves stay as they are.
TEST(PaletteRowTextTest, RowsTellGlossesProductsAndTexturesApart) {
    const std::u16string nbsp = u"\u00A0";
    struct Case {
        std::u16string name;
        std::u16string list, icon;
    };
    // In the first three rows just the gloss or the product differs, and both texts change with
    // it. "Tno" adds nothing while "TFIN" adds "FIN" at the end. An empty NCS part still holds its
    // place, so the parts after it are read correctly. A name that is not built as a paint name is
    // shown whole in the list and gives an empty text under an icon.
    const Case cases[] = {
        {PaintName(
             {u"P110", u"Tno", u"1035", u"Mose", u"S 4418-G60Y", u"Lum28.62", u"Innevegg Helmatt", u"G05"}),
         u"1035 Mose\nInnevegg Helmatt G05", u"1035 P110 G05"},
        {PaintName(
             {u"P110", u"Tno", u"1035", u"Mose", u"S 4418-G60Y", u"Lum28.62", u"Innevegg Helmatt", u"G10"}),
         u"1035 Mose\nInnevegg Helmatt G10", u"1035 P110 G10"},
        {PaintName({u"P120", u"Tno", u"1035", u"Mose", u"S 4418-G60Y", u"Lum28.62", u"Tak", u"G05"}),
         u"1035 Mose\nTak G05", u"1035 P120 G05"},
        {PaintName(
             {u"P110", u"TFIN", u"1035", u"Mose", u"S 4418-G60Y", u"Lum28.62", u"Innevegg Helmatt", u"G05"}),
         u"1035 Mose\nInnevegg Helmatt G05 FIN", u"1035 P110 G05 FIN"},
        {PaintName({u"P1", u"Tno", u"1003", u"Grå\u00A0dis", u"S 5000-N", u"Lum12", u"Innevegg", u"G5"}),
         u"1003 Grå dis\nInnevegg G5", u"1003 P1 G5"},
        {PaintName({u"P1", u"Tno", u"1002", u"Sort", u"", u"Lum100", u"Innevegg", u"G25"}),
         u"1002 Sort\nInnevegg G25", u"1002 P1 G25"},
        {u"Vinra" + nbsp + u"kort", u"Vinra" + nbsp + u"kort", u""},
        {u"Betong", u"Betong", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialogs::PaletteRowText(c.name, nbsp, false), c.list) << tessel::ToUtf8Lossy(c.name);
        EXPECT_EQ(dialogs::PaletteRowText(c.name, nbsp, true), c.icon) << tessel::ToUtf8Lossy(c.name);
    }
}

// Two products of one name in one colour, gloss and texture: in list mode each row
// names its product's id too, so the two rows differ; a name one product carries
// stays as it is, and a name that is no paint material's takes no part.
TEST(PaletteRowTextTest, ProductsOfOneNameShowTheirIds) {
    const std::u16string nbsp = u"\u00A0";
    const std::u16string p1 = PaintName({u"P1", u"TFIN", u"3001", u"Kritt", u"S 0502-Y", u"Lum88", u"Vegg", u"G05"});
    const std::u16string p2 = PaintName({u"P2", u"TFIN", u"3001", u"Kritt", u"S 0502-Y", u"Lum88", u"Vegg", u"G05"});
    const std::u16string p2grov =
        PaintName({u"P2", u"TGROV", u"3001", u"Kritt", u"S 0502-Y", u"Lum88", u"Vegg", u"G05"});
    const std::u16string tak = PaintName({u"P3", u"Tno", u"3001", u"Kritt", u"S 0502-Y", u"Lum88", u"Tak", u"G05"});
    const std::set<std::u16string> shared = dialogs::SharedProductNames({p1, p2, p2grov, tak, u"Vegg"}, nbsp);
    EXPECT_EQ(shared, std::set<std::u16string>{u"Vegg"});
    EXPECT_EQ(dialogs::PaletteRowText(p1, nbsp, false, shared), u"3001 Kritt\nVegg (P1) G05 FIN");
    EXPECT_EQ(dialogs::PaletteRowText(p2, nbsp, false, shared), u"3001 Kritt\nVegg (P2) G05 FIN");
    EXPECT_EQ(dialogs::PaletteRowText(tak, nbsp, false, shared), u"3001 Kritt\nTak G05");
    EXPECT_EQ(dialogs::PaletteRowText(p1, nbsp, true, shared), u"3001 P1 G05 FIN");
    EXPECT_TRUE(dialogs::SharedProductNames({p2, p2grov, tak}, nbsp).empty()) << "one product of each name";
}

// The count of uses stands on a line of its own: after a long product name and gloss
// on the row's second line it would be cut at the list's end ("i bruk i 12 elem...").
// "Vis bruk" answers for the current material: on for one that elements show.
TEST_F(PaletteDialogTest, TheCountShowsWholeUnderALongProductNameAndVisBrukFollowsIt) {
    const std::u16string longName = PaintName(
        {u"P7", u"TGROV", u"1063", u"Dyp granitt", u"S 7502-B", u"Lum12", u"Innevegg Supermatt Ekstra", u"G05"});
    AddMaterials({{longName, {0.3, 0.3, 0.3}}, {sortPaint, {0, 0, 0}}});
    for (int i = 0; i < 12; ++i) {
        host::sim::StoredElement wall = StraightWall();
        wall.record.wall.surfaces[2] = {2, 1};
        host.AddElement(wall);
    }
    Open();
    const host::sim::ItemView list = ItemOf(View(), Palette::materialListItem);
    ASSERT_EQ(list.rows.size(), 2u);
    const std::u16string& row = list.rows[0].text;
    const std::size_t last = row.rfind(u'\n');
    ASSERT_NE(last, std::u16string::npos);
    EXPECT_EQ(row.substr(last + 1), u"i bruk i 12 elementer");
    // The swatch and its margins off the list's inner width, less its scroll bar.
    const double textWidth = 310 - 2 - (2 + 33 + 6) - 2;
    const std::u16string lines = row.substr(row.find(u'\n') + 1);
    const std::u16string productLine = lines.substr(0, lines.find(u'\n'));
    EXPECT_LE(testing_support::RowTextWidth(row.substr(last + 1)), textWidth);
    EXPECT_GT(testing_support::RowTextWidth(productLine + u" \u00B7 " + row.substr(last + 1)), textWidth)
        << "joined to the product's line, the count would be cut";
    EXPECT_TRUE(ItemOf(View(), Palette::usesItem).enabled);
    user.Perform(UserAction::ChooseRow(Palette::materialListItem, 2, palette));
    EXPECT_EQ(list.rows[1].text.substr(list.rows[1].text.rfind(u'\n') + 1), u"ikke i bruk");
    EXPECT_FALSE(ItemOf(View(), Palette::usesItem).enabled);
}

// A picture of the palette as a person sees it: the swatches in their colours beside
// the names, the chosen one highlighted. With VINRA_PICTURE_OUT set, the picture is
// also written there (docs/painter-palette.png is made so).
TEST_F(PaletteDialogTest, PictureShowsTheSwatchesBesideTheNames) {
    AddMaterials({{hvitPaint, {1, 1, 1}},
                  {sortPaint, {0.2, 0.4, 0.6}},
                  {blaPaint, {0, 0, 0.8}},
                  {PaintName({u"P1", u"Tno", u"1003", u"Grå\u00A0dis", u"S 5000-N", u"Lum12.345678",
                              u"Innevegg", u"G5"}),
                   {0.5, 0.5, 0.5}}});
    Open();
    user.Perform(UserAction::ChooseRow(Palette::materialListItem, 2, palette));

    const host::sim::WindowPicture picture(palette);
    EXPECT_EQ(picture.Width(), 330);
    EXPECT_EQ(picture.Height(), 690);
    const std::string path = (folder / "painter-palette.png").string();
    picture.WritePng(path);
    if (const char* out = std::getenv("VINRA_PICTURE_OUT")) picture.WritePng(out);
    // Rows of 48 from the list's inner corner (11, 106); each swatch 2 in from the row's left.
    auto pixel = [&](int x, int y) { return host::sim::PngPixel(path, x, y); };
    const NewDisplay::Color blue = pixel(29, 106 + 2 * 48 + 17), grey = pixel(29, 106 + 3 * 48 + 17);
    EXPECT_EQ(blue.red, 0);
    EXPECT_EQ(blue.green, 0);
    EXPECT_EQ(blue.blue, 204);
    EXPECT_EQ(grey.red, 127);
    EXPECT_EQ(grey.blue, 127);
}

}  // namespace
