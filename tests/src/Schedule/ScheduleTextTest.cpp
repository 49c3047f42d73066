// The schedule's numbers as the window and the CSV show them, and the waste field's
// text as it is read.

#include <gtest/gtest.h>

#include <string>

#include "src/Schedule/ScheduleText.hpp"

namespace {

// Pins how numbers and can lists turn into text and how typed percentages turn back into
// fractions. Formatting is checked on literal values, with can lists built by CansToBuy before
// CansText words them. Reading runs one parameterised body over a table of accepted and refused
// texts.
TEST(ScheduleTextTest, DecimalCommaWithoutGrouping) {
    EXPECT_EQ(vinra::DecimalText(11.61, 2), u"11,61");
    EXPECT_EQ(vinra::DecimalText(12345.678, 2), u"12345,68");
    EXPECT_EQ(vinra::DecimalText(0.005, 2), u"0,01") << "rounded half up, not cut";
    EXPECT_EQ(vinra::DecimalText(3, 0), u"3");
    EXPECT_EQ(vinra::PercentText(0.1), u"10");
    EXPECT_EQ(vinra::PercentText(0.125), u"12,5");
}

TEST(ScheduleTextTest, CansLargestFirst) {
    // Two cans of 2.7 and three of 0.68 hold 7.44 litres, just over the 7.348 needed; three of 2.7
    // would hold 8.1.
    EXPECT_EQ(vinra::CansText(vinra::CansToBuy(7.348, {0.68, 2.7, 10})), u"2 x 2,70 l + 3 x 0,68 l");
    // 4 + 4 and 4 + 1 + 1 + 1 + 1 both give 8 litres; the choice with fewer cans is expected.
    EXPECT_EQ(vinra::CansText(vinra::CansToBuy(7.348, {1, 4})), u"2 x 4 l");
    EXPECT_EQ(vinra::CansText({}), u"");
}

struct PercentCase {
    const char* name;
    std::u16string text;
    bool reads;
    // Compared only when reads is true; the 0 in refused rows is a filler.
    double fraction;
};

class WasteFieldTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(WasteFieldTest, ReadsANumberZeroToHundred) {
    const PercentCase& c = GetParam();
    // Starts outside the accepted 0 to 1, so an untouched result can't pass for a text read as
    // zero.
    double fraction = -1;
    EXPECT_EQ(vinra::ReadPercent(c.text, fraction), c.reads);
    if (c.reads) EXPECT_DOUBLE_EQ(fraction, c.fraction);
    else EXPECT_EQ(fraction, -1) << "left as it was";
}

// Both ends of the range are accepted. The 400 nines exceed what a double can hold and must be
// refused too. Names become test name suffixes, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Texts, WasteFieldTest,
                         ::testing::Values(PercentCase{"Whole", u"10", true, 0.1},
                                           PercentCase{"DecimalComma", u"12,5", true, 0.125},
                                           PercentCase{"DecimalPoint", u"12.5", true, 0.125},
                                           PercentCase{"SpacesAround", u" 15 ", true, 0.15},
                                           PercentCase{"Zero", u"0", true, 0},
                                           PercentCase{"Hundred", u"100", true, 1},
                                           PercentCase{"OverHundred", u"101", false, 0},
                                           PercentCase{"Word", u"ti", false, 0},
                                           PercentCase{"Empty", u"", false, 0},
                                           PercentCase{"Negative", u"-5", false, 0},
                                           PercentCase{"TwoSeparators", u"1,2,3", false, 0},
                                           PercentCase{"PercentSign", u"10 %", false, 0},
                                           PercentCase{"ManyDigits", std::u16string(400, u'9'), false, 0}),
                         [](const ::testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.name); });

}  // namespace
