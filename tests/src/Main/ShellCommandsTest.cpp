// Whole commands through the built add-on file in the stand-in host, played by the
// scripted user: both menus with the real colour manager and painter palette, the
// palette's buttons and view modes, painting with it, the palette window's messages,
// the project events and the unload, and failures on every path that must stay
// inside the add-on. Each looks at the session report, the undo history, the
// project's materials and elements and the palette window as the user sees it.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "host/sim/AddOnLoader.hpp"
#include "host/sim/DialogManager.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "src/Dialogs/PaletteDialog.hpp"
#include "tessel/ac/interop/ReportWriter.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/src/Main/AddOnFolder.hpp"
#include "tests/src/Painting/HostFault.hpp"
#include "tests/src/Painting/PaintingFixture.hpp"
#include "tests/support/PainterRow.hpp"

namespace {

namespace fs = boost::filesystem;
using host::sim::UserAction;
using testing_support::hvitPaint;
using testing_support::PaintName;
using testing_support::sortPaint;
using Palette = vinra::dialogs::PaletteDialog;
using Entries = std::vector<std::pair<std::string, bool>>;

constexpr short palette = Palette::resourceId;
constexpr short colourManager = 32501;
// Items of the colour manager.
constexpr short createItem = 1, closeItem = 2, gridItem = 11, addItem = 17, goToPaletteItem = 25;

const std::u16string grayPaint =
    PaintName({u"P2", u"Tno", u"1003", u"Grå\u00A0dis", u"S 5000-N", u"Lum12.3457", u"Tak", u"G5"});

// "Vis bruk" (11) among them: the wall shows the white paint.
const std::set<short> allItems{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const std::set<short> withoutPaint{1, 2, 3, 4, 5, 6, 7, 8};

// The two entries a guarded command leaves when nothing was printed.
const Entries quietCommand{{"", false}, {"", false}};

// What the palette's edge reports for a failure: the alert and the guard's text, as a
// guarded command writes them, then the empty standard output.
Entries FailureReport(const std::string& message) {
    return {{tessel::ac::interop::commandFailedAlert, true},
            {"LOAD FAILED! \n" + message + "\n", false},
            {"", false}};
}

// The installed add-on copied into the test's own folder (which holds the small
// catalogue), so a test can change what lies beside the add-on file; "Betong" and the
// white paint in the project, and a wall.
class ShellCommandsTest : public testing_support::ProjectFixture {
protected:
    ShellCommandsTest() {
        testing_support::CopyInstalledAddOn(folder, false);
        host.SetLocalApplicationDataFolder((folder / "LocalAppData").string());
        AddMaterial(u"Betong");
        hvit = AddMaterial(hvitPaint);
        wall = host.AddElement(testing_support::StraightWall());
        wallBefore = Stored();
        user.ClearQueue();
    }
    ~ShellCommandsTest() override {
        user.ClearQueue();
        addOn.reset();
    }

    void Load() { addOn.emplace(host, host::sim::AddOnFileIn(folder.string())); }
    GSErrCode Command(const char* text, std::vector<UserAction> actions = {}) {
        for (auto& action : actions) user.Queue(std::move(action));
        const GSErrCode result = host.Interface().RunMenuCommand(text);
        EXPECT_EQ(user.Pending(), 0u) << "actions left over after " << text;
        user.ClearQueue();
        return result;
    }
    GSErrCode Message(Int32 message, bool* answer = nullptr) {
        return host.Interface().SendWindowMessage(palette, message, answer);
    }
    // Hands the loaded add-on another function table, as a host whose operations fail would.
    void HandTheAddOn(const API_FunctionTable* table) {
        void* module = dlopen(host::sim::AddOnFileIn(folder.string()).c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(module, nullptr);
        auto* setUp = reinterpret_cast<API_SetUpModuleProc*>(dlsym(module, "ACAPI_SetUpModule"));
        ASSERT_NE(setUp, nullptr);
        setUp(table);
        dlclose(module);
    }

    // The palette window as the user sees it, and the dialog manager's record of it.
    static host::sim::WindowView View() { return host::sim::ViewWindow(palette); }
    static DG::Impl::PanelState* PaletteWindow() {
        return host::sim::DialogManager::Instance().Find(palette);
    }
    static int PaletteWindows() {
        int count = 0;
        for (const auto& window : host::sim::DialogManager::Instance().Windows())
            if (window->resource->id == palette) ++count;
        return count;
    }
    static host::sim::ItemView ItemOf(short item) {
        return View().items.at(static_cast<std::size_t>(item - 1));
    }
    static std::set<short> Enabled() {
        std::set<short> enabled;
        for (const auto& item : View().items)
            if (item.enabled) enabled.insert(item.number);
        return enabled;
    }
    // The rows the painter list shows for these material names, in list or icon mode
    // (in list mode with the count of the elements that show each).
    static std::vector<std::u16string> RowTexts(const std::vector<std::u16string>& names,
                                                bool iconMode = false) {
        std::vector<std::u16string> texts;
        for (const auto& name : names) texts.push_back(testing_support::PainterRow(name, iconMode));
        return texts;
    }
    static std::vector<std::u16string> ListTexts() {
        std::vector<std::u16string> texts;
        for (const auto& row : ItemOf(Palette::materialListItem).rows) texts.push_back(row.text);
        return texts;
    }
    static short SelectedRow() {
        for (const auto& row : ItemOf(Palette::materialListItem).rows)
            if (row.selected) return row.number;
        return 0;
    }
    static std::u16string PaintButtonText() { return ItemOf(Palette::paintItem).text; }

    std::vector<std::u16string> MaterialNames() const {
        std::vector<std::u16string> names;
        for (const auto& slot : host.CurrentProject().materials)
            if (!slot.deleted) names.push_back(slot.name.ToU16());
        return names;
    }
    const host::sim::StoredElement& Stored() const { return *host.Element(wall); }
    // The project neither changed nor has a step open.
    void ExpectProjectUntouched(const std::vector<std::u16string>& materials) const {
        EXPECT_TRUE(host.UndoHistory().empty());
        EXPECT_FALSE(host.InUndoableStep());
        EXPECT_EQ(MaterialNames(), materials);
        EXPECT_EQ(host.CurrentProject().elements.size(), 1u);
        EXPECT_TRUE(testing_support::SameRecord(wallBefore.record, Stored().record));
    }

    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
    std::optional<host::sim::AddOnLoader> addOn;
    API_AttributeIndex hvit = 0;
    API_Guid wall{};
    host::sim::StoredElement wallBefore;
};

TEST_F(ShellCommandsTest, ColourPaletteAcceptedCreatesTheMaterialsThenShowsThePaletteWithThem) {
    AddMaterial(sortPaint);
    Load();
    EXPECT_EQ(
        Command("Colour Palette",
                {UserAction::ChooseText(gridItem, u"1003 Grå\u00A0dis", colourManager),
                 UserAction::Click(addItem, colourManager), UserAction::Click(createItem, colourManager),
                 UserAction::Click(goToPaletteItem, colourManager)}),
        NoError);

    EXPECT_EQ(Report(), quietCommand);
    EXPECT_EQ(host.UndoHistory(), (std::vector<std::string>{"Create/Delete surface materials"}));
    EXPECT_EQ(MaterialNames(), (std::vector<std::u16string>{u"Betong", hvitPaint, sortPaint, grayPaint}));
    EXPECT_EQ(host.CurrentProject().libraries.size(), 1u);  // the texture library
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(colourManager), nullptr);

    ASSERT_EQ(PaletteWindows(), 1);
    const host::sim::WindowView view = View();
    EXPECT_EQ(view.title, u"Vinra Tintra Painter");
    EXPECT_TRUE(view.visible);
    EXPECT_TRUE(PaletteWindow()->activated);
    EXPECT_EQ(PaletteWindow()->showPosition, DG::DefaultPosition);
    EXPECT_EQ(PaletteWindow()->zPosition, DG::TopMostPosition);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint, sortPaint, grayPaint}));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(PaintButtonText(), u"Male");
    EXPECT_EQ(Enabled(), allItems);
}

