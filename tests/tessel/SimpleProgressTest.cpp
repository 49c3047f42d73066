// Progress and when its listener hears of it.

#include "tessel/SimpleProgress.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SimpleProgressTest, TheListenerHearsOfEveryMoveOfAtLeastTheThreshold) {
    tessel::SimpleProgress progress(u"t");
    int calls = 0;
    progress.listener = [&] { ++calls; };
    progress.SetTotal(3);
    for (int i = 0; i < 3; ++i) progress.Step(1);
    EXPECT_EQ(calls, 3);
    EXPECT_DOUBLE_EQ(progress.GetProgress(), 1.0);

    tessel::SimpleProgress fine(u"t");
    int fineCalls = 0;
    fine.listener = [&] { ++fineCalls; };
    fine.SetTotal(1000);
    for (int i = 0; i < 1000; ++i) fine.Step(1);
    // About once per percent: the pending change sums floating-point steps.
    EXPECT_LE(fineCalls, 100);
    EXPECT_GE(fineCalls, 95);
    EXPECT_FALSE(fine.IsFinished());
}

}  // namespace
