// The built add-on file loaded into the stand-in host as the host loads it: the
// entry points in order, what they register, the menu commands, the palette
// window's messages and the project events, and the unload.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <optional>

#include "host/api/ACAPinc.hpp"
#include "host/sim/AddOnLoader.hpp"
#include "host/sim/DialogManager.hpp"
#include "host/sim/Host.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tessel/ac/interop/ReportWriter.hpp"
#include "tests/src/Main/AddOnFolder.hpp"
#include "tests/support/CatalogueFixture.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = boost::filesystem;
using host::sim::AddOnLoader;

// A copy of the installed add-on (the file, its resources and the catalogue) in a
// folder of its own, so a test can change what lies beside the add-on file.
class ModuleTest : public testing_support::HostFixture {
protected:
    // Everything here happens before the module is loaded, so each test can still edit or remove
    // the copied files and then call Load itself.
    ModuleTest() {
        // The shipped catalogue is copied too, so a test that needs another one overwrites or
        // removes it before the load.
        testing_support::CopyInstalledAddOn(folder, true);
        host.SetLocalApplicationDataFolder((folder / "LocalAppData").string());
        // The scripted user is one object for the whole process, so clicks left over from an
        // earlier test would otherwise be played into this one's dialogs.
        host::sim::ScriptedUser::Instance().ClearQueue();
    }

    // Loads the copy, not the installed file. emplace destroys a loader already held before it
    // builds the next, and if the new loader's constructor throws, addOn is left empty.
    void Load() { addOn.emplace(host, addOnFile.string()); }

    // Gives the host's call log from position first onwards. The min keeps a position past the end
    // from forming an invalid iterator, so such a call yields an empty list.
    std::vector<std::string> CallsFrom(std::size_t first) const {
        const auto& calls = host.Interface().Calls();
        return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(first, calls.size())), calls.end()};
    }
    // Replaces a line of the copied string resources (to take a string away).
    void EditStrings(const std::string& line, const std::string& replacement) {
        // The edit has to come before Load to affect what the module reads at start-up. Reading
        // and writing in binary mode leaves every other byte, line ends included, as it was.
        const fs::path path = folder / "Resources" / "strings.txt";
        std::ifstream in(path.string(), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::size_t at = text.find(line);
        // A fatal assertion leaves only this helper, not the test that called it. The test then
        // goes on with unedited strings, and its later expectation of a failed load fails as well.
        ASSERT_NE(at, std::string::npos) << line;
        text.replace(at, line.size(), replacement);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller goes on to load the module.
        std::ofstream(path.string(), std::ios::binary) << text;
    }

    // Built from the base fixture's folder before the constructor body runs, so at this moment it
    // is only a path. The file appears there when the constructor copies the add-on.
    const fs::path addOnFile = folder / "VinraTintraPalette.apx";
    // Empty until Load. As a member of the derived class it is destroyed before the HostFixture
    // part, so the loader never outlives the fixture it was built on.
    std::optional<AddOnLoader> addOn;
};

TEST_F(ModuleTest, LoadCallsTheEntryPointsInOrderAndRegistersTheInterface) {
    Load();
    // The whole log is compared, so an extra, missing or reordered call fails the test. Menus are
    // registered during RegisterInterface, while their handlers, the window and the event hooks
    // wait for Initialize.
    const std::vector<std::string> expected = {"SetUpModule",
                                               "CheckEnvironment",
                                               "RegisterInterface",
                                               "RegisterMenu 32502 32522",
                                               "RegisterMenu 32503 32523",
                                               "RegisterMenu 32504 32525",
                                               "RegisterMenu 32540 32543",
                                               "Initialize",
                                               "InstallMenuHandler 32502",
                                               "InstallMenuHandler 32503",
                                               "InstallMenuHandler 32504",
                                               "InstallMenuHandler 32540",
                                               "RegisterModelessWindow 32401 1015",
                                               "CatchProjectEvents 227 on",
                                               "InstallElementObserver on"};
    EXPECT_EQ(host.Interface().Calls(), expected);
    EXPECT_EQ(host.Interface().AddOnInfo().name, GS::UniString("Vinra Tintra Palette"));
    EXPECT_EQ(host.Interface().AddOnInfo().description, GS::UniString("Vinra Tintra Palette"));
    EXPECT_EQ(addOn->Identity().resourceID, 32500);
    EXPECT_NE(addOn->Identity().developerID, 0u);
    EXPECT_NE(addOn->Identity().localID, 0u);
    EXPECT_TRUE(host.SessionReport().empty());
}