TEST_F(ShellCommandsTest, ColourPaletteClosedWithoutAcceptingMakesNoPalette) {
    Load();
    const std::pair<const char*, UserAction> closings[] = {
        {"Lukk", UserAction::Click(closeItem, colourManager)},
        {"the close box", UserAction::Close(colourManager)}};
    for (const auto& [name, closing] : closings) {
        SCOPED_TRACE(name);
        host.ClearSessionReport();
        EXPECT_EQ(Command("Colour Palette", {closing}), NoError);
        EXPECT_EQ(Report(), quietCommand);
        EXPECT_EQ(PaletteWindows(), 0);
        EXPECT_EQ(host::sim::DialogManager::Instance().Find(colourManager), nullptr);
        ExpectProjectUntouched({u"Betong", hvitPaint});
    }
}

TEST_F(ShellCommandsTest, ColourPainterMakesOnePaletteThenOnlyRefreshesAndBringsItToTheFront) {
    Load();
    EXPECT_EQ(Command("Colour Painter"), NoError);
    ASSERT_EQ(PaletteWindows(), 1);
    EXPECT_TRUE(View().visible);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint}));

    // Hidden and behind other windows; meanwhile a paint material was added.
    EXPECT_EQ(Message(APIPalMsg_Hide), NoError);
    PaletteWindow()->zPosition = 0;
    PaletteWindow()->activated = false;
    const DG::Impl::PanelState* first = PaletteWindow();
    AddMaterial(sortPaint);
    EXPECT_EQ(Command("Colour Painter"), NoError);

    EXPECT_EQ(PaletteWindows(), 1);
    EXPECT_EQ(PaletteWindow(), first);
    EXPECT_TRUE(View().visible);
    EXPECT_TRUE(PaletteWindow()->activated);
    EXPECT_EQ(PaletteWindow()->zPosition, DG::TopMostPosition);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint, sortPaint}));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(Report(), (Entries{{"", false}, {"", false}, {"", false}, {"", false}}));
    ExpectProjectUntouched({u"Betong", hvitPaint, sortPaint});
}

