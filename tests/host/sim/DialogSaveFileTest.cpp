// The host's save-file dialog: the name typed is the file chosen (a relative name
// from the current folder), "Avbryt" and the close box choose none, and "Lagre" with
// no name does nothing.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "host/api/DG.hpp"
#include "tests/support/DialogFixture.hpp"

using host::sim::DialogManager;
using host::sim::UserAction;

namespace {

// Drives the save dialog through a scripted user. Each test queues its clicks and typing first,
// because Ask calls the dialog and the answers must already be waiting, then checks the returned
// flag and the location. In the script, item 4 is the name field, item 1 saves and item 2 cancels.
// The scripted user is a shared instance, so an action left over would outlast the call that
// should have used it.
class DialogSaveFileTest : public testing_support::DialogFixture {
protected:
    bool Ask(IO::Location& chosen) {
        return DGSaveFileDialog(GS::UniString(u"Lagre som ..."), GS::UniString(u"malingsskjema.csv"), &chosen);
    }
    static std::string PathOf(const IO::Location& location) {
        GS::UniString path;
        EXPECT_EQ(location.ToPath(&path), NoError);
        return path.ToCStr(CC_UTF8).c_str();
    }
    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
};

TEST_F(DialogSaveFileTest, TheProposedOrTypedNameFromTheCurrentFolder) {
    IO::Location chosen;
    // Nothing is typed, so the proposed name stands and, being relative, is joined to the current
    // folder.
    user.Queue(UserAction::Click(1));
    ASSERT_TRUE(Ask(chosen));
    EXPECT_EQ(PathOf(chosen), (boost::filesystem::current_path() / "malingsskjema.csv").string());

    user.Queue(UserAction::Type(4, u"/tmp/palett.ase"));
    user.Queue(UserAction::Click(1));
    ASSERT_TRUE(Ask(chosen));
    EXPECT_EQ(PathOf(chosen), "/tmp/palett.ase");
    EXPECT_TRUE(DialogManager::Instance().ModalStack().empty());
}

TEST_F(DialogSaveFileTest, CancelOrCloseChoosesNothing) {
    for (const UserAction& action : {UserAction::Click(2), UserAction::Close()}) {
        // Starting from a set location shows that cancelling leaves the output argument alone
        // instead of clearing it.
        IO::Location chosen(GS::UniString(u"/earlier"));
        user.Queue(action);
        EXPECT_FALSE(Ask(chosen));
        EXPECT_EQ(PathOf(chosen), "/earlier") << "the location is left as it was";
        EXPECT_EQ(user.Pending(), 0u);
    }
}

TEST_F(DialogSaveFileTest, SaveWithoutANameStaysOpen) {
    IO::Location chosen;
    // Typing an empty text wipes the proposed name; without this the first click would save
    // malingsskjema.csv.
    user.Queue(UserAction::Type(4, u""));
    user.Queue(UserAction::Click(1));
    user.Queue(UserAction::Click(2));
    EXPECT_FALSE(Ask(chosen));
    EXPECT_EQ(user.Pending(), 0u) << "the empty save was taken and the dialog went on to the cancel";
}

}  // namespace
