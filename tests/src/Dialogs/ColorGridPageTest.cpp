// The page of the colour grid read cell by cell from the chart: the same cells, in the
// same order, as the window GetColorWindow lists, wherever the page stands.

#include "src/Dialogs/ColorGridPage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using vinra::Color;
using vinra::ColorChart;
using vinra::dialogs::ColorGridPage;

std::shared_ptr<Color> MakeColor(const std::string& id) {
    auto color = std::make_shared<Color>();
    color->SetId(std::u16string(id.begin(), id.end()));
    return color;
}

// A chart of the cells given row by row as "r.c" positions (from 1).
std::shared_ptr<ColorChart> MakeChart(const std::vector<std::pair<unsigned long, unsigned long>>& cells) {
    auto chart = std::make_shared<ColorChart>();
    for (const auto& [row, column] : cells)
        chart->PlaceColor(MakeColor(std::to_string(row) + "." + std::to_string(column)), row, column);
    return chart;
}

struct PageCase {
    const char* name;
    std::vector<std::pair<unsigned long, unsigned long>> cells;
    unsigned long position;
    std::size_t columns;
    friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
};

class ColorGridPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(ColorGridPageTest, HoldsTheWindowsCellsAndFindsEachColour) {
    const PageCase& shown = GetParam();
    const std::shared_ptr<ColorChart> chart = MakeChart(shown.cells);
    ColorGridPage page;
    page.Show(chart, shown.position, shown.columns);
    const std::vector<std::shared_ptr<Color>> window = chart->GetColorWindow(shown.position, shown.columns);
    ASSERT_EQ(page.Size(), window.size());
    for (std::size_t i = 0; i < window.size(); ++i) {
        EXPECT_EQ(page.At(i), window[i]) << i;
        if (window[i] != vinra::SharedBlankColor()) EXPECT_EQ(page.CellOf(window[i]), i) << i;
    }
    // A colour of the chart the page does not show has no cell; asked twice, the same.
    for (const vinra::ColorRow& row : chart->Rows())
        for (const auto& color : row)
            if (color && std::find(window.begin(), window.end(), color) == window.end()) {
                EXPECT_EQ(page.CellOf(color), std::nullopt);
                EXPECT_EQ(page.CellOf(color), std::nullopt);
            }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ColorGridPageTest,
                         ::testing::Values(
                             // Seven columns, one more than the page: the second row ends in empty cells.
                             PageCase{"FirstPage", {{1, 1}, {1, 2}, {1, 7}, {2, 1}, {2, 3}, {3, 6}}, 1, 6},
                             PageCase{"LastPage", {{1, 1}, {1, 2}, {1, 7}, {2, 1}, {2, 3}, {3, 6}}, 2, 6},
                             PageCase{"PositionBeyondTheLastIsTheLast", {{1, 1}, {1, 7}, {4, 2}}, 9, 6},
                             PageCase{"PositionZeroIsTheFirst", {{1, 1}, {1, 7}, {4, 2}}, 0, 6},
                             // Rows narrower than the page are padded with blank cells.
                             PageCase{"NarrowRows", {{1, 1}, {2, 3}, {5, 2}}, 1, 6},
                             PageCase{"OneColumn", {{1, 1}, {1, 4}, {3, 2}}, 3, 1},
                             PageCase{"NoColours", {}, 1, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid's list numbers its cells with 16 bits: the rows past its last whole row of
// them are not on the page, and their colours have no cell.
TEST(ColorGridPageLimitTest, ThePageEndsWithTheCellsAListNumbers) {
    const std::size_t rows = ColorGridPage::maxCells / 6;
    const std::shared_ptr<ColorChart> chart = MakeChart({{rows, 1}, {rows + 1, 6}});
    ColorGridPage page;
    page.Show(chart, 1, 6);
    EXPECT_EQ(page.Size(), rows * 6);
    EXPECT_EQ(page.CellOf(chart->Rows()[rows - 1][0]), (rows - 1) * 6);
    EXPECT_EQ(page.CellOf(chart->Rows()[rows][5]), std::nullopt);
}

// A colour looked up on one chart is looked up again on another: the cell it had
// there says nothing of this one.
TEST(ColorGridPageLimitTest, AnotherChartIsLookedUpAfresh) {
    const std::shared_ptr<ColorChart> first = MakeChart({{1, 1}, {2, 2}});
    const std::shared_ptr<ColorChart> second = MakeChart({{1, 1}});
    const std::shared_ptr<Color> shared = first->Rows()[1][1];
    second->PlaceColor(shared, 3, 1);
    ColorGridPage page;
    page.Show(first, 1, 6);
    EXPECT_EQ(page.CellOf(shared), 7u);
    page.Show(second, 1, 6);
    EXPECT_EQ(page.CellOf(shared), 12u);
    EXPECT_EQ(page.CellOf(first->Rows()[0][0]), std::nullopt);
    page.Show(nullptr, 1, 6);
    EXPECT_EQ(page.Size(), 0u);
    EXPECT_EQ(page.CellOf(shared), std::nullopt);
}

}  // namespace