// The painter's counts follow every change of the project told to the element
// observer, element by element, while the palette is open: walls drawn and deleted by
// the host, walls given other materials in a step of the host's tools, an undo and a
// redo of that step, and a paint step of the palette itself. After each the rows read
// as a fresh walk of the project counts them, and no edit walked the project.
TEST_F(ShellCommandsTest, ThePaintersCountsFollowEachChangeOfTheProject) {
    const API_AttributeIndex sort = AddMaterial(sortPaint);
    Load();
    Command("Colour Painter");
    ASSERT_EQ(ListTexts(), RowTexts({hvitPaint, sortPaint}));
    auto wallAt = [](double y, API_AttributeIndex material) {
        host::sim::StoredElement e = testing_support::StraightWall();
        e.record.wall.begC = {0, y};
        e.record.wall.endC = {4, y};
        e.record.wall.surfaces[0] = {material, 1};
        return e;  // its top shows the white paint, as the first wall's does
    };
    // The host's own tool: the walls' front faces (slot 0) given another material in one step.
    auto repaint = [this](std::vector<API_Guid> walls, API_AttributeIndex material) {
        return [this, walls, material] {
            host.CallUndoableCommand("Host edit", [&] {
                for (const API_Guid& guid : walls) {
                    API_Element element = host.Element(guid)->record;
                    element.wall.surfaces[0] = {material, 1};
                    API_Element mask;
                    std::memset(&mask, 0xFF, sizeof mask);
                    if (GSErrCode err = host.ChangeElement(&element, &mask, nullptr, 0); err != NoError) return err;
                }
                return NoError;
            });
        };
    };
    API_Guid second{}, third{};
    struct Edit {
        const char* what;
        std::function<void()> edit;
        std::vector<std::u16string> counts;  // the rows' last lines: the white paint's, the black's
        // The first click of a painting run lists the walls and slabs for the contrast
        // check's plan index, which is kept from then on.
        bool listsForThePlanIndex = false;
    };
    const std::vector<Edit> edits{
        {"a wall drawn with the black paint in front", [&] { second = host.AddElement(wallAt(5, sort)); },
         {u"i bruk i 2 elementer", u"i bruk i 1 element"}},
        {"a wall drawn with no paint", [&] { third = host.AddElement(wallAt(10, 1)); },
         {u"i bruk i 3 elementer", u"i bruk i 1 element"}},
        {"the first and third walls' fronts painted black in one step", [&] { repaint({wall, third}, sort)(); },
         {u"i bruk i 3 elementer", u"i bruk i 3 elementer"}},
        {"the step undone", [&] { host.Undo(); }, {u"i bruk i 3 elementer", u"i bruk i 1 element"}},
        {"the step done again", [&] { host.Redo(); }, {u"i bruk i 3 elementer", u"i bruk i 3 elementer"}},
        {"the second wall's front painted white", [&] { repaint({second}, hvit)(); },
         {u"i bruk i 3 elementer", u"i bruk i 2 elementer"}},
        {"the second wall deleted", [&] { host.RemoveElement(second); },
         {u"i bruk i 2 elementer", u"i bruk i 2 elementer"}},
        {"the third wall deleted", [&] { host.RemoveElement(third); },
         {u"i bruk i 1 element", u"i bruk i 1 element"}},
        {"the first wall painted white whole from the palette",
         [&] {
             user.Perform(UserAction::ChooseText(Palette::methodPopUpItem, u"Hele elementet", palette));
             host.ClickElement(wall, {2, 0, 1.5});
             host.CancelPointInput();
             user.Perform(UserAction::Click(Palette::paintItem, palette));
         },
         {u"i bruk i 1 element", u"ikke i bruk"},
         true},
        {"the paint step undone", [&] { host.Undo(); }, {u"i bruk i 1 element", u"i bruk i 1 element"}},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        host.RecordCalls(true);
        host.ClearCallLog();
        edit.edit();
        host.RecordCalls(false);
        if (!edit.listsForThePlanIndex)
            for (const std::string& call : host.CallLog()) EXPECT_NE(call, "GetElemList");
        const std::vector<std::u16string> fresh = RowTexts({hvitPaint, sortPaint});
        EXPECT_EQ(ListTexts(), fresh);
        ASSERT_EQ(fresh.size(), edit.counts.size());
        for (std::size_t i = 0; i < fresh.size(); ++i)
            EXPECT_EQ(fresh[i].substr(fresh[i].rfind(u'\n') + 1), edit.counts[i]) << i;
    }
}

