// The host's alert: a modal window of its own over the frontmost one, answered by a
// click on one of its buttons or by its close box.

#include <gtest/gtest.h>

#include "host/api/DG.hpp"
#include "tests/support/DialogFixture.hpp"

using host::sim::DialogManager;
using host::sim::UserAction;

namespace {

class DialogAlertTest : public testing_support::DialogFixture {
public:
    // Public, because the observer in the last test calls it from outside the class.
    short Ask(const GS::UniString& b1, const GS::UniString& b2, const GS::UniString& b3) {
        return DGAlert(DG::WarningAlert, GS::UniString(u"Tittel"), GS::UniString(u"Melding"),
                       GS::UniString(u"Forklaring"), b1, b2, b3);
    }

protected:
    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
};

TEST_F(DialogAlertTest, AnswersTheButtonClickedAndItsCloseBoxTheLast) {
    struct Case {
        UserAction action;
        short answer;
    };
    // With three buttons the close box answers 3, the same as clicking the last one.
    for (const Case& c : {Case{UserAction::Click(1), 1}, Case{UserAction::Click(2), 2},
                          Case{UserAction::Click(3), 3}, Case{UserAction::Close(), 3}}) {
        user.Queue(c.action);
        EXPECT_EQ(Ask(u"Ja", u"Nei", u"Avbryt"), c.answer);
        // The alert took exactly the one action queued for it.
        EXPECT_EQ(user.Pending(), 0u);
        // Gone once answered.
        EXPECT_EQ(DialogManager::Instance().Find(host::sim::alertDialogId), nullptr);
        EXPECT_TRUE(DialogManager::Instance().ModalStack().empty());
    }
}

TEST_F(DialogAlertTest, ShowsItsTextsAsItemsAndLeavesEmptyButtonsOut) {
    std::vector<host::sim::ItemView> items;
    std::u16string title;
    user.SetSupplier([&](DG::Impl::PanelState& panel) {
        // Only the first call looks at the window and queues a click; without this check a further
        // call would queue a second click that nobody takes.
        if (!items.empty()) return false;
        const host::sim::WindowView view = host::sim::ViewWindow(panel.id);
        items = view.items;
        title = view.title;
        user.Queue(UserAction::Click(2));
        return false;
    });
    // Empty buttons take no number: with the middle one left out, click 2 lands on "Avbryt" and
    // the answer is 2, not 3.
    EXPECT_EQ(Ask(u"Ja", u"", u"Avbryt"), 2);
    // The supplier refers to local variables of this test, so it is taken off before they go.
    user.SetSupplier({});
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(title, u"Tittel");
    EXPECT_STREQ(items[0].kind, "button");
    EXPECT_EQ(items[0].text, u"Ja");
    EXPECT_EQ(items[1].text, u"Avbryt");
    EXPECT_EQ(items[2].text, u"Melding");
    EXPECT_EQ(items[3].text, u"Forklaring");
}

TEST_F(DialogAlertTest, RunsOverARunningModalDialog) {
    DG::ModalDialog dialog(0, 100, 0);
    DG::Button ok(dialog, 1);
    struct AskOnClick : DG::ItemObserver {
        DialogAlertTest& test;
        DG::ModalDialog& dialog;
        short answer = 0;
        AskOnClick(DialogAlertTest& test, DG::ModalDialog& dialog) : test(test), dialog(dialog) {}
        void ItemClicked(const DG::ItemClickEvent&) override {
            // The alert runs its own loop inside the click handler, so the dialog's loop waits
            // here until the second queued click has answered it.
            answer = test.Ask(u"Ja", u"Nei", u"");
            dialog.PostCloseRequest(DG::Accept);
        }
    } observer(*this, dialog);
    ok.Attach(observer);
    user.Queue(UserAction::Click(1));
    user.Queue(UserAction::Click(2));  // the alert is the frontmost window
    EXPECT_TRUE(dialog.Invoke());
    // Detached while the handle and the observer both still exist.
    ok.Detach(observer);
    EXPECT_EQ(observer.answer, 2);
}

}  // namespace