TEST_F(ModuleTest, TheAddOnsStateIsItsOwnAndTheTestProgramsStaysUntouched) {
    // An earlier test in this program may have filled the separator. Starting from empty is what
    // makes the check after the load tell whether the module wrote to this copy.
    vinra::nameSeparator.clear();
    Load();
    // Initialize read the separator into the module's copy; this program's copy of the
    // same code, and its own function table, are not the module's.
    EXPECT_TRUE(vinra::nameSeparator.empty());
    EXPECT_EQ(ACAPI_GetFunctionTable(), &host.FunctionTable());
    // Unloading is the other moment at which the table could be disturbed, so it is checked again
    // afterwards.
    addOn->Unload();
    EXPECT_EQ(ACAPI_GetFunctionTable(), &host.FunctionTable());
}

TEST_F(ModuleTest, MenusCarryTheirTextsAsGivenAndHaveTheirHandler) {
    Load();
    const auto& menus = host.Interface().Menus();
    // This must stop the test on a mismatch: the loop below runs over menus but indexes expected,
    // and a fifth menu would read past the end of that array.
    ASSERT_EQ(menus.size(), 4u);
    // The ^E3 ending is part of the registered command text and is compared unchanged, although
    // the other tests run the commands by name without it.
    const std::tuple<short, short, const char*, const char*> expected[] = {
        {32502, 32522, "Colour Palette^E3", "Åpner Vinra Tintra Palette..."},
        {32503, 32523, "Colour Painter^E3", "Åpner Vinra Tintra Painter..."},
        {32504, 32525, "Contrast Check^E3", "Åpner Vinra kontrastkontroll..."},
        {32540, 32543, "Paint Schedule^E3", "Åpner malingsskjemaet..."},
    };
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const auto& [menuId, promptId, command, prompt] = expected[i];
        EXPECT_EQ(menus[i].menuResID, menuId);
        EXPECT_EQ(menus[i].promptResID, promptId);
        EXPECT_EQ(menus[i].position, MenuCode_UserDef);
        EXPECT_EQ(menus[i].flags, 0u);
        EXPECT_EQ(menus[i].title.ToCStr(CC_UTF8), "Vinra");
        EXPECT_EQ(menus[i].command.ToCStr(CC_UTF8), command);
        EXPECT_EQ(menus[i].promptTitle.ToCStr(CC_UTF8), "Vinra");
        EXPECT_EQ(menus[i].prompt.ToCStr(CC_UTF8), prompt);
        EXPECT_NE(menus[i].handler, nullptr);
    }
}

TEST_F(ModuleTest, ThePaletteWindowIsRegisteredUnderItsGuidAndFlags) {
    Load();
    const host::sim::RegisteredWindow* window = host.Interface().Window(32401);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->controlFlags, 1015u);
    EXPECT_NE(window->handler, nullptr);
    // {c548a432-7983-44cd-9ab6-b64df127c178}
    EXPECT_EQ(window->guid.time_low, 0xc548a432u);
    EXPECT_EQ(window->guid.time_mid, 0x7983u);
    EXPECT_EQ(window->guid.time_hi_and_version, 0x44cdu);
    // The last eight bytes of the GUID are held singly: 9ab6 is split into 0x9a here and 0xb6 on
    // the next line, and b64df127c178 becomes the six node bytes in written order.
    EXPECT_EQ(window->guid.clock_seq_hi_and_reserved, 0x9au);
    EXPECT_EQ(window->guid.clock_seq_low, 0xb6u);
    const std::uint8_t node[6] = {0xb6, 0x4d, 0xf1, 0x27, 0xc1, 0x78};
    EXPECT_TRUE(std::equal(node, node + 6, window->guid.node));
    EXPECT_EQ(host.Interface().ProjectEventMask(), 227u);
}