TEST_F(ShellCommandsTest, PaintsWithThePaletteUntilTheSecondPress) {
    AddMaterial(sortPaint);
    Load();
    Command("Colour Painter");
    host.ClearSessionReport();
    user.Perform(UserAction::ChooseText(Palette::materialListItem, RowTexts({sortPaint})[0], palette));
    user.Perform(UserAction::ChooseText(Palette::methodPopUpItem, u"Hele elementet", palette));

    std::u16string textWhileWaiting, textAfterSecondPress;
    std::set<short> enabledWhileWaiting;
    host.ClickElement(wall, {2, 0, 1.5}, [&] {
        Message(APIPalMsg_InputBegins);
        enabledWhileWaiting = Enabled();
        textWhileWaiting = PaintButtonText();
    });
    // The paint command asks for the next element; the user presses the button again.
    host.CancelPointInput([&] {
        user.Perform(UserAction::Click(Palette::paintItem, palette));
        textAfterSecondPress = PaintButtonText();
    });
    host.ClickElement(wall, {2, 0.3, 1.5});  // never asked for: painting has stopped
    user.Perform(UserAction::Click(Palette::paintItem, palette));
    Message(APIPalMsg_InputEnds);

    EXPECT_EQ(enabledWhileWaiting, (std::set<short>{Palette::logoItem, Palette::paintItem}));
    EXPECT_EQ(textWhileWaiting, u"Avslutt Male");
    EXPECT_EQ(textAfterSecondPress, u"Male");
    EXPECT_EQ(PaintButtonText(), u"Male");
    EXPECT_EQ(Enabled(), allItems);
    EXPECT_EQ(host.PendingPointAnswers(), 1u);
    EXPECT_EQ(host.UndoHistory(), std::vector<std::string>{"RePaint surface"});
    for (int s : {0, 1, 2}) {
        EXPECT_EQ(Stored().record.wall.surfaces[s].material, 3) << s;  // the black paint
        EXPECT_EQ(Stored().record.wall.surfaces[s].overridden, 1) << s;
    }
    EXPECT_EQ(MaterialNames(), (std::vector<std::u16string>{u"Betong", hvitPaint, sortPaint}));
    EXPECT_TRUE(Report().empty());
}

TEST_F(ShellCommandsTest, TheViewModesAndTheLogoWorkThroughTheModule) {
    AddMaterial(sortPaint);
    Load();
    Command("Colour Painter");
    host.ClearSessionReport();
    user.Perform(UserAction::ChooseRow(Palette::materialListItem, 2, palette));

    user.Perform(UserAction::Click(Palette::iconModeItem, palette));
    const DG::Impl::ItemState& list = PaletteWindow()->items[Palette::materialListItem - 1];
    EXPECT_EQ(list.viewMode, DG::IconMode);
    EXPECT_EQ(list.cellWidth, 100);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint, sortPaint}, true)) << "a text under each swatch";
    EXPECT_EQ(SelectedRow(), 2);

    user.Perform(UserAction::Click(Palette::listModeItem, palette));
    EXPECT_EQ(list.viewMode, DG::ListMode);
    EXPECT_EQ(list.cellWidth, 200);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint, sortPaint}));
    EXPECT_EQ(SelectedRow(), 2);

    user.Perform(UserAction::Click(Palette::logoItem, palette));
    ASSERT_EQ(host.OpenedAddresses().size(), 1u);
    EXPECT_EQ(host.OpenedAddresses()[0].verb, "open");
    EXPECT_TRUE(Report().empty());
    ExpectProjectUntouched({u"Betong", hvitPaint, sortPaint});
}

