// The stand-in host's registration and notification services, driven directly as an
// add-on would call them, and the loader's errors for files that are no add-on.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "host/api/ACAPinc.hpp"
#include "host/sim/AddOnLoader.hpp"
#include "tests/support/CatalogueFixture.hpp"

namespace {

namespace fs = boost::filesystem;
using host::sim::AddOnPhase;

// A control code is a caret followed by a letter, with or without digits, standing at the very
// end, so "^E3" and "^K" both go. One code is removed per call: "A^E3^K" loses "^K" and keeps
// "^E3". A caret with nothing after it, or with a space inside what follows, is ordinary text and
// stays.
TEST(CommandTextTest, OnlyATrailingControlCodeIsTakenOff) {
    const std::pair<const char*, const char*> cases[] = {
        {"Colour Palette^E3", "Colour Palette"},
        {"Colour Palette", "Colour Palette"},
        {"Colour Painter^K", "Colour Painter"},
        {"A^E3^K", "A^E3"},
        {"Caret at the end^", "Caret at the end^"},
        {"Not a code^E 3", "Not a code^E 3"},
        {"", ""},
    };
    for (const auto& [text, command] : cases)
        EXPECT_EQ(host::sim::CommandTextWithoutControlCode(text), command) << text;
}

// What the handlers below were called with.
struct Calls {
    std::vector<short> menus;
    std::vector<std::pair<Int32, Int32>> messages;
    std::vector<Int32> events;
};
// The handlers are passed to the host as plain function pointers and can't capture anything, so
// what they receive is recorded in this global.
Calls calls;

// Hands the item index back as its result, so a test can read from RunMenuCommand's return value
// which item was dispatched.
GSErrCode MenuHandler(const API_MenuParams* params) {
    calls.menus.push_back(params->menuItemRef.menuResID);
    return static_cast<GSErrCode>(params->menuItemRef.itemIndex);
}
GSErrCode WindowHandler(Int32 referenceID, Int32 message, bool* answer) {
    calls.messages.emplace_back(referenceID, message);
    // The answer is set to true so that a caller starting from false can tell that its own
    // variable reached the handler.
    if (answer != nullptr) *answer = true;
    return NoError;
}
GSErrCode EventHandler(Int32 event) {
    calls.events.push_back(event);
    return NoError;
}

class AddOnInterfaceTest : public testing_support::HostFixture {
protected:
    // The record outlives a single test, while the fixture is built anew for each one; without
    // this reset, calls from an earlier test would show up in the exact comparisons below.
    AddOnInterfaceTest() { calls = {}; }
    host::sim::AddOnInterface& registry = host.Interface();
};

TEST_F(AddOnInterfaceTest, MenusAreMadeWhileRegisteringAndHandlersInstalledOnceRunning) {
    // No phase has been set yet, so the same call that succeeds two lines further down is refused
    // here.
    EXPECT_EQ(ACAPI_RegisterMenu(short(32502), short(32522), MenuCode_UserDef, 0u), APIERR_REFUSEDCMD);
    registry.SetPhase(AddOnPhase::Registering);
    EXPECT_EQ(ACAPI_RegisterMenu(short(32502), short(32522), MenuCode_UserDef, 0u), NoError);
    EXPECT_EQ(ACAPI_RegisterMenu(short(32502), short(32522), MenuCode_UserDef, 0u), APIERR_BADID);
    // A list the resources lack: no menu.
    EXPECT_NE(ACAPI_RegisterMenu(short(32599), short(32522), MenuCode_UserDef, 0u), NoError);
    // Menu 32502 exists by now, so the refusal comes from the phase and not from the ID.
    EXPECT_EQ(ACAPI_InstallMenuHandler(short(32502), MenuHandler), APIERR_REFUSEDCMD);
    registry.SetPhase(AddOnPhase::Running);
    // 32503 was never registered in this test; once running, an unknown menu is a bad ID and no
    // longer a refused command.
    EXPECT_EQ(ACAPI_InstallMenuHandler(short(32503), MenuHandler), APIERR_BADID);
    EXPECT_EQ(ACAPI_InstallMenuHandler(short(32502), MenuHandler), NoError);
    // The repeated registration and the one with the missing list must leave no entry behind.
    ASSERT_EQ(registry.Menus().size(), 1u);

    // The 1 is the item index that MenuHandler returned, passed through by the registry.
    EXPECT_EQ(registry.RunMenuCommand("Colour Palette"), 1);
    EXPECT_EQ(calls.menus, std::vector<short>{32502});
    // Commands are looked up by their text without the control code, so the text that still
    // carries it matches nothing.
    EXPECT_THROW(registry.RunMenuCommand("Colour Palette^E3"), std::invalid_argument);
    EXPECT_THROW(registry.RunMenuCommand("Colour Painter"), std::invalid_argument);
}

TEST_F(AddOnInterfaceTest, ACommandWhoseMenuHasNoHandlerIsAnError) {
    registry.SetPhase(AddOnPhase::Registering);
    ASSERT_EQ(ACAPI_RegisterMenu(short(32503), short(32523), MenuCode_UserDef, 0u), NoError);
    // The menu is registered but has no handler. The exception type is the same as for an unknown
    // command, so callers can't tell the two apart by type.
    EXPECT_THROW(registry.RunMenuCommand("Colour Painter"), std::invalid_argument);
}

TEST_F(AddOnInterfaceTest, WindowsAreKnownByReferenceIdOnce) {
    const API_Guid guid{1, 2, 3, 4, 5, {6, 7, 8, 9, 10, 11}};
    registry.SetPhase(AddOnPhase::Running);
    EXPECT_EQ(ACAPI_RegisterModelessWindow(32401, WindowHandler, 1015u, guid), NoError);
    EXPECT_EQ(ACAPI_RegisterModelessWindow(32401, WindowHandler, 1015u, guid), APIERR_WINDEXIST);
    bool answer = false;
    EXPECT_EQ(registry.SendWindowMessage(32401, 7, &answer), NoError);
    EXPECT_TRUE(answer);
    // An unknown window is reported by an exception, whereas errors of the ACAPI calls come back
    // as codes.
    EXPECT_THROW(registry.SendWindowMessage(32402, 7, &answer), std::invalid_argument);
    EXPECT_EQ(ACAPI_UnregisterModelessWindow(32401), NoError);
    EXPECT_EQ(ACAPI_UnregisterModelessWindow(32401), APIERR_WINDNOTEXIST);
    EXPECT_THROW(registry.SendWindowMessage(32401, 7, &answer), std::invalid_argument);
    // Three messages were sent but one arrived: those to the unknown window and to the
    // unregistered one never reached the handler.
    EXPECT_EQ(calls.messages, (std::vector<std::pair<Int32, Int32>>{{32401, 7}}));
}

TEST_F(AddOnInterfaceTest, ProjectEventsReachTheHandlerOnlyInTheMaskAndUntilStopped) {
    registry.SetPhase(AddOnPhase::Running);
    ASSERT_EQ(ACAPI_CatchProjectEvents(GSFlags(APINotify_New | APINotify_Quit), EventHandler), NoError);
    EXPECT_TRUE(registry.SendProjectEvent(APINotify_New));
    EXPECT_FALSE(registry.SendProjectEvent(APINotify_Close));
    EXPECT_TRUE(registry.SendProjectEvent(APINotify_Quit));
    // A null handler ends the catching even though the mask still names both events.
    ASSERT_EQ(ACAPI_CatchProjectEvents(GSFlags(APINotify_New | APINotify_Quit),
                                       static_cast<APIProjectEventHandlerProc*>(nullptr)),
              NoError);
    EXPECT_FALSE(registry.SendProjectEvent(APINotify_New));
    EXPECT_EQ(calls.events, (std::vector<Int32>{APINotify_New, APINotify_Quit}));
}

// As the real host does around any input: message 4 when it starts waiting for a
// point, 5 when it has stopped, however the wait ends; a request refused because
// one already waits starts no input. And an undo tells the add-on that catches it.
TEST_F(AddOnInterfaceTest, PointInputIsAnnouncedToTheWindowsAndAnUndoToTheEventHandler) {
    registry.SetPhase(AddOnPhase::Running);
    ASSERT_EQ(ACAPI_RegisterModelessWindow(32401, WindowHandler, 1015u, API_Guid{}), NoError);
    using Messages = std::vector<std::pair<Int32, Int32>>;
    Messages whileWaiting;
    GSErrCode nested = NoError;
    // The callback runs while the first request below is waiting. It copies the messages at that
    // moment, because the list has grown by the time it is checked, and it makes a second request
    // from inside the wait.
    host.ClickEmptySpace({1, 2, 0}, [&] {
        whileWaiting = calls.messages;
        API_GetPointType inner;
        ZeroRecord(inner);
        nested = ACAPI_InterfaceCommand(APIIo_GetPointID, &inner, nullptr);
    });
    host.CancelPointInput();
    API_GetPointType point;
    // The three requests use up the click, then the cancel, then find no answer left, which also
    // ends as a cancel.
    for (GSErrCode expected : std::vector<GSErrCode>{NoError, APIERR_CANCEL, APIERR_CANCEL}) {
        ZeroRecord(point);
        EXPECT_EQ(ACAPI_InterfaceCommand(APIIo_GetPointID, &point, nullptr), expected);
    }
    EXPECT_EQ(whileWaiting, (Messages{{32401, 4}}));
    EXPECT_EQ(nested, APIERR_REFUSEDCMD);
    // Three requests give three pairs of 4 and 5. The nested, refused request adds nothing; had it
    // started an input, there would be a fourth pair.
    EXPECT_EQ(calls.messages,
              (Messages{{32401, 4}, {32401, 5}, {32401, 4}, {32401, 5}, {32401, 4}, {32401, 5}}))
        << "a click, a cancel, and a request with no answer left";

    ASSERT_EQ(ACAPI_CatchProjectEvents(GSFlags(APINotify_UndoRedo), EventHandler), NoError);
    EXPECT_EQ(host.Redo(), APIERR_UNDOEMPTY) << "nothing undone yet";
    ASSERT_EQ(ACAPI_CallUndoableCommand(GS::UniString("Step"), [] { return NoError; }), NoError);
    EXPECT_EQ(host.Undo(), NoError);
    EXPECT_TRUE(host.UndoHistory().empty());
    EXPECT_EQ(host.Redo(), NoError);
    EXPECT_EQ(host.UndoHistory(), std::vector<std::string>{"Step"});
    EXPECT_EQ(host.Redo(), APIERR_UNDOEMPTY);
    // One event for the undo and one for the redo that succeeded. The two refused redos and the
    // making of the step itself send none.
    EXPECT_EQ(calls.events, (std::vector<Int32>{APINotify_UndoRedo, APINotify_UndoRedo}));
    // A new step forgets what could be redone.
    EXPECT_EQ(host.Undo(), NoError);
    ASSERT_EQ(ACAPI_CallUndoableCommand(GS::UniString("Other"), [] { return NoError; }), NoError);
    EXPECT_EQ(host.Redo(), APIERR_UNDOEMPTY);
}

TEST_F(AddOnInterfaceTest, WhatAnAddOnLeavesRegisteredIsNotedWhenItIsGone) {
    registry.SetPhase(AddOnPhase::Running);
    ASSERT_EQ(ACAPI_RegisterModelessWindow(32401, WindowHandler, 1015u, API_Guid{}), NoError);
    ASSERT_EQ(ACAPI_CatchProjectEvents(GSFlags(99), EventHandler), NoError);
    registry.ForgetAddOn();
    const auto& log = registry.Calls();
    // Stops the test on a short log, since size() - 2 is unsigned and would wrap to a huge index.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Left registered window 32401");
    EXPECT_EQ(log.back(), "Left catching project events 99");
    // The registrations are dropped as well as logged: the window can no longer be found and no
    // event handler remains.
    EXPECT_EQ(registry.Window(32401), nullptr);
    EXPECT_FALSE(registry.SendProjectEvent(APINotify_New));
}

class AddOnLoaderTest : public testing_support::HostFixture {
protected:
    // Gives each test its own copy of the resources beside the file it loads, so a test can remove
    // one without touching the installed add-on. The folder must exist before the files are copied
    // into it.
    AddOnLoaderTest() {
        fs::create_directories(folder / "Resources");
        const fs::path installed = fs::path(host::sim::InstalledAddOnFolder()) / "Resources";
        for (const char* name : {"strings.txt", "module.txt"})
            fs::copy_file(installed / name, folder / "Resources" / name);
    }
    const host::sim::AddOnInterface& registry() const { return host.Interface(); }
    // The loader's message for the file, which must say what is wrong.
    std::string LoadError(const fs::path& file) {
        // The loader lives only inside this block, so an add-on that did load is released before
        // the return. An empty result means no AddOnLoadError was thrown; other exceptions pass
        // through and fail the test.
        try {
            host::sim::AddOnLoader loader(host, file.string());
        } catch (const host::sim::AddOnLoadError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(AddOnLoaderTest, AMissingFileIsAnErrorWithTheLoadersText) {
    const std::string error = LoadError(folder / "VinraTintraPalette.apx");
    EXPECT_NE(error.find((folder / "VinraTintraPalette.apx").string()), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(registry().Phase(), AddOnPhase::NotLoaded);
}

TEST_F(AddOnLoaderTest, AFileWithoutTheExportsIsAnErrorNamingTheMissingOne) {
    const fs::path file = folder / "NotAnAddOn.apx";
    // A shared library of someone else's: loading a second copy of one of our own
    // would define its classes twice in the process.
    fs::copy_file(VINRA_PLAIN_LIBRARY, file);
    const std::string error = LoadError(file);
    EXPECT_NE(error.find("does not export ACAPI_SetUpModule"), std::string::npos) << error;
    EXPECT_NE(error.find("undefined symbol"), std::string::npos) << error;
    // "Closed" as the sole entry shows that the library was opened and let go again, with no other
    // call logged in between.
    EXPECT_EQ(registry().Calls(), std::vector<std::string>{"Closed"});
}

TEST_F(AddOnLoaderTest, AnAddOnWithoutItsModuleIdentityIsNotOpened) {
    // The add-on copied next is the installed one, so the missing identity is the one thing that
    // differs from a complete installation.
    fs::remove(folder / "Resources" / "module.txt");
    fs::copy_file(host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder()),
                  folder / "VinraTintraPalette.apx");
    const std::string error = LoadError(folder / "VinraTintraPalette.apx");
    EXPECT_NE(error.find("module identity"), std::string::npos) << error;
    // Not even "Closed" is logged, unlike for the library without exports: the identity is checked
    // before the file is opened.
    EXPECT_TRUE(registry().Calls().empty());
}

}  // namespace
