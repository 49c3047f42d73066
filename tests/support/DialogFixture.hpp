#pragma once
// The stand-in dialog manager on a small dialog resource of the tests' own, with
// an empty scripted user queue before and after each test.

#include <gtest/gtest.h>

#include <fstream>

#include "host/sim/DialogManager.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "tests/support/Scratch.hpp"

namespace testing_support {

// Dialog 100 (modal) and palette 101.
inline const char* const testDialogs = R"(# test dialogs
dialog 100 modal 300 200 "Test"
1 button 10 170 80 23 "OK"
2 popup 10 10 150 23
3 listview 10 40 200 100 view=list images=16x16 cells=100x20
4 listbox 220 40 70 100
5 edit 10 145 100 20
6 scrollbar 110 145 100 20
7 text 220 10 70 20 "Label"
8 icon 270 150 20 20
9 separator 5 165 290 1
dialog 101 palette 200 100 "Tool"
1 button 10 10 80 23 "Go"
2 popup 10 40 100 23
)";

class DialogFixture : public ::testing::Test {
protected:
    DialogFixture() {
        const std::string path = (scratch.path / "dialogs.txt").string();
        std::ofstream(path) << testDialogs;
        host::sim::DialogManager::Instance().LoadResources(path);
        user.ClearQueue();
    }
    ~DialogFixture() override { user.ClearQueue(); }

    ScratchFolder scratch;
    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
};

}  // namespace testing_support