TEST_F(ShellCommandsTest, OpenMessageBeforeAnyCommandMakesAndFillsThePalette) {
    AddMaterial(sortPaint);
    Load();
    EXPECT_EQ(Message(APIPalMsg_Open), NoError);
    ASSERT_EQ(PaletteWindows(), 1);
    EXPECT_TRUE(View().visible);
    EXPECT_TRUE(PaletteWindow()->activated);
    EXPECT_EQ(PaletteWindow()->zPosition, DG::TopMostPosition);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint, sortPaint}));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(Enabled(), allItems);
    EXPECT_TRUE(Report().empty());
    ExpectProjectUntouched({u"Betong", hvitPaint, sortPaint});
}

// Each message on an open palette, from a shown, frontmost palette with every item enabled.
struct MessageCase {
    const char* name;
    Int32 message;
    bool visible;             // afterwards
    std::set<short> enabled;  // afterwards
    bool raised;              // the z-position set again
};

TEST_F(ShellCommandsTest, EachMessageDrivesTheOpenPalette) {
    Load();
    Message(APIPalMsg_Open);
    const MessageCase cases[] = {
        {"close", APIPalMsg_Close, false, allItems, false},
        {"hide", APIPalMsg_Hide, false, allItems, false},
        {"show", APIPalMsg_Show, true, allItems, true},
        {"input begins", APIPalMsg_InputBegins, true, {Palette::logoItem, Palette::paintItem}, false},
        {"input ends", APIPalMsg_InputEnds, true, allItems, true},
        {"open", APIPalMsg_Open, true, allItems, true},
        {"visibility question", APIPalMsg_IsVisible, true, allItems, false},
        {"unknown", 8, true, allItems, false},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Message(APIPalMsg_Show);
        Message(APIPalMsg_InputEnds);
        if (c.message == APIPalMsg_InputEnds) Message(APIPalMsg_InputBegins);
        if (c.message == APIPalMsg_Show) Message(APIPalMsg_Hide);
        PaletteWindow()->zPosition = 0;
        bool answer = !c.visible;
        EXPECT_EQ(Message(c.message, &answer), NoError);
        EXPECT_EQ(View().visible, c.visible);
        EXPECT_EQ(Enabled(), c.enabled);
        EXPECT_EQ(PaletteWindow()->zPosition, c.raised ? DG::TopMostPosition : 0);
        EXPECT_EQ(answer, c.message == APIPalMsg_IsVisible ? c.visible : !c.visible);
    }
    // The question answered for a hidden palette too.
    Message(APIPalMsg_Hide);
    bool answer = true;
    Message(APIPalMsg_IsVisible, &answer);
    EXPECT_FALSE(answer);
    EXPECT_EQ(PaletteWindows(), 1);
    EXPECT_TRUE(Report().empty());
    ExpectProjectUntouched({u"Betong", hvitPaint});
}

TEST_F(ShellCommandsTest, InputEndsWithoutPaintMaterialsLeavesTheMethodAndPaintButtonOff) {
    host.Setup().materials[static_cast<std::size_t>(hvit - 1)].deleted = true;
    Load();
    Message(APIPalMsg_Open);
    EXPECT_TRUE(ListTexts().empty());
    EXPECT_EQ(Enabled(), withoutPaint);
    Message(APIPalMsg_InputBegins);
    Message(APIPalMsg_InputEnds);
    EXPECT_EQ(Enabled(), withoutPaint);
    EXPECT_THROW(user.Perform(UserAction::Click(Palette::paintItem, palette)), host::sim::DialogError);
    EXPECT_TRUE(Report().empty());
    ExpectProjectUntouched({u"Betong"});
}

