/*
 * Maps between the grid's running cell numbers and the rows and columns of a chart. Show fixes the
 * window that At and CellOf then work in, and Locate remembers the last colour looked up, so a new
 * position on the same chart needs no new scan.
 */
#include "src/Dialogs/ColorGridPage.hpp"

#include <algorithm>
#include <utility>

namespace vinra::dialogs {

namespace {
constexpr std::size_t npos = static_cast<std::size_t>(-1);
}  // namespace

void ColorGridPage::Show(std::shared_ptr<const ColorChart> shown, unsigned long position, std::size_t width) {
    // A kept place indexes the old chart's layout, so it must not outlive a change of chart.
    if (shown != chart) located = Place{};
    chart = std::move(shown);
    columns = std::max<std::size_t>(width, 1);
    first = rows = 0;
    if (!chart) return;
    const std::vector<ColorRow>& layout = chart->Rows();
    const std::size_t rowLength = layout.empty() ? 0 : layout.front().size();
    // A row of 10 colours in 4 columns has 7 positions; position 9 is clamped to 7, so first
    // becomes 6.
    const std::size_t positions = rowLength > columns ? rowLength - columns + 1 : 1;
    first = std::clamp<std::size_t>(position, 1, positions) - 1;
    rows = std::min(layout.size(), maxCells / columns);
}

const std::shared_ptr<Color>& ColorGridPage::At(std::size_t cell) const {
    const ColorRow& row = chart->Rows()[cell / columns];
    const std::size_t column = first + cell % columns;
    return column < row.size() && row[column] ? row[column] : SharedBlankColor();
}

std::optional<std::size_t> ColorGridPage::CellOf(const std::shared_ptr<Color>& color) const {
    if (!color || !chart) return std::nullopt;
    const Place& place = Locate(color);
    // A colour the chart lacks has row npos, which fails the first test.
    if (place.row >= rows || place.column < first || place.column >= first + columns) return std::nullopt;
    return place.row * columns + (place.column - first);
}

const ColorGridPage::Place& ColorGridPage::Locate(const std::shared_ptr<Color>& color) const {
    const std::vector<ColorRow>& layout = chart->Rows();
    // The npos test comes first because such a row cannot index the layout.
    if (located.color == color && (located.row == npos || layout[located.row][located.column] == color))
        return located;
    located = Place{color, npos, 0};
    for (std::size_t r = 0; r < layout.size() && located.row == npos; ++r)
        for (std::size_t column = 0; column < layout[r].size(); ++column)
            if (layout[r][column] == color) {
                located.row = r;
                located.column = column;
                break;
            }
    return located;
}

}  // namespace vinra::dialogs