TEST_F(ModuleTest, UnloadStopsEventsUnregistersThePaletteAndClosesTheFile) {
    Load();
    // Taken after the load, so that the comparison below covers only what the unload itself does.
    const std::size_t before = host.Interface().Calls().size();
    EXPECT_EQ(addOn->Unload(), NoError);
    // Both event sources are switched off before the window is unregistered, and the file is
    // closed last, when the host no longer holds a way to call into it.
    const std::vector<std::string> expected = {"FreeData", "CatchProjectEvents 227 off",
                                               "InstallElementObserver off", "UnregisterModelessWindow 32401",
                                               "Closed"};
    EXPECT_EQ(CallsFrom(before), expected);
    EXPECT_EQ(host.Interface().Window(32401), nullptr);
    EXPECT_FALSE(host.Interface().CatchesProjectEvents());
    EXPECT_FALSE(host.Interface().ObservesElements());
    EXPECT_TRUE(host.Interface().Menus().empty());
    // The file is really gone from the process, so its static state is destroyed, and
    // the next load builds it anew.
    EXPECT_EQ(dlopen(addOnFile.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    addOn.reset();
    Load();
    EXPECT_NE(host.Interface().Window(32401), nullptr);
}

TEST_F(ModuleTest, ColourPaletteWithTheShippedCatalogueEndsCleanly) {
    Load();
    // The click is queued first because the dialog opens and closes inside RunMenuCommand, which
    // leaves no later chance to answer it.
    host::sim::ScriptedUser::Instance().Queue(host::sim::UserAction::Click(2, 32501));  // "Lukk"
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Palette"), NoError);
    EXPECT_EQ(host::sim::ScriptedUser::Instance().Pending(), 0u) << "the colour manager did not run";
    // The guard's two report entries: nothing was written to either stream.
    const std::vector<std::pair<std::string, bool>> expected = {{"", false}, {"", false}};
    EXPECT_EQ(Report(), expected);
    EXPECT_TRUE(host.UndoHistory().empty());
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(32501), nullptr);
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(32401), nullptr);
}

TEST_F(ModuleTest, ColourPaletteWithAnInconsistentCatalogueAnswersMinus50AfterTheLoadersReport) {
    // The variation names product P9 while the only product is P1. Its colour 1001, chart C1 and
    // gloss G5 all exist, so the product is the one reference that cannot be resolved.
    WriteFile("vinra_product_db.xml", R"(<Root>
  <Localization><Localization id="1001" no="Hvit"/><Localization id="P1" no="Vegg"/></Localization>
  <Textures><Texture id="no" no="Ingen"/></Textures>
  <ColorCharts><ColorChart id="C1" no="Kart" type="interior" texture="no"/></ColorCharts>
  <Colors><Color id="1001" r="255" g="255" b="255" ncs="S 0500-N" luminance="92"/></Colors>
  <Glosses><Gloss id="G5" no="Helmatt"/></Glosses>
  <Products><Product id="P1" icon="p1.png"/></Products>
  <Variations>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G5" std.nr="1001" produkter="P9"/>
  </Variations>
</Root>)");
    Load();
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Palette"), -50);
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(32501), nullptr);
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(32401), nullptr);
    EXPECT_TRUE(host.UndoHistory().empty());
    // The loader's own message and alert come first, followed by the two empty entries that a
    // quiet command also leaves. The second member of each pair marks an alert.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Inconsistent database! A variation refers to an invalid product.", false},
        {testing_support::loadFailedAlert, true},
        {"", false},
        {"", false}};
    EXPECT_EQ(Report(), expected);
}

TEST_F(ModuleTest, ColourPaletteWithoutACatalogueReportsTheMissingFileWithTheAlert) {
    fs::remove(folder / "vinra_product_db.xml");
    Load();
    // The command answers NoError even though the catalogue is missing, unlike the -50 for an
    // inconsistent one. Here the failure shows only in the report.
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Palette"), NoError);
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(32501), nullptr);
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(32401), nullptr);
    EXPECT_TRUE(host.UndoHistory().empty());
    const std::vector<std::pair<std::string, bool>> expected = {
        {tessel::ac::interop::commandFailedAlert, true},
        {"LOAD FAILED! \nFile not found: " + (folder / "vinra_product_db.xml").string() + "\n", false},
        {"", false}};
    EXPECT_EQ(Report(), expected);
}