TEST_F(ShellCommandsTest, ProjectEventsCloseThePaletteAndTheNextColourManagerAddsTheTextureLibraryAgain) {
    Load();
    EXPECT_EQ(Command("Colour Palette", {UserAction::Click(closeItem, colourManager)}), NoError);
    ASSERT_EQ(host.CurrentProject().libraries.size(), 1u);
    for (API_ProjectEventID event : {APINotify_New, APINotify_NewAndReset, APINotify_Close, APINotify_Quit}) {
        SCOPED_TRACE(event);
        Command("Colour Painter");
        host.Setup().libraries.clear();  // as in the new project
        // Within one project the library is added once only.
        Command("Colour Palette", {UserAction::Click(closeItem, colourManager)});
        EXPECT_TRUE(host.CurrentProject().libraries.empty());

        GSErrCode result = APIERR_GENERAL;
        EXPECT_TRUE(host.Interface().SendProjectEvent(event, &result));
        EXPECT_EQ(result, NoError);
        EXPECT_FALSE(View().visible);
        EXPECT_EQ(PaletteWindows(), 1);

        Command("Colour Palette", {UserAction::Click(closeItem, colourManager)});
        EXPECT_EQ(host.CurrentProject().libraries.size(), 1u);
    }
    // An event the add-on does not catch leaves both the palette and the flag.
    Command("Colour Painter");
    host.Setup().libraries.clear();
    EXPECT_FALSE(host.Interface().SendProjectEvent(APINotify_Open));
    EXPECT_TRUE(View().visible);
    Command("Colour Palette", {UserAction::Click(closeItem, colourManager)});
    EXPECT_TRUE(host.CurrentProject().libraries.empty());
    for (const auto& [text, alert] : Report()) {
        EXPECT_EQ(text, "");
        EXPECT_FALSE(alert);
    }
    EXPECT_TRUE(host.UndoHistory().empty());
}

TEST_F(ShellCommandsTest, AddingColoursFromThePaletteShowsTheProjectsMaterialsWhicheverButtonCloses) {
    const std::pair<const char*, short> closings[] = {{"Lukk", closeItem},
                                                      {"Gå til palett", goToPaletteItem}};
    Load();
    Command("Colour Painter");
    for (const auto& [name, button] : closings) {
        SCOPED_TRACE(name);
        host.Setup().materials.resize(2);
        Message(APIPalMsg_Open);
        AddMaterial(sortPaint);
        host.ClearSessionReport();
        user.Perform(UserAction::ChooseRow(Palette::materialListItem, 1, palette));
        user.Queue(UserAction::ChooseText(gridItem, u"1003 Grå\u00A0dis", colourManager));
        user.Queue(UserAction::Click(addItem, colourManager));
        user.Queue(UserAction::Click(createItem, colourManager));
        user.Queue(UserAction::Click(button, colourManager));
        user.Perform(UserAction::Click(Palette::addColorsItem, palette));

        EXPECT_EQ(user.Pending(), 0u);
        EXPECT_EQ(host::sim::DialogManager::Instance().Find(colourManager), nullptr);
        EXPECT_EQ(ListTexts(), RowTexts({hvitPaint, sortPaint, grayPaint}));
        EXPECT_EQ(SelectedRow(), 1);
        EXPECT_EQ(Enabled(), allItems);
        EXPECT_EQ(PaletteWindows(), 1);
        EXPECT_EQ(host.UndoHistory().back(), "Create/Delete surface materials");
        EXPECT_EQ(MaterialNames(), (std::vector<std::u16string>{u"Betong", hvitPaint, sortPaint, grayPaint}));
        EXPECT_TRUE(Report().empty());
    }
}

TEST_F(ShellCommandsTest, AScopeThatCannotBeOpenedWhilePaintingIsReportedAndStopsPainting) {
    Load();
    Command("Colour Painter");
    host.ClearSessionReport();
    {
        testing_support::HostFault fault(host, "GDAT", 0, APIERR_BADID);
        HandTheAddOn(ACAPI_GetFunctionTable());
        host.ClickElement(wall, {2, 0, 1.5}, [&] { Message(APIPalMsg_InputBegins); });
        EXPECT_NO_THROW(user.Perform(UserAction::Click(Palette::paintItem, palette)));
        HandTheAddOn(&host.FunctionTable());
    }
    EXPECT_EQ(Report(), FailureReport("Cannot query current database type: APIERR_BADID"));
    EXPECT_EQ(PaintButtonText(), u"Male");
    EXPECT_EQ(Enabled(), allItems);
    EXPECT_TRUE(View().visible);
    ExpectProjectUntouched({u"Betong", hvitPaint});
    EXPECT_EQ(host.OpenMemoParts(), 0u);
    EXPECT_FALSE(host.GroupsSuspended());
    EXPECT_EQ(host.CurrentDatabase().typeID, APIWind_FloorPlanID);

    // Painting works again once the host serves the database.
    host.ClearSessionReport();
    host.ClickElement(wall, {2, 0, 1.5});
    user.Perform(UserAction::Click(Palette::paintItem, palette));
    EXPECT_EQ(host.UndoHistory(), std::vector<std::string>{"RePaint surface"});
    EXPECT_EQ(Stored().record.wall.surfaces[1].material, hvit);
    EXPECT_TRUE(Report().empty());
}

