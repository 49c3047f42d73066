/*
 * Plays a person using dialogs and checks what the dialog manager lets happen. Tests wrap resource
 * items in DG handles, then either perform a UserAction at once or queue actions that a modal
 * Invoke takes in order. Observers attached to the handles turn the resulting events into log
 * lines, and tests compare that log, the state behind the handles or a view of the window with
 * what is expected. An action needs a dialog that is shown, so tests that perform actions on a
 * modal dialog without Invoke set its visible flag themselves. An action that is not possible ends
 * in a DialogError, whose text is part of what is tested.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/api/DG.hpp"
#include "host/api/DGIcon.hpp"
#include "host/api/GXImage.hpp"
#include "tests/support/DialogFixture.hpp"

using host::sim::DialogError;
using host::sim::DialogManager;
using host::sim::UserAction;

namespace {

// Writes every event it gets as one line, tagged with its name.
class Recorder : public DG::ItemObserver, public DG::PanelObserver {
public:
    // Keeps a reference to the log, which must outlive the recorder. Several recorders may share
    // one log, so it also shows the order in which they were called.
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}

    void ItemSelectionChanged(const DG::ItemSelectionEvent& event) override {
        // The cast is unchecked, so the source must really be a list item. The selection is read
        // from the item while the event is handled and is already the new one: choosing row 2 when
        // nothing was selected logs "selection 2 from 0".
        Note("selection " + std::to_string(static_cast<DG::ListItem*>(event.GetSource())->GetSelectedItem()) +
             " from " + std::to_string(event.GetPreviousSelection()));
    }
    void ItemClicked(const DG::ItemClickEvent& event) override {
        Note("click " + std::to_string(event.GetSource()->GetId()));
    }
    void ItemTextChanged(const DG::ItemTextEvent& event) override {
        Note("text " + static_cast<DG::TextEdit*>(event.GetSource())->GetText().ToCStr());
    }
    void ItemWheelTrackEntered(const DG::ItemWheelEvent&) override { Note("wheel entered"); }
    void ItemWheelTracked(const DG::ItemWheelEvent& event) override {
        Note("wheel " + std::to_string(event.GetXTrackValue()) + "," +
             std::to_string(event.GetYTrackValue()));
    }
    void ItemWheelTrackExited(const DG::ItemWheelEvent&) override { Note("wheel exited"); }
    void ListBoxSelectionChanged(const DG::ListBoxSelectionEvent& event) override {
        Note("list box selection " +
             std::to_string(static_cast<DG::SingleSelListBox*>(event.GetSource())->GetSelectedItem()));
    }
    void ListBoxClicked(const DG::ListBoxClickEvent& event) override {
        Note("list box click " + std::to_string(event.GetListItem()) + " at " +
             std::to_string(event.GetMouseOffsetX()));
    }
    void ScrollBarChanged(const DG::ScrollBarChangeEvent& event) override {
        Note("scroll " + std::to_string(event.GetPreviousValue()) + " to " +
             std::to_string(event.GetValue()));
    }
    // IsAccepted tells how the dialog is asked to close, with accept or cancel. Whether it may
    // close is the answer given through the pointer, and leaving that untouched lets the close go
    // ahead.
    void PanelCloseRequested(const DG::PanelCloseRequestEvent& event, bool* accepted) override {
        Note(std::string("close ") + (event.IsAccepted() ? "accept" : "cancel"));
        // Counts down, so a value of 1 refuses the next request and lets the one after it pass.
        if (refuseCloses > 0) {
            --refuseCloses;
            *accepted = false;
        }
    }
    void PanelIdle(const DG::PanelIdleEvent&) override { Note("idle"); }

    // Number of close requests still to be refused; tests set it just before the requests they
    // mean.
    int refuseCloses = 0;

private:
    void Note(const std::string& what) { log.push_back(name + ": " + what); }
    std::vector<std::string>& log;
    std::string name;
};

class DialogManagerTest : public testing_support::DialogFixture {
protected:
    // A null text stands for a separator, which takes up a row number like any other row: {"a",
    // nullptr, "b"} puts "b" at row 3.
    void FillPopUp(DG::PopUp& popUp, std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            if (text == nullptr) {
                popUp.AppendSeparator();
                continue;
            }
            popUp.AppendItem();
            // Row -1 is the last row, here the one just appended.
            popUp.SetItemText(-1, text);
        }
    }
    // The refusal of an action done now, or "accepted".
    std::string RefusalOf(const UserAction& action) {
        // The action is really carried out, so after "accepted" its effects remain. Only a
        // DialogError counts as a refusal; anything else fails the test.
        try {
            user.Perform(action);
        } catch (const DialogError& error) {
            return error.what();
        }
        return "accepted";
    }

    std::vector<std::string> log;
};

TEST_F(DialogManagerTest, BuildsItemsFromTheResourceAndKeepsRowsAndSelection) {
    DG::ModalDialog dialog(1, 100, 1);
    EXPECT_EQ(dialog.GetTitle().ToCStr(), "Test");
    EXPECT_EQ(dialog.GetItemCount(), 9);
    DG::PopUp popUp(dialog, 2);
    EXPECT_EQ(popUp.GetWidth(), 150);
    EXPECT_EQ(popUp.GetHeight(), 23);
    EXPECT_THROW(DG::Button(dialog, 2), std::logic_error);  // item 2 is a popup
    // The dialog has nine items, so there is no item 10 to make a handle for.
    EXPECT_THROW(DG::Button(dialog, 10), std::logic_error);

    FillPopUp(popUp, {"a", "b", "c", "d"});
    EXPECT_EQ(popUp.GetItemCount(), 4);
    // Row 3 is "c". Deleting row 1 leaves "b", "c", "d" with the selection at 2, which is still
    // "c".
    popUp.SelectItem(3);
    popUp.DeleteItem(1);  // rows below move up, and the selection with them
    EXPECT_EQ(popUp.GetSelectedItem(), 2);
    EXPECT_EQ(popUp.GetItemText(2).ToCStr(), "c");
    // Removes the last row, "d", so that -1 then reads "c".
    popUp.DeleteItem(-1);
    EXPECT_EQ(popUp.GetItemText(-1).ToCStr(), "c");
    popUp.DeleteItem(2);  // the selected row itself
    // 0 means that nothing is selected; the selection does not move to a neighbouring row.
    EXPECT_EQ(popUp.GetSelectedItem(), 0);
    // Only "b" is left by now, so row 5 does not exist.
    EXPECT_THROW(popUp.SetItemText(5, "x"), DialogError);
    // Row 0 stands for all rows.
    popUp.DeleteItem(0);
    EXPECT_EQ(popUp.GetItemCount(), 0);

    DG::SingleSelListView list(dialog, 3);
    EXPECT_EQ(list.GetViewMode(), DG::ListMode);
    EXPECT_EQ(list.GetItemWidth(), 100);
    list.SetItemSize(50, 60);
    EXPECT_EQ(list.GetItemHeight(), 60);
    EXPECT_EQ(list.GetSelectedCount(), 0);

    DG::ScrollBar bar(dialog, 6);
    bar.SetMax(5);
    // A value above the maximum is cut to it, 9 to 5, and lowering the maximum afterwards pulls
    // the value down with it, to 3.
    bar.SetValue(9);
    EXPECT_EQ(bar.GetValue(), 5);
    bar.SetMax(3);
    EXPECT_EQ(bar.GetValue(), 3);
}

TEST_F(DialogManagerTest, SeparatorRowsAreDisabledAndCannotBeChosen) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::PopUp popUp(dialog, 2);
    FillPopUp(popUp, {"a", nullptr, "b"});
    EXPECT_FALSE(popUp.IsItemEnabled(2));
    // Marks the dialog as shown without entering its modal loop, so that single actions can be
    // performed on it.
    dialog.State().visible = true;
    // Looks for a part of the message only, as the refusal may say more than this.
    EXPECT_NE(
        RefusalOf(UserAction::ChooseRow(2, 2)).find("dialog 100 item 2 (popup) shows a separator at row 2"),
        std::string::npos);
    user.Perform(UserAction::ChooseText(2, u"b"));
    // The separator is counted, so "b" is row 3 and not 2.
    EXPECT_EQ(popUp.GetSelectedItem(), 3);
}

TEST_F(DialogManagerTest, EventsReachObserversInAttachOrder) {
    DG::ModalDialog dialog(1, 100, 1);
    dialog.State().visible = true;
    DG::PopUp popUp(dialog, 2);
    DG::SingleSelListBox listBox(dialog, 4);
    DG::TextEdit edit(dialog, 5);
    DG::ScrollBar bar(dialog, 6);
    Recorder first(log, "first"), second(log, "second");
    // Both recorders go on every item in the same order, which is the order expected of each pair
    // of lines below.
    for (DG::Item* item : std::initializer_list<DG::Item*>{&popUp, &listBox, &edit, &bar}) {
        item->Attach(first);
        item->Attach(second);
    }
    FillPopUp(popUp, {"a", "b"});
    listBox.SetTabFieldCount(2);
    listBox.AppendItem();
    listBox.SetTabItemText(1, 2, "gloss");
    bar.SetMax(10);

    user.Perform(UserAction::ChooseRow(2, 2));
    user.Perform(UserAction::ChooseRow(2, 2));  // the same row again changes nothing
    // One click on a row gives two events, the changed selection first and then the click, which
    // carries the 40 as its mouse offset.
    user.Perform(UserAction::ClickRow(4, 1, 40));
    user.Perform(UserAction::Type(5, u"hello"));
    // The bar was never given a value, and the log shows it starting from 1.
    user.Perform(UserAction::Scroll(6, 4));
    // Only the popup loses the second recorder, which is why the wheel lines that follow come from
    // the first alone.
    popUp.Detach(second);
    // One turn of the wheel is a whole sequence: entered, one line for each of the two steps,
    // exited.
    user.Perform(UserAction::Wheel(2, {{0, 3}, {1, -2}}));
    EXPECT_EQ(
        log,
        (std::vector<std::string>{
            "first: selection 2 from 0", "second: selection 2 from 0", "first: list box selection 1",
            "second: list box selection 1", "first: list box click 1 at 40", "second: list box click 1 at 40",
            "first: text hello", "second: text hello", "first: scroll 1 to 4", "second: scroll 1 to 4",
            "first: wheel entered", "first: wheel 0,3", "first: wheel 1,-2", "first: wheel exited"}));

    // A destroyed handle takes the observers attached through it along.
    log.clear();
    {
        // A second handle to the item that popUp already stands for. When it goes at the end of
        // the block, the first recorder stays, because it was attached through popUp.
        DG::PopUp another(dialog, 2);
        another.Attach(second);
    }
    user.Perform(UserAction::ChooseRow(2, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first: selection 1 from 2"}));
}

TEST_F(DialogManagerTest, ModalLoopConsumesQueuedActionsUntilACloseIsAccepted) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::Button ok(dialog, 1);
    Recorder panelLog(log, "dialog");
    // Makes the first accept fail, so the loop has to go on to the idle and the second click.
    panelLog.refuseCloses = 1;
    dialog.Attach(panelLog);
    // Clicking a button does not close a dialog by itself; this observer turns the click into a
    // request to close with accept.
    struct Closer : DG::ItemObserver {
        DG::ModalDialog& dialog;
        explicit Closer(DG::ModalDialog& dialog) : dialog(dialog) {}
        void ItemClicked(const DG::ItemClickEvent&) override { dialog.PostCloseRequest(DG::Accept); }
    } closer(dialog);
    ok.Attach(closer);

    user.Queue(UserAction::Click(1));  // refused by the observer
    user.Queue(UserAction::Idle());
    user.Queue(UserAction::Click(1));
    user.Queue(UserAction::Click(1));  // left for later
    // True because the request that was let through was an accept. It came from the third action,
    // so the fourth is still in the queue.
    EXPECT_TRUE(dialog.Invoke());
    EXPECT_EQ(log,
              (std::vector<std::string>{"dialog: close accept", "dialog: idle", "dialog: close accept"}));
    EXPECT_EQ(user.Pending(), 1u);
    EXPECT_FALSE(dialog.State().visible);

    // The click left over would otherwise come first and close the dialog with accept, and Invoke
    // would return true.
    user.ClearQueue();
    user.Queue(UserAction::Close());
    EXPECT_FALSE(dialog.Invoke());

    // The outer check is for the type of the exception, the inner handler for its text; it throws
    // again so that the outer one still sees it.
    EXPECT_THROW(
        {
            try {
                dialog.Invoke();
            } catch (const DialogError& error) {
                EXPECT_STREQ(error.what(), "dialog 100 waits for the user, but no action is queued");
                throw;
            }
        },
        DialogError);
    // The loop left by an exception must take its dialog off the stack too.
    EXPECT_TRUE(DialogManager::Instance().ModalStack().empty());
}

TEST_F(DialogManagerTest, ANestedModalLoopTakesTheActionsAddressedToTheFrontmostDialog) {
    DG::Palette palette(1, 101, 1);
    palette.Show();
    DG::Button go(palette, 1);
    std::vector<bool> results;
    // The palette's button opens a modal dialog whose OK button opens a second one.
    struct Opener : DG::ItemObserver {
        std::vector<bool>& results;
        int depth;
        explicit Opener(std::vector<bool>& results, int depth) : results(results), depth(depth) {}
        void ItemClicked(const DG::ItemClickEvent&) override {
            DG::ModalDialog dialog(1, 100, 1);
            DG::Button ok(dialog, 1);
            // Depth limits the nesting. The palette's opener has depth 1 and attaches an inner one
            // of depth 2 to its dialog's button; that one opens a dialog whose button has no
            // observer.
            Opener inner(results, depth + 1);
            if (depth < 2) ok.Attach(inner);
            // Added when the loop returns, so the second dialog's result comes before the first
            // one's.
            results.push_back(dialog.Invoke());
        }
    } opener(results, 1);
    go.Attach(opener);

    user.Queue(UserAction::Click(1));  // in the first dialog: opens the second
    user.Queue(UserAction::Close());   // closes the second, the frontmost
    user.Queue(UserAction::Idle());
    user.Queue(UserAction::Close());  // closes the first
    // Starts it all: the click handler enters the first modal loop, which takes the queued
    // actions, so they had to be queued before this line. The palette is addressed by its id, 101.
    user.Perform(UserAction::Click(1, 101));
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(user.Pending(), 0u);
    EXPECT_TRUE(DialogManager::Instance().ModalStack().empty());
    // The modal dialogs were local to the handlers and are gone when those return.
    EXPECT_EQ(DialogManager::Instance().Windows().size(), 1u);  // the palette alone
}

TEST_F(DialogManagerTest, RefusesWhatAPersonCouldNotDo) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::PopUp popUp(dialog, 2);
    DG::ScrollBar bar(dialog, 6);
    DG::SingleSelListBox listBox(dialog, 4);
    FillPopUp(popUp, {"a", "b"});
    // Disables one row of the popup, not the item, so row 1 can still be chosen while row 2 is
    // refused.
    popUp.SetItemStatus(2, false);
    bar.SetMax(3);
    // Row 1 would be a proper choice; the dialog not being shown is the only obstacle.
    EXPECT_EQ(RefusalOf(UserAction::ChooseRow(2, 1)), "dialog 100 is not shown: cannot choose row 1");
    dialog.State().visible = true;

    struct Case {
        UserAction action;
        const char* message;
    };
    // A refused action leaves everything as it was, so the cases can share one dialog. The popup
    // has the rows "a" and a disabled "b", the list box has none, the bar runs from 1 to 3, and
    // palette 101 is not opened in this test.
    const Case cases[] = {
        {UserAction::ChooseRow(2, 3), "dialog 100 item 2 (popup) has 2 rows: cannot choose row 3"},
        {UserAction::ChooseRow(2, 0), "dialog 100 item 2 (popup) has 2 rows: cannot choose row 0"},
        {UserAction::ChooseRow(2, 2), "dialog 100 item 2 (popup) has row 2 disabled: cannot choose row 2"},
        {UserAction::ChooseText(2, u"zz"),
         "dialog 100 item 2 (popup) has no row \"zz\"; no row holds it; its rows: \"a\", \"b\""},
        {UserAction::ClickRow(4, 1), "dialog 100 item 4 (listbox) has 0 rows: cannot click row 1"},
        {UserAction::ChooseRow(1, 1), "dialog 100 item 1 (button \"OK\") has no rows: cannot choose row 1"},
        {UserAction::Type(2, u"x"), "dialog 100 item 2 (popup) takes no typing: cannot type \"x\""},
        {UserAction::Scroll(6, 4), "dialog 100 item 6 (scrollbar) runs from 1 to 3: cannot scroll to 4"},
        {UserAction::Click(12), "dialog 100 has no item 12"},
        {UserAction::Click(9), "dialog 100 item 9 (separator) does not respond to clicks: cannot click it"},
        {UserAction::Wheel(5, {}),
         "dialog 100 item 5 (edit) does not track the wheel: cannot turn the wheel over it"},
        {UserAction::Click(1, 101), "dialog 101 is not open"},
    };
    for (const Case& c : cases) EXPECT_EQ(RefusalOf(c.action), c.message);

    popUp.Disable();
    EXPECT_EQ(RefusalOf(UserAction::ChooseRow(2, 1)),
              "dialog 100 item 2 (popup) is disabled: cannot choose row 1");
    // Enables the popup again, so that the next refusal is about its being hidden and not about
    // its being disabled.
    dialog.EnableItems();
    popUp.Hide();
    EXPECT_EQ(RefusalOf(UserAction::ChooseRow(2, 1)),
              "dialog 100 item 2 (popup) is hidden: cannot choose row 1");

    // A refused action inside a modal loop leaves the loop with the refusal.
    popUp.Show();
    user.Queue(UserAction::ChooseRow(2, 2));
    EXPECT_THROW(dialog.Invoke(), DialogError);
}

// A text no row reads exactly is refused with the rows that hold it, whatever the
// case or normal form, so that the script's writer sees which text to write.
TEST_F(DialogManagerTest, ChoosingATextNoRowReadsNamesTheRowsHoldingIt) {
    DG::ModalDialog dialog(1, 100, 1);
    dialog.State().visible = true;
    DG::PopUp popUp(dialog, 2);
    // The separator has no text and does not appear where a refusal lists the popup's rows.
    FillPopUp(popUp, {"1035 Mose", nullptr, "1315 Dyp mose", "1385 Dyp honning", "Ros\u00e9 r\u00f8d"});
    DG::SingleSelListBox listBox(dialog, 4);
    listBox.SetTabFieldCount(2);
    // Two columns to a row: the refusals show both when they list the rows, but only the matching
    // cell when they name the rows holding a text.
    for (const auto& [number, name] : {std::pair{"05", "Helmatt"}, std::pair{"10", "Matt"}}) {
        listBox.AppendItem();
        listBox.SetTabItemText(-1, 1, number);
        listBox.SetTabItemText(-1, 2, name);
    }
    DG::SingleSelListView list(dialog, 3);
    // Ten rows that all hold the same word, two more than a refusal names.
    for (int i = 1; i <= 10; ++i) {
        list.AppendItem();
        list.SetItemText(-1, GS::UniString("Gul " + std::to_string(i)));
    }

    struct Case {
        short item;
        std::u16string text;
        const char* refusal;
    };
    const Case cases[] = {
        {2, u"Mose",
         "dialog 100 item 2 (popup) has no row \"Mose\"; rows holding it: \"1035 Mose\", \"1315 Dyp mose\""},
        {2, u"DYP",
         "dialog 100 item 2 (popup) has no row \"DYP\"; rows holding it: \"1315 Dyp mose\", \"1385 Dyp "
         "honning\""},
        // Case folded beyond ASCII, and a decomposed e with its acute accent found in the composed one.
        {2, u"ROSE\u0301 R\u00d8D",
         "dialog 100 item 2 (popup) has no row \"ROSE\u0301 R\u00d8D\"; rows holding it: \"Ros\u00e9 "
         "r\u00f8d\""},
        {2, u"Gr\u00e5",
         "dialog 100 item 2 (popup) has no row \"Gr\u00e5\"; no row holds it; its rows: \"1035 Mose\", "
         "\"1315 Dyp mose\", "
         "\"1385 Dyp honning\", \"Ros\u00e9 r\u00f8d\""},
        // A list box row shows its cells; the cell that holds the text is named.
        {4, u"matt",
         "dialog 100 item 4 (listbox) has no row \"matt\"; rows holding it: \"Helmatt\", \"Matt\""},
        {4, u"20",
         "dialog 100 item 4 (listbox) has no row \"20\"; no row holds it; its rows: \"05\" \"Helmatt\", "
         "\"10\" \"Matt\""},
        // Eight rows at most are named.
        {3, u"gul",
         "dialog 100 item 3 (listview) has no row \"gul\"; rows holding it: \"Gul 1\", \"Gul 2\", \"Gul 3\", "
         "\"Gul 4\", \"Gul 5\", \"Gul 6\", \"Gul 7\", \"Gul 8\" and 2 more"},
    };
    // The refusals must not change any selection or row, since the cases run one after another on
    // the same three items.
    for (const Case& c : cases) EXPECT_EQ(RefusalOf(UserAction::ChooseText(c.item, c.text)), c.refusal);
    // An exact text is still chosen, in any column of a list box.
    EXPECT_EQ(RefusalOf(UserAction::ChooseText(4, u"Matt")), "accepted");
    // "Matt" is also part of "Helmatt" in row 1 if case is ignored, but the exact cell in row 2 is
    // the one chosen.
    EXPECT_EQ(listBox.GetSelectedItem(), 2);
}

TEST_F(DialogManagerTest, PalettesLiveBetweenCommandsAndAnswerCloseRequests) {
    DG::Palette palette(1, 101, 1);
    Recorder handler(log, "palette");
    palette.Attach(handler);
    // Making the handle does not show the palette; Show does.
    EXPECT_FALSE(palette.IsVisible());
    palette.Activate();
    palette.Show();
    palette.BringToFront();
    DGSetDialogZPosition(101, DG::TopMostPosition);  // by its resource id
    EXPECT_TRUE(palette.IsVisible());
    // The call by resource id changed the same dialog that the handle refers to.
    EXPECT_EQ(palette.State().zPosition, DG::TopMostPosition);

    handler.refuseCloses = 1;
    // False tells that the palette was not closed, here because the handler refused.
    EXPECT_FALSE(palette.SendCloseRequest());
    EXPECT_TRUE(palette.IsVisible());
    user.Perform(UserAction::Close(101));  // the close box: accepted this time
    EXPECT_FALSE(palette.IsVisible());
    // Both ways of asking, the call and the close box, reach the handler as a cancel, and the
    // refused one is logged as well.
    EXPECT_EQ(log, (std::vector<std::string>{"palette: close cancel", "palette: close cancel"}));

    palette.Show();
    DG::Button go(palette, 1);
    Recorder clicks(log, "go");
    go.Attach(clicks);
    // The palette was closed and shown again, and its button answers as before.
    user.Perform(UserAction::Click(1, palette.GetId()));
    EXPECT_EQ(log.back(), "go: click 1");

    const host::sim::WindowView view = host::sim::ViewWindow(101);
    EXPECT_EQ(view.title, u"Tool");
    ASSERT_EQ(view.items.size(), 2u);
    EXPECT_STREQ(view.items[0].kind, "button");
    EXPECT_EQ(view.items[0].text, u"Go");
}

TEST_F(DialogManagerTest, FocusAndViewsOfListBoxRows) {
    DG::ModalDialog dialog(1, 100, 1);
    dialog.State().visible = true;
    // Names neither dialog nor item: 0 is the frontmost dialog and -1 its first text edit, which
    // is item 5.
    DGSetFocus(0, -1);  // the frontmost dialog's first text edit
    EXPECT_EQ(dialog.State().focus, 5);
    DG::SingleSelListBox listBox(dialog, 4);
    listBox.SetTabFieldCount(2);
    listBox.AppendItem();
    listBox.SetTabItemText(-1, 1, "5");
    listBox.SetTabItemText(-1, 2, "Helmatt");
    listBox.AppendItem();
    listBox.SetTabItemText(-1, 1, "25");
    listBox.SetTabItemText(-1, 2, "Halvmatt");
    user.Perform(UserAction::ChooseText(4, u"Halvmatt"));  // any column
    // Items are numbered from 1 but the view's list starts at 0, so this is item 4, the list box.
    // The view is made after the choice so that it shows the selection.
    const host::sim::ItemView item = host::sim::ViewWindow(100).items[3];
    ASSERT_EQ(item.rows.size(), 2u);
    EXPECT_TRUE(item.rows[1].selected);
    // The text of a row is its cells joined by tabs.
    EXPECT_EQ(item.rows[1].text, u"25\tHalvmatt");
    EXPECT_EQ(item.rows[1].cells, (std::vector<std::u16string>{u"25", u"Halvmatt"}));
}

// Icons, pictures and icon buttons say which image they show and, when the resource
// labels them, the words on it; the label is no text of the item.
TEST_F(DialogManagerTest, ImageItemsAreViewedByTheirImageAndLabel) {
    const std::string path = (scratch.path / "images.txt").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(path) << "dialog 7 modal 200 100 \"Bilder\"\n"
                           "1 iconbutton 0 0 60 40 image=502 label \"Legg til paletten\"\n"
                           "2 icon 70 0 20 20 image=503\n"
                           "3 picture 100 0 50 50\n"
                           "4 button 0 50 60 20 \"OK\"\n";
    DialogManager::Instance().LoadResources(path);
    DG::ModalDialog dialog(1, 7, 1);
    DG::IconItem own(dialog, 2);
    // Replaces the picture of item 2 only. The view still gives the resource's image number, 503,
    // and says besides that the item shows an image of its own.
    own.SetIcon(DG::Icon(GX::Image(NewDisplay::NativeImage(4, 4, NewDisplay::PixelFormat::ARGB32))));

    const host::sim::WindowView view = host::sim::ViewWindow(7);
    EXPECT_EQ(view.title, u"Bilder");
    ASSERT_EQ(view.items.size(), 4u);
    struct Expected {
        bool showsImage;
        int image;
        bool ownImage;
        std::u16string label;
    };
    // In the order of the resource. The picture has no image setting and still counts as showing
    // an image, with number 0, whereas the button shows none.
    const Expected expected[] = {{true, 502, false, u"Legg til paletten"},
                                 {true, 503, true, u""},
                                 {true, 0, false, u""},
                                 {false, 0, false, u""}};
    for (std::size_t i = 0; i < view.items.size(); ++i) {
        const host::sim::ItemView& item = view.items[i];
        EXPECT_EQ(item.showsImage, expected[i].showsImage) << "item " << i + 1;
        EXPECT_EQ(item.image, expected[i].image) << "item " << i + 1;
        EXPECT_EQ(item.ownImage, expected[i].ownImage) << "item " << i + 1;
        EXPECT_EQ(item.label, expected[i].label) << "item " << i + 1;
    }
    // The words on the icon button are found in its label only; the plain button's are its text.
    EXPECT_TRUE(view.items[0].text.empty());
    EXPECT_EQ(view.items[3].text, u"OK");
}

TEST_F(DialogManagerTest, RejectsMalformedDialogResources) {
    // Each text breaks a rule of the format. In the fourth, for example, a button 10 wide starts
    // at 95 in a dialog 100 wide and so would end at 105.
    const char* bad[] = {
        "1 button 0 0 10 10\n",                                            // item outside a dialog
        "dialog 5 modal 100 100 \"x\"\n2 button 0 0 10 10\n",              // numbered from 2
        "dialog 5 modal 100 100 \"x\"\n1 knob 0 0 10 10\n",                // unknown kind
        "dialog 5 modal 100 100 \"x\"\n1 button 95 0 10 10\n",             // outside the dialog
        "dialog 5 window 100 100 \"x\"\n",                                 // unknown window kind
        "dialog 5 modal 100 100 \"x\"\ndialog 5 modal 100 100 \"y\"\n",    // twice
        "dialog 5 modal 100 100 \"x\"\n1 listview 0 0 10 10 cells=3\n",    // bad size
        "dialog 5 modal 100 100 \"x\"\n1 button 0 0 10 10 colour=red\n",   // unknown setting
        "dialog 5 modal 100 100 \"x\"\n1 icon 0 0 10 10 label=x \"y\"\n",  // label takes no value
        "dialog 5 modal 100 100 \"x\n",                                    // unterminated text
    };
    const std::string path = (scratch.path / "bad.txt").string();
    for (const char* text : bad) {
        // Opening the file again empties it, so each text is alone in it, and the temporary stream
        // has closed it before the load.
        std::ofstream(path) << text;
        EXPECT_THROW(DialogManager::Instance().LoadResources(path), std::runtime_error) << text;
    }
}

}  // namespace