TEST_F(ModuleTest, ColourPainterRunsUnderTheGuard) {
    Load();
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Painter"), NoError);
    const std::vector<std::pair<std::string, bool>> expected = {{"", false}, {"", false}};
    EXPECT_EQ(Report(), expected);
}

TEST_F(ModuleTest, PaletteMessagesBeforeThereIsAPaletteDoNothingAndLeaveTheAnswer) {
    Load();
    // Both starting values are needed: with false alone, a handler that wrote false into the
    // answer would go unnoticed.
    for (bool preset : {false, true}) {
        // Every message but 6, which makes the palette.
        for (Int32 message : {1, 2, 3, 4, 5, 7, 8}) {
            bool answer = preset;
            EXPECT_EQ(host.Interface().SendWindowMessage(32401, message, &answer), NoError) << message;
            EXPECT_EQ(answer, preset) << message;
        }
    }
    EXPECT_TRUE(host.SessionReport().empty());
    EXPECT_NE(host.Interface().Window(32401), nullptr);
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(32401), nullptr);
}

TEST_F(ModuleTest, ProjectEventsOfTheMaskReachTheAddOnAndOthersDoNot) {
    Load();
    for (API_ProjectEventID event : {APINotify_New, APINotify_NewAndReset, APINotify_Close, APINotify_Quit}) {
        // Starts as an error, so NoError afterwards can only have been stored by the delivered
        // event.
        GSErrCode result = APIERR_GENERAL;
        EXPECT_TRUE(host.Interface().SendProjectEvent(event, &result)) << event;
        EXPECT_EQ(result, NoError) << event;
    }
    // This event is outside the registered mask, so the host reports that it was not delivered.
    EXPECT_FALSE(host.Interface().SendProjectEvent(APINotify_Open));
    EXPECT_TRUE(host.SessionReport().empty());
    // The add-on stays usable after the events.
    EXPECT_EQ(host.Interface().RunMenuCommand("Colour Painter"), NoError);
}

TEST_F(ModuleTest, AFailureInCheckEnvironmentIsReportedInsideAndTheAddOnDeclines) {
    // Only the entry is removed and the list's heading stays, so the module finds list 32000
    // without its first string.
    EditStrings("list 32000\n1 \"Vinra Tintra Palette\"\n", "list 32000\n");
    // The inner catch checks the message and then rethrows, because EXPECT_THROW must still see
    // the exception to check its type.
    EXPECT_THROW(
        {
            try {
                Load();
            } catch (const host::sim::AddOnLoadError& e) {
                EXPECT_NE(std::string(e.what()).find("declined to load"), std::string::npos) << e.what();
                throw;
            }
        },
        host::sim::AddOnLoadError);
    ASSERT_EQ(Report().size(), 2u);
    EXPECT_EQ(Report()[0], std::make_pair(std::string(tessel::ac::interop::commandFailedAlert), true));
    // rfind with position 0 matches only at the start of the text, so this tests the prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(Report()[1].first.rfind("LOAD FAILED! \n", 0), 0u) << Report()[1].first;
    EXPECT_FALSE(Report()[1].second);
    EXPECT_EQ(host.Interface().Calls().back(), "Closed");
    EXPECT_EQ(dlopen(addOnFile.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(ModuleTest, AFailureInInitializeIsReportedAndWhatWasSetUpIsReleased) {
    EditStrings("list 17779\n1 \"\\u00A0\"\n", "list 17779\n");
    EXPECT_THROW(Load(), host::sim::AddOnLoadError);
    ASSERT_EQ(Report().size(), 2u);
    EXPECT_TRUE(Report()[0].second);
    EXPECT_EQ(Report()[1].first.rfind("LOAD FAILED! \n", 0), 0u) << Report()[1].first;
    const auto& calls = host.Interface().Calls();
    // FreeData has to run although Initialize failed, since Initialize may already have set things
    // up by then.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "FreeData"), calls.end());
    // Counts log entries that begin with "Left", whatever follows the word, and expects none.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("Left", 0) == 0; }),
              0);
    EXPECT_EQ(host.Interface().Phase(), host::sim::AddOnPhase::NotLoaded);
}

}  // namespace