// A paint material whose colour the catalogue no longer has is reported once and
// listed in the colour manager, which opens as ever; the painter keeps working with it.
TEST_F(ShellCommandsTest, AColourGoneFromTheCatalogueIsReportedAndLocksNothing) {
    Load();
    Command("Colour Painter");
    host.ClearSessionReport();
    // The catalogue replaced by one that lacks the white paint's colour.
    std::string broken = testing_support::smallCatalogue;
    for (
        const std::string& line : std::vector<std::string>{
            R"(<Color id="1001" r="255" g="255" b="255" ncs="S 0500-N" luminance="92.5"/>)",
            R"(<ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G5" std.nr="1001" produkter="P1"/>)"}) {
        const std::size_t at = broken.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        broken.erase(at, line.size());
    }
    WriteFile("vinra_product_db.xml", broken);

    user.Queue(UserAction::Click(closeItem, colourManager));
    EXPECT_NO_THROW(user.Perform(UserAction::Click(Palette::addColorsItem, palette)));
    EXPECT_EQ(user.Pending(), 0u) << "the colour manager did not open";
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(colourManager), nullptr);
    const Entries report = Report();
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].first.rfind("A material the catalogue no longer sells is listed as \"utg\u00e5tt\": "
                                    "Invalid color code: 1001 [" + tessel::ToUtf8(hvitPaint) + "]",
                                    0),
              0u)
        << report[0].first;
    EXPECT_FALSE(report[0].second);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint}));
    EXPECT_EQ(PaintButtonText(), u"Male");
    EXPECT_EQ(Enabled(), allItems);
    ExpectProjectUntouched({u"Betong", hvitPaint});

    // Painting still works.
    host.ClearSessionReport();
    host.ClickElement(wall, {2, 0, 1.5});
    user.Perform(UserAction::Click(Palette::paintItem, palette));
    EXPECT_EQ(host.UndoHistory(), std::vector<std::string>{"RePaint surface"});
    EXPECT_TRUE(Report().empty());
}

TEST_F(ShellCommandsTest, AddingColoursWithAMissingOrIncompleteCatalogue) {
    Load();
    Command("Colour Painter");
    const std::string catalogue = (folder / "vinra_product_db.xml").string();

    // Missing: the palette's edge reports it, and no colour manager opens.
    fs::rename(catalogue, catalogue + ".away");
    host.ClearSessionReport();
    EXPECT_NO_THROW(user.Perform(UserAction::Click(Palette::addColorsItem, palette)));
    EXPECT_EQ(Report(), FailureReport("File not found: " + catalogue));
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint}));
    EXPECT_EQ(Enabled(), allItems);

    // Incomplete: the loader reports it, and the colour manager still opens on what was read.
    std::string incomplete = testing_support::smallCatalogue;
    const std::string variations = "</Variations>";
    incomplete.insert(
        incomplete.find(variations),
        R"(<ProductVariation pos="4.1" colorchart="C1" baser="A" glansgrader="G5" std.nr="1001" produkter="P9"/>)");
    WriteFile("vinra_product_db.xml", incomplete);
    AddMaterial(sortPaint);
    host.ClearSessionReport();
    user.Queue(UserAction::Click(closeItem, colourManager));
    EXPECT_NO_THROW(user.Perform(UserAction::Click(Palette::addColorsItem, palette)));
    EXPECT_EQ(user.Pending(), 0u) << "the colour manager did not open";
    EXPECT_EQ(Report(), (Entries{{"Inconsistent database! A variation refers to an invalid product.", false},
                                 {testing_support::loadFailedAlert, true}}));
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint, sortPaint}));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(PaintButtonText(), u"Male");
    ExpectProjectUntouched({u"Betong", hvitPaint, sortPaint});
}

// The small catalogue with an exterior chart that has neither id, name nor picture:
// it gets no popup entry, so choosing "Eksteriør" cannot show it as chosen and the
// colour manager's handler fails.
std::string CatalogueWithAnUnshowableChart() {
    std::string catalogue = testing_support::smallCatalogue;
    const std::string charts = "</ColorCharts>";
    catalogue.insert(catalogue.find(charts), R"(<ColorChart id="" no="" type="exterior" texture="no"/>)");
    return catalogue;
}

