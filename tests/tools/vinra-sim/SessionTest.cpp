// The session player on a host whose menu command runs a modal dialog of the test's
// own: the lines after the menu line are played inside the dialog, each after the
// one before took effect; a line that fails closes the dialogs it was played in; a
// script that ends while a dialog waits is an error; and the outcome lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/api/ACAPinc.hpp"
#include "host/api/DG.hpp"
#include "host/sim/Host.hpp"
#include "tests/support/Scratch.hpp"
#include "tools/vinra-sim/Session.hpp"

namespace {

using namespace tools::session;

// Dialog 100: OK accepts, Nested runs a second dialog 100 inside, Refuse asks the
// dialog to stay open. 32401 plays the painter palette.
const char* const dialogs = R"(dialog 100 modal 200 100 "Test"
1 button 10 10 80 23 "OK"
2 button 10 40 80 23 "Nested"
3 edit 100 10 80 20
4 popup 100 40 80 23
5 scrollbar 10 70 180 20
6 listbox 100 70 90 25
dialog 32401 palette 100 50 "Palette"
1 button 10 10 80 23 "Go"
)";
// SessionTest registers these lists in pairs, 32502 with 32522 and 32503 with 32523. The scripts
// name a command without its "^E3" ending.
const char* const strings = R"(list 32502
1 "Menu"
2 "Open^E3"
list 32522
1 "Menu"
2 "Opens the dialog"
list 32503
1 "Menu"
2 "Pick^E3"
list 32523
1 "Menu"
2 "Asks for points"
)";

// Carries data both ways: a test sets answer and refuseClose before it plays a script, and the
// handlers fill in the rest for the test to read afterwards.
struct Record {
    std::vector<std::string> closed;  // "accepted TEXT" or "cancelled TEXT" per dialog, innermost first
    int paletteClicks = 0;
    GSErrCode answer = NoError;
    bool refuseClose = false;
    std::vector<std::string> points;  // what each point request got
};
// Global because the menu handlers are plain functions that get only the menu parameters.
// SessionTest replaces it before each test; within one test it gathers the results of all the
// scripts played.
Record record;

class TestDialog : public DG::PanelObserver, public DG::ItemObserver {
public:
    TestDialog() : ok(dialog, 1), nested(dialog, 2), edit(dialog, 3), glosses(dialog, 6) {
        // Two tab columns, as the colour manager lists glosses: a level and its name.
        glosses.SetTabFieldCount(2);
        glosses.SetTabFieldProperties(1, 0, 30, DG::DefaultJustification, DG::EndTruncate, true, true);
        glosses.SetTabFieldProperties(2, 30, 90, DG::DefaultJustification, DG::EndTruncate, true, true);
        // "Matt" stands in two places, the second column of row 2 and the first column of row 3,
        // so a choice by that text has to pick between rows.
        const char* const rows[][2] = {{"05", "Helmatt"}, {"10", "Matt"}, {"Matt", "Blank"}};
        for (short row = 1; row <= 3; ++row) {
            glosses.AppendItem();
            for (short tab = 1; tab <= 2; ++tab)
                glosses.SetTabItemText(row, tab, GS::UniString(rows[row - 1][tab - 1]));
        }
        dialog.Attach(*this);
        ok.Attach(*this);
        nested.Attach(*this);
    }
    ~TestDialog() override { dialog.Detach(*this); }
    // Invoke returns only once the dialog has closed. A nested dialog returns first, which puts
    // its entry before that of the dialog around it.
    bool Run() {
        const bool accepted = dialog.Invoke();
        record.closed.push_back((accepted ? "accepted " : "cancelled ") + edit.GetText().ToCStr(CC_UTF8));
        return accepted;
    }
    // OK only posts a request, which PanelCloseRequested may still refuse. Nested runs its dialog
    // to the end before this call returns, so the outer dialog is held in its click meanwhile.
    void ItemClicked(const DG::ItemClickEvent& event) override {
        if (event.GetSource() == &ok) dialog.PostCloseRequest(DG::Accept);
        if (event.GetSource() == &nested) TestDialog().Run();
    }
    void PanelCloseRequested(const DG::PanelCloseRequestEvent&, bool* accepted) override {
        if (record.refuseClose) *accepted = false;
    }

private:
    // Declared ahead of the items because members are built in declaration order and each item is
    // constructed from the dialog.
    DG::ModalDialog dialog{0, 100, 0};
    DG::Button ok, nested;
    DG::TextEdit edit;
    DG::SingleSelListBox glosses;
};

GSErrCode MenuHandler(const API_MenuParams*) {
    TestDialog().Run();
    return record.answer;
}

