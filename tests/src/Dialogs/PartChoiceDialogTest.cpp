// The painter's question which part of a library part to paint (dialog 32506), played
// by the scripted user: its answers in the part's order and "Alle", the preselected
// answer, and what "Male", "Avbryt" and the close box answer.

#include "src/Dialogs/PartChoiceDialog.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/sim/DialogManager.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using host::sim::UserAction;
using vinra::PartQuestion;
using vinra::dialogs::AskWhichPartInDialog;
using vinra::dialogs::partChoiceDialogId;

constexpr short paintItem = 1, cancelItem = 2, answerItem = 4;

class PartChoiceDialogTest : public testing_support::ProjectFixture {
protected:
    ~PartChoiceDialogTest() override { user.SetSupplier({}); }

    // Plays the actions in the question, one each time it waits for the user, after
    // looking at its answer popup the first time (its rows and the row selected).
    void Play(std::vector<UserAction> actions) {
        pending = std::move(actions);
        looked = false;
        user.SetSupplier([this](DG::Impl::PanelState& panel) {
            if (!looked) {
                const auto& item = panel.items[answerItem - 1];
                rows.clear();
                for (const auto& row : item.rows) rows.push_back(row.text);
                selected = item.selected;
                looked = true;
            }
            if (pending.empty()) return false;
            UserAction action = pending.front();
            pending.erase(pending.begin());
            action.dialog = panel.id;
            user.Perform(action);
            return true;
        });
    }
    std::vector<UserAction> pending;
    bool looked = false;
    std::vector<std::u16string> rows;
    short selected = 0;

    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
    const PartQuestion door{{u"Ramme", u"Dørblad"}, 2};
};

TEST_F(PartChoiceDialogTest, ListsThePartsAndAlleWithTheAnswerGivenPreselected) {
    struct Case {
        const char* name;
        PartQuestion question;
        std::vector<UserAction> actions;
        short selected;                      // the row preselected
        std::optional<std::size_t> answer;   // nothing: cancelled
    };
    const std::vector<Case> cases{
        {"\"Male\" on the preselected \"Alle\"", door, {UserAction::Click(paintItem)}, 3, 2},
        {"the leaf preselected and taken", {door.parts, 1}, {UserAction::Click(paintItem)}, 2, 1},
        {"the frame chosen", door, {UserAction::ChooseText(answerItem, u"Ramme"), UserAction::Click(paintItem)}, 3, 0},
        {"\"Avbryt\"", door, {UserAction::ChooseText(answerItem, u"Ramme"), UserAction::Click(cancelItem)}, 3,
         std::nullopt},
        {"the close box", door, {UserAction::Close()}, 3, std::nullopt},
        {"a preselection beyond the answers is \"Alle\"", {door.parts, 7}, {UserAction::Click(paintItem)}, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.actions);
        EXPECT_EQ(AskWhichPartInDialog(c.question), c.answer);
        EXPECT_EQ(rows, (std::vector<std::u16string>{u"Ramme", u"Dørblad", u"Alle"}));
        EXPECT_EQ(selected, c.selected);
        EXPECT_TRUE(host::sim::DialogManager::Instance().ModalStack().empty());
    }
}

}  // namespace