TEST_F(ShellCommandsTest, AFailureInsideTheColourManagerIsReportedAndTheWindowStays) {
    WriteFile("vinra_product_db.xml", CatalogueWithAnUnshowableChart());
    Load();
    Entries failure = FailureReport("Unable to select color chart: ");

    // From the menu: the handler's edge reports it; the window stays with the interior
    // choice it had, and the user goes on to the palette.
    EXPECT_EQ(Command("Colour Palette", {UserAction::ChooseText(6, u"Eksteriør", colourManager),
                                         UserAction::Click(goToPaletteItem, colourManager)}),
              NoError);
    Entries menuReport = failure;
    menuReport.push_back({"", false});  // the command's own quiet output and error
    menuReport.push_back({"", false});
    EXPECT_EQ(Report(), menuReport);
    EXPECT_EQ(PaletteWindows(), 1);

    // From the palette's "Legg til flere farger": the same, and the palette is untouched.
    host.ClearSessionReport();
    user.Queue(UserAction::ChooseText(6, u"Eksteriør", colourManager));
    user.Queue(UserAction::Click(closeItem, colourManager));
    EXPECT_NO_THROW(user.Perform(UserAction::Click(Palette::addColorsItem, palette)));
    EXPECT_EQ(user.Pending(), 0u);
    EXPECT_EQ(Report(), failure);
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(colourManager), nullptr);
    EXPECT_TRUE(View().visible);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint}));
    EXPECT_EQ(PaintButtonText(), u"Male");
    EXPECT_EQ(Enabled(), allItems);
    ExpectProjectUntouched({u"Betong", hvitPaint});
}

TEST_F(ShellCommandsTest, APaletteThatCannotReadTheProjectIsReportedAndMadeAtTheNextCommand) {
    // The white paint names a fill the project does not have.
    host.Setup().materials[static_cast<std::size_t>(hvit - 1)].record.material.ifill = 999;
    Load();
    EXPECT_EQ(Command("Colour Painter"), NoError);
    const Entries report = Report();
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0], std::make_pair(std::string(tessel::ac::interop::commandFailedAlert), true));
    EXPECT_EQ(report[1].first.rfind("LOAD FAILED! \n", 0), 0u) << report[1].first;
    EXPECT_EQ(PaletteWindows(), 0);

    // The host's open message meets the same failure at its own edge.
    host.ClearSessionReport();
    EXPECT_EQ(Message(APIPalMsg_Open), NoError);
    ASSERT_EQ(Report().size(), 2u);
    EXPECT_TRUE(Report()[0].second);
    EXPECT_EQ(Report()[1].first, report[1].first);
    EXPECT_EQ(PaletteWindows(), 0);

    host.Setup().materials[static_cast<std::size_t>(hvit - 1)].record.material.ifill = 0;
    host.ClearSessionReport();
    EXPECT_EQ(Command("Colour Painter"), NoError);
    EXPECT_EQ(Report(), quietCommand);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint}));
    ExpectProjectUntouched({u"Betong", hvitPaint});
}

TEST_F(ShellCommandsTest, UnloadClosesThePaletteAndDestroysItWithTheAddOn) {
    Load();
    // The catalogue read and the palette made through the colour manager.
    Command("Colour Palette", {UserAction::Click(goToPaletteItem, colourManager)});
    ASSERT_EQ(PaletteWindows(), 1);
    host.ClearSessionReport();
    const std::size_t before = host.Interface().Calls().size();
    EXPECT_EQ(addOn->Unload(), NoError);
    const std::vector<std::string> calls(
        host.Interface().Calls().begin() + static_cast<std::ptrdiff_t>(before),
        host.Interface().Calls().end());
    EXPECT_EQ(calls, (std::vector<std::string>{"FreeData", "CatchProjectEvents 227 off",
                                               "InstallElementObserver off", "UnregisterModelessWindow 32401",
                                               "Closed"}));
    EXPECT_EQ(PaletteWindows(), 0);
    // The file is really gone from the process: nothing of it stays tied to the thread.
    EXPECT_EQ(dlopen(host::sim::AddOnFileIn(folder.string()).c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_TRUE(Report().empty());
    ExpectProjectUntouched({u"Betong", hvitPaint});

    // Loaded again, the add-on makes a new palette.
    addOn.reset();
    Load();
    Command("Colour Painter");
    EXPECT_EQ(PaletteWindows(), 1);
    EXPECT_EQ(ListTexts(), RowTexts({hvitPaint}));
}

}  // namespace