// Asks for points until the input is cancelled, as the paint command does.
GSErrCode PickHandler(const API_MenuParams*) {
    // The only way out is a request that fails, so a script must end the input with a cancel, or
    // the session must cancel it. Leaving that way is a normal end and answers NoError.
    for (;;) {
        API_GetPointType request;
        ZeroRecord(request);
        std::strcpy(request.prompt, "Click an element");
        request.reportElement = 1;
        if (ACAPI_InterfaceCommand(APIIo_GetPointID, &request, nullptr) != NoError) {
            record.points.push_back("cancelled");
            return NoError;
        }
        // Everything but a wall is noted as "empty", other kinds of element included; tests that
        // click those can rely on the number of entries but not on this word.
        record.points.push_back(request.elemType == API_WallID ? "wall" : "empty");
    }
}

class PaletteClicks : public DG::ItemObserver {
public:
    void ItemClicked(const DG::ItemClickEvent&) override { ++record.paletteClicks; }
};

class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        record = Record();
        // Each stream is a temporary, closed at the end of its statement, so both files are
        // complete before LoadResources reads the folder.
        std::ofstream((scratch.path / "dialogs.txt").string()) << dialogs;
        std::ofstream((scratch.path / "strings.txt").string()) << strings;
        host.LoadResources(scratch.path.string());
        host::sim::AddOnInterface& addOn = host.Interface();
        addOn.SetPhase(host::sim::AddOnPhase::Registering);
        EXPECT_EQ(addOn.RegisterMenu(32502, 32522, MenuCode_UserDef, 0), NoError);
        EXPECT_EQ(addOn.RegisterMenu(32503, 32523, MenuCode_UserDef, 0), NoError);
        addOn.SetPhase(host::sim::AddOnPhase::Running);
        EXPECT_EQ(addOn.InstallMenuHandler(32502, MenuHandler), NoError);
        EXPECT_EQ(addOn.InstallMenuHandler(32503, PickHandler), NoError);
        // The scripted user is a single shared instance, so answers queued by an earlier test
        // could otherwise reach this one.
        host::sim::ScriptedUser::Instance().ClearQueue();
    }

    // Plays the script; the error it ended with, or "" when it ran to its end.
    std::string Play(const std::string& script) {
        // Each call makes a new Session over the same host and output stream, so the output of
        // several scripts adds up unless the test clears out. Line numbers start again at 1.
        Session session(host, elements, out, {});
        try {
            session.Play(Parse(script));
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    testing_support::ScratchFolder scratch;
    host::sim::Host host;
    Elements elements;
    std::ostringstream out;
};

// A list box row shows each tab column as a text of its own; a choice by text matches
// any column, and the first row in order that holds it wins.
TEST_F(SessionTest, ListBoxRowsShowTheirColumnsAndAChoiceMatchesAnyOfThem) {
    // The earlier of the two rows with "Matt" must win; "Blank" is in row 3 only, so the second
    // choice must move the selection there. The final click closes the dialog, without which the
    // script would end in an error.
    EXPECT_EQ(Play("menu \"Open\"\nchoose 6 \"Matt\"\nshow\nchoose 6 \"Blank\"\nshow\nclick 1"), "");
    const std::string shown = out.str();
    const std::size_t secondShow = shown.find("window ", 1);
    ASSERT_NE(secondShow, std::string::npos) << shown;
    const std::string first = shown.substr(0, secondShow), second = shown.substr(secondShow);
    EXPECT_NE(first.find("item 6 listbox enabled \"\"\n"
                         "  row 1 \"05\" \"Helmatt\"\n"
                         "  row 2 \"10\" \"Matt\" selected\n"
                         "  row 3 \"Matt\" \"Blank\"\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(second.find("  row 2 \"10\" \"Matt\"\n  row 3 \"Matt\" \"Blank\" selected\n"),
              std::string::npos)
        << shown;
}

TEST_F(SessionTest, LinesAfterAMenuArePlayedInsideItsDialogInOrder) {
    EXPECT_EQ(Play("menu \"Open\"\ntype 3 \"abc\"\nscroll 5 1\nshow\nclick 1"), "");
    EXPECT_EQ(record.closed, std::vector<std::string>{"accepted abc"});
    const std::string shown = out.str();
    EXPECT_NE(shown.find("item 1 button enabled \"OK\"\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("item 3 edit enabled \"abc\"\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("item 5 scrollbar enabled \"\" at 1 of 1\n"), std::string::npos) << shown;
}

TEST_F(SessionTest, LinesGoToTheInnermostDialog) {
    // The first click 1 closes the inner dialog and the second the outer one, so the typed texts
    // show which dialog each line reached.
    EXPECT_EQ(Play("menu \"Open\"\ntype 3 \"outer\"\nclick 2\ntype 3 \"inner\"\nclick 1\nclick 1"), "");
    EXPECT_EQ(record.closed, (std::vector<std::string>{"accepted inner", "accepted outer"}));
}

TEST_F(SessionTest, AFailedLineInsideADialogClosesItAndStopsThere) {
    EXPECT_EQ(Play("menu \"Open\"\nclick 2\nchoose 4 \"Nowhere\"\ntype 3 \"never\"\nclick 1"),
              "line 3: dialog 100 item 4 (popup) has no row \"Nowhere\"; it has no rows");
    EXPECT_EQ(record.closed, (std::vector<std::string>{"cancelled ", "cancelled "}));
}

TEST_F(SessionTest, HostCommandsAreRefusedWhileADialogWaits) {
    EXPECT_EQ(Play("menu \"Open\"\nmenu \"Open\""),
              "line 2: menu: the host's menus are out of reach while dialog 100 waits for the user");
    EXPECT_EQ(Play("menu \"Open\"\nundo"),
              "line 2: undo: the host's menus are out of reach while dialog 100 waits for the user");
    EXPECT_EQ(Play("menu \"Open\"\nevent new"),
              "line 2: event: the project cannot change while dialog 100 waits for the user");
    EXPECT_EQ(record.closed.size(), 3u);
}

TEST_F(SessionTest, AScriptThatEndsWhileADialogWaitsIsAnError) {
    EXPECT_EQ(Play("menu \"Open\"\n\ntype 3 \"x\"\n# end"),
              "line 3: the script ends while dialog 100 waits for the user");
    EXPECT_EQ(record.closed, std::vector<std::string>{"cancelled x"});
}

TEST_F(SessionTest, ADialogThatWillNotCloseFailsItsLoopInsteadOfWaitingForEver) {
    record.refuseClose = true;
    // A session that kept asking the dialog to close would hang here; that Play returns at all is
    // part of the check.
    EXPECT_EQ(Play("menu \"Open\""), "line 1: the script ends while dialog 100 waits for the user");
}

TEST_F(SessionTest, AMenuCommandThatAnswersAnErrorFailsTheSession) {
    record.answer = -50;
    try {
        Session session(host, elements, out, {});
        session.Play(Parse("menu \"Open\"\nclick 1\nshow"));
        ADD_FAILURE() << "no failure";
    } catch (const SessionFailure& e) {
        EXPECT_EQ(std::string(e.what()), "line 1: menu \"Open\": the add-on answered -50");
    }
}

TEST_F(SessionTest, OutsideADialogActionsGoToThePalette) {
    // With no window open, show says so and the session goes on.
    EXPECT_EQ(Play("show\nshow"), "");
    EXPECT_EQ(out.str(), "no window\nno window\n");
    out.str("");
    EXPECT_EQ(Play("click 1"),
              "line 1: no window is open (the colour manager opens on \"Colour Palette\", the "
              "painter palette on \"Colour Painter\")");
    // Constructed but not yet shown, so the next click and show meet a hidden palette.
    DG::Palette palette(0, 32401, 0);
    DG::Button go(palette, 1);
    PaletteClicks clicks;
    go.Attach(clicks);
    EXPECT_EQ(Play("click 1"), "line 1: dialog 32401 is not shown: cannot click it");
    // A hidden palette is named as hidden, without the items nobody can click.
    EXPECT_EQ(Play("show"), "");
    EXPECT_EQ(out.str(), "window 32401 \"Palette\" hidden\n");
    out.str("");
    palette.Show();
    EXPECT_EQ(Play("click 1\nclick 1\nshow"), "");
    EXPECT_EQ(record.paletteClicks, 2);
    EXPECT_EQ(out.str(), "window 32401 \"Palette\"\nitem 1 button enabled \"Go\"\n");
    go.Detach(clicks);
}

const char* const wall = "add wall Vegg from=0,0 to=5,0 height=3 thickness=0.2\n";

TEST_F(SessionTest, PointLinesAnswerThePointInputInOrder) {
    EXPECT_EQ(Play(std::string(wall) +
                   "menu \"Pick\"\npoint Vegg 2.5 0 1.5\nevent new\npoint empty\npoint cancel\nundo"),
              "line 7: undo: there is nothing to undo");
    EXPECT_EQ(record.points, (std::vector<std::string>{"wall", "empty", "cancelled"}));
    EXPECT_EQ(host.PointPrompts().size(), 3u);
}

TEST_F(SessionTest, APointWithNoInputPendingIsAnError) {
    EXPECT_EQ(Play(std::string(wall) + "point Vegg 2.5 0 1.5"), "line 2: point: no point input is pending");
}

TEST_F(SessionTest, AFailedLineWhileTheHostWaitsForAPointCancelsTheInput) {
    EXPECT_EQ(Play(std::string(wall) + "menu \"Pick\"\npoint Vegg 2.5 9 1.5\npoint empty"),
              "line 3: point: the point lies on no surface of Vegg");
    // Only the cancel is recorded, so the line after the failed one was not played.
    EXPECT_EQ(record.points, std::vector<std::string>{"cancelled"});
    record.points.clear();
    EXPECT_EQ(Play("menu \"Pick\"\npoint Dør 1 0 1"), "line 2: point: no element is named Dør");
    EXPECT_EQ(record.points, std::vector<std::string>{"cancelled"});
}

TEST_F(SessionTest, AScriptThatEndsWhileTheHostWaitsForAPointIsAnError) {
    // After the empty point PickHandler asks again, so a request is pending when the script runs
    // out; it is cancelled and the handler returns.
    EXPECT_EQ(Play(std::string(wall) + "menu \"Pick\"\npoint empty"),
              "line 3: the script ends while the host waits for a point");
    EXPECT_EQ(record.points, (std::vector<std::string>{"empty", "cancelled"}));
}

// The painting example clicks every kind of element: each of its clicks lies on the
// element it names, so the example runs once the painter palette is there.
TEST_F(SessionTest, ThePaintingExamplesClicksLieOnTheirElements) {
    std::ifstream in(VINRA_SOURCE_DIR "/examples/paint-every-kind.vsim", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string adds, points;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The element lines are gathered ahead of the menu, so the elements exist before the first
        // click wherever the file places them. Empty points and cancels are dropped: they name no
        // element, and a cancel would end PickHandler early.
        if (line.rfind("add ", 0) == 0) adds += line + "\n";
        if (line.rfind("point ", 0) == 0 && line != "point empty" && line != "point cancel")
            points += line + "\n";
    }
    // Without this an example with no points would pass the checks below.
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(Play(adds + "menu \"Pick\"\n" + points + "point cancel"), "");
    EXPECT_EQ(record.points.back(), "cancelled");
    EXPECT_EQ(record.points.size(),
              static_cast<std::size_t>(std::count(points.begin(), points.end(), '\n')) + 1);
}

// vinra-sim fails a session whose add-on leaves a window or an event catch behind
// when it is unloaded; only what the unloading noted counts.
GSErrCode IgnoredWindowMessage(Int32, Int32, bool*) { return NoError; }

TEST_F(SessionTest, WhatTheAddOnLeavesRegisteredAtUnloadIsFound) {
    host::sim::AddOnInterface& addOn = host.Interface();
    EXPECT_EQ(LeftAtUnload(addOn, 0), "");
    ASSERT_EQ(addOn.RegisterModelessWindow(32401, IgnoredWindowMessage, 1015u, API_Guid{}), NoError);
    // LeftAtUnload looks at the calls from this index on, so the mark is taken after the
    // registration and before ForgetAddOn. Started past the last call, as in the final check, it
    // finds nothing.
    const std::size_t before = addOn.Calls().size();
    addOn.ForgetAddOn();
    EXPECT_EQ(LeftAtUnload(addOn, before), "Left registered window 32401");
    EXPECT_EQ(LeftAtUnload(addOn, addOn.Calls().size()), "");
}

TEST(SessionOutcomeTest, PrintsTheSessionInItsOrder) {
    host::sim::Host host;
    // The second argument picks alert over report. In the expected text the closing line break is
    // dropped, a second line is indented under its heading, and an empty report still gets a line.
    host.WriteReport(GS::UniString("first\n"), false);
    host.WriteReport(GS::UniString("Hmm!"), true);
    host.WriteReport(GS::UniString("LOAD FAILED! \nFile not found: /x\n"), false);
    host.WriteReport(GS::UniString(""), false);
    host::sim::Project& project = host.Setup();
    for (const char16_t* name : {u"Betong", u"Gammel", u"Vinra\u00A0Kart"}) {
        host::sim::AttributeSlot slot;
        ZeroRecord(slot.record);
        slot.name = GS::UniString(name);
        project.materials.push_back(slot);
    }
    // A deleted material is skipped but keeps its place in the numbering, so the last one is
    // printed as material 3, not 2.
    project.materials[1].deleted = true;
    API_LibraryInfo library;
    library.location = IO::Location(GS::UniString("/a/VinraLibrary"));
    project.libraries.push_back(library);
    std::ostringstream out;
    PrintOutcome(host, Elements(), out);
    EXPECT_EQ(out.str(),
              "report: first\n"
              "alert: Hmm!\n"
              "report: LOAD FAILED! \n"
              "  File not found: /x\n"
              "report: \n"
              "library: VinraLibrary\n"
              "material 1: Betong\n"
              "material 3: Vinra\u00A0Kart\n");
}

}  // namespace
