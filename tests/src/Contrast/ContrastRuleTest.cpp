// The contrast rules' arithmetic against the worked cases of the codes and of the
// shipped catalogue, and the LRV of a colour: the maker's figure, or computed.

#include "src/Contrast/ContrastRule.hpp"

#include <gtest/gtest.h>

#include <string>

#include "src/Contrast/Lrv.hpp"

namespace {

using vinra::ContrastRule;

struct ScoreCase {
    std::string name;
    double a, b;
    ContrastRule rule;
    double value;
    bool passes;
    std::string text;
};

class ContrastScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ContrastScoreTest, ScoresAndJudgesThePairInEitherOrder) {
    const ScoreCase& c = GetParam();
    for (const auto& [x, y] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
        const vinra::ContrastScore score = vinra::Score(c.rule, x, y);
        EXPECT_NEAR(score.value, c.value, 5e-4) << x << " against " << y;
        EXPECT_EQ(score.passes, c.passes) << x << " against " << y;
        EXPECT_EQ(vinra::ScoreText(c.rule, score.value), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedCases, ContrastScoreTest,
    ::testing::Values(
        // AS 1428.1's own examples.
        ScoreCase{"As1428_20Against41", 20, 41, ContrastRule::As1428, 30.523, true, "30.5 %"},
        ScoreCase{"As1428_20Against7", 20, 7, ContrastRule::As1428, 31.25, true, "31.2 %"},
        // Passes BS 8300, fails the other two.
        ScoreCase{"LightPairBs8300", 93.81, 63.36, ContrastRule::Bs8300, 30.45, true, "30.45 points"},
        ScoreCase{"LightPairTek17", 93.81, 63.36, ContrastRule::Tek17, 0.3246, false, "0.32"},
        ScoreCase{"LightPairAs1428", 93.81, 63.36, ContrastRule::As1428, 20.894, false, "20.9 %"},
        // The demo's door in its wall fails all three.
        ScoreCase{"DemoPairTek17", 44.71, 28.62, ContrastRule::Tek17, 0.3599, false, "0.36"},
        ScoreCase{"DemoPairBs8300", 44.71, 28.62, ContrastRule::Bs8300, 16.09, false, "16.09 points"},
        ScoreCase{"DemoPairAs1428", 44.71, 28.62, ContrastRule::As1428, 20.454, false, "20.5 %"},
        // Equal LRVs give 0 and fail; black on black too (no division by 0).
        ScoreCase{"EqualTek17", 50, 50, ContrastRule::Tek17, 0, false, "0.00"},
        ScoreCase{"EqualBs8300", 50, 50, ContrastRule::Bs8300, 0, false, "0.00 points"},
        ScoreCase{"EqualAs1428", 50, 50, ContrastRule::As1428, 0, false, "0.0 %"},
        ScoreCase{"BlackTek17", 0, 0, ContrastRule::Tek17, 0, false, "0.00"},
        // Exactly at the threshold passes, though the decimal LRVs do not subtract exactly.
        ScoreCase{"AtThresholdTek17", 50, 30, ContrastRule::Tek17, 0.40, true, "0.40"},
        ScoreCase{"AtThresholdBs8300", 60.3, 30.3, ContrastRule::Bs8300, 30, true, "30.00 points"},
        ScoreCase{"AtThresholdAs1428", 55, 20, ContrastRule::As1428, 43.75, true, "43.8 %"},
        ScoreCase{"JustBelowBs8300", 60.3, 30.31, ContrastRule::Bs8300, 29.99, false, "29.99 points"}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });

TEST(ContrastRuleTest, NamesKeysAndThresholds) {
    EXPECT_EQ(vinra::RuleName(ContrastRule::Tek17), "TEK17");
    EXPECT_EQ(vinra::RuleName(ContrastRule::Bs8300), "BS 8300");
    EXPECT_EQ(vinra::RuleName(ContrastRule::As1428), "AS 1428.1");
    EXPECT_EQ(vinra::RuleFromKey("bs8300"), ContrastRule::Bs8300);
    EXPECT_EQ(vinra::RuleFromKey("as1428"), ContrastRule::As1428);
    EXPECT_EQ(vinra::RuleFromKey("tek17"), ContrastRule::Tek17);
    EXPECT_EQ(vinra::RuleFromKey("TEK17"), std::nullopt);
    EXPECT_EQ(vinra::ThresholdText(ContrastRule::Tek17), "0.40");
    EXPECT_EQ(vinra::ThresholdText(ContrastRule::As1428), "30");
    EXPECT_EQ(vinra::LabelledScoreText(ContrastRule::Tek17, 0.7), "K 0.70");
    EXPECT_EQ(vinra::LabelledScoreText(ContrastRule::Bs8300, 16.09), "16.09 points");
}

TEST(LrvTest, SrgbIsLinearisedAndWeighted) {
    EXPECT_NEAR(vinra::LrvOfSrgb(128 / 255.0, 128 / 255.0, 128 / 255.0), 21.586, 5e-4);
    EXPECT_NEAR(vinra::LrvOfSrgb(1, 1, 1), 100, 1e-9);
    EXPECT_NEAR(vinra::LrvOfSrgb(0, 0, 0), 0, 1e-12);
    EXPECT_NEAR(vinra::LrvOfSrgb(0, 1, 0), 71.52, 1e-9);
    // Below 0.04045 the curve is linear: 10/255 = 0.0392.
    EXPECT_NEAR(vinra::LrvOfSrgb(10 / 255.0, 10 / 255.0, 10 / 255.0), 100 * (10 / 255.0) / 12.92, 1e-9);
}

TEST(LrvTest, TheMakersFigureUnlessItHasNoneThenComputed) {
    vinra::Color color;
    color.red = color.green = color.blue = 128 / 255.0;
    color.luminance = 28.62;
    EXPECT_FALSE(vinra::LrvOfColor(color).computed);
    EXPECT_DOUBLE_EQ(vinra::LrvOfColor(color).value, 28.62);
    for (double missing : {0.0, -3.0, 140.0}) {
        color.luminance = missing;
        EXPECT_TRUE(vinra::LrvOfColor(color).computed) << missing;
        EXPECT_NEAR(vinra::LrvOfColor(color).value, 21.586, 5e-4) << missing;
    }
    EXPECT_EQ(vinra::LrvText(vinra::LrvOfColor(color)), "21.59 (from sRGB)");
    EXPECT_EQ(vinra::LrvText({44.71, false}), "44.71");
}

TEST(LrvTest, AMaterialNamesLumFieldWhenItReadsElseComputed) {
    const double grey = 128 / 255.0;
    EXPECT_EQ(vinra::LrvOfLumField(u"Lum28.62", grey, grey, grey).value, 28.62);
    EXPECT_FALSE(vinra::LrvOfLumField(u"Lum28.62", grey, grey, grey).computed);
    EXPECT_FALSE(vinra::LrvOfLumField(u"Lum1e+01", grey, grey, grey).computed);
    for (const std::u16string field : {u"Lum0", u"Lum", u"Lum28.6x", u"Lum-4", u"28.62", u"Lum28\u00E62", u""}) {
        const vinra::Lrv lrv = vinra::LrvOfLumField(field, grey, grey, grey);
        EXPECT_TRUE(lrv.computed);
        EXPECT_NEAR(lrv.value, 21.586, 5e-4);
    }
}

}  // namespace
