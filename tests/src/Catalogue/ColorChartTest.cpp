// Colour layouts of a chart and the window the colour grid shows of them.

#include "src/Catalogue/ColorChart.hpp"

#include <gtest/gtest.h>

#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"

namespace {

using vinra::Color;
using vinra::ColorChart;

std::shared_ptr<Color> MakeColor(const std::u16string& id) {
    auto c = std::make_shared<Color>();
    c->SetId(id);
    return c;
}

std::vector<std::string> Layout(const ColorChart& chart) {
    std::vector<std::string> rows;
    for (const auto& row : chart.Rows()) {
        std::string text;
        for (const auto& cell : row)
            text += (text.empty() ? "" : " ") + (cell ? tessel::ToUtf8(cell->Id()) : ".");
        rows.push_back(text);
    }
    return rows;
}

std::string Window(const ColorChart& chart, unsigned long position, unsigned long width) {
    std::string text;
    for (const auto& c : chart.GetColorWindow(position, width)) {
        if (!text.empty()) text += ' ';
        text += c == vinra::SharedBlankColor() ? "_" : tessel::ToUtf8(c->Id());
    }
    return text;
}

TEST(ColorChartTest, PlaceColorGrowsTheLayout) {
    ColorChart chart;
    chart.PlaceColor(MakeColor(u"a"), 3, 5);
    EXPECT_EQ(Layout(chart), (std::vector<std::string>{". . . . .", ". . . . .", ". . . . a"}));
    chart.PlaceColor(MakeColor(u"b"), 1, 7);  // a wider column widens every row
    chart.PlaceColor(MakeColor(u"c"), 4, 1);  // a new row takes the current width
    EXPECT_EQ(Layout(chart),
              (std::vector<std::string>{". . . . . . b", ". . . . . . .", ". . . . a . .", "c . . . . . ."}));
}

TEST(ColorChartTest, PlaceColorKeepsEachIdOnce) {
    ColorChart chart;
    chart.PlaceColor(MakeColor(u"a"), 1, 1);
    chart.PlaceColor(MakeColor(u"a"), 2, 2);  // already there: nothing changes, not even the size
    EXPECT_EQ(Layout(chart), (std::vector<std::string>{"a"}));

    chart.PlaceColor(MakeColor(u"b"), 1, 1);  // replaces a, which leaves the layout
    EXPECT_EQ(Layout(chart), (std::vector<std::string>{"b"}));
    chart.PlaceColor(MakeColor(u"a"), 1, 2);
    EXPECT_EQ(Layout(chart), (std::vector<std::string>{"b a"}));
}

TEST(ColorChartTest, PlaceColorRefusesPositionsOutsideTheLayout) {
    ColorChart chart;
    EXPECT_THROW(chart.PlaceColor(MakeColor(u"a"), 0, 1), tessel::TesselException);
    EXPECT_THROW(chart.PlaceColor(MakeColor(u"a"), 1, 0), tessel::TesselException);
    EXPECT_THROW(chart.PlaceColor(MakeColor(u"a"), 1, ColorChart::maxLayoutCells + 1),
                 tessel::TesselException);
    EXPECT_THROW(chart.PlaceColor(MakeColor(u"a"), 10000, 10000), tessel::TesselException);
    EXPECT_TRUE(chart.Rows().empty());
    // The bound is on rows times the widest row, whichever of them grows.
    EXPECT_TRUE(chart.CanPlace(ColorChart::maxLayoutCells, 1));
    chart.PlaceColor(MakeColor(u"a"), 1000, 1);
    EXPECT_TRUE(chart.CanPlace(1, 1000));
    EXPECT_FALSE(chart.CanPlace(1, 1001));
    EXPECT_FALSE(chart.CanPlace(1001, 1000));
    EXPECT_TRUE(chart.CanPlace(1001, 999));
}

TEST(ColorChartTest, ColorWindow) {
    ColorChart empty;
    EXPECT_EQ(Window(empty, 1, 4), "");

    ColorChart narrow;  // 3 columns shown 5 wide: padded with the blank colour
    narrow.PlaceColor(MakeColor(u"a"), 1, 1);
    narrow.PlaceColor(MakeColor(u"c"), 2, 3);
    EXPECT_EQ(Window(narrow, 1, 5), "a _ _ _ _ _ _ c _ _");
    EXPECT_EQ(Window(narrow, 3, 5), "a _ _ _ _ _ _ c _ _");  // the only position is 1

    ColorChart wide;
    for (int column = 1; column <= 6; ++column)
        wide.PlaceColor(MakeColor(std::u16string(1, u'0' + column)), 1, column);
    EXPECT_EQ(Window(wide, 1, 4), "1 2 3 4");
    EXPECT_EQ(Window(wide, 2, 4), "2 3 4 5");
    EXPECT_EQ(Window(wide, 3, 4), "3 4 5 6");
    EXPECT_EQ(Window(wide, 9, 4), "3 4 5 6");  // past the last position: the last
    EXPECT_EQ(Window(wide, 0, 4), "1 2 3 4");  // before the first: the first
    EXPECT_EQ(Window(wide, 1, 0), "");

    const auto& blank = *vinra::SharedBlankColor();
    EXPECT_EQ(blank.Id(), u"");
    EXPECT_DOUBLE_EQ(blank.red + blank.green + blank.blue, 3.0);
    EXPECT_EQ(blank.icon, "color_icon_prototype.png");
}

}  // namespace
