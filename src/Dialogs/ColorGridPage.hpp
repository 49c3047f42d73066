#pragma once
// The cells the colour manager's grid shows at one position: columns cells of every
// row of the chart from the position's column on, row after row, as
// ColorChart::GetColorWindow lists them (empty cells and padding the shared blank
// colour), read from the chart a cell at a time, so that a page is never copied
// whole and the grid can append only the cells it shows.

#include <cstddef>
#include <memory>
#include <optional>

#include "src/Catalogue/ColorChart.hpp"

namespace vinra::dialogs {

class ColorGridPage {
public:
    // The most cells a page holds: the grid's list numbers its cells with 16 bits, so
    // the rows beyond its last whole row of them are not shown.
    static constexpr std::size_t maxCells = 32767;

    // Shows the page of chart (none: no cells) at position, which counts from 1 and is
    // clamped into the positions of the chart's rows as GetColorWindow clamps it;
    // columns is at least 1.
    void Show(std::shared_ptr<const ColorChart> chart, unsigned long position, std::size_t columns);

    std::size_t Size() const { return rows * columns; }
    // Cell from 0, below Size().
    const std::shared_ptr<Color>& At(std::size_t cell) const;
    // The cell showing color, none when the page does not show it. Where a colour
    // lies in the chart is looked up once and kept while the chart is shown, so that
    // paging asks again at no cost.
    std::optional<std::size_t> CellOf(const std::shared_ptr<Color>& color) const;

private:
    // Where a colour lies in the chart's layout (row npos: nowhere); the colour is held,
    // so that no other can take its address while it is kept.
    struct Place {
        std::shared_ptr<const Color> color;
        std::size_t row = 0;
        std::size_t column = 0;
    };
    const Place& Locate(const std::shared_ptr<Color>& color) const;

    std::shared_ptr<const ColorChart> chart;
    std::size_t first = 0;  // the layout column of the page's first column, from 0
    std::size_t columns = 0;
    std::size_t rows = 0;
    mutable Place located;
};

}  // namespace vinra::dialogs
