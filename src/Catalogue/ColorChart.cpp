/*
 * Lays colours out in a rectangular grid of rows and reads windows of that grid for display.
 * Placing a colour checks the position, then the id, grows the grid if needed and fills the cell.
 * Beside the grid, a list of placed colours and a hash index over it answer whether an id is in
 * the layout without a walk over the cells. Grid, list and index must therefore change together,
 * as they do in PlaceColor.
 */
#include "src/Catalogue/ColorChart.hpp"

#include <algorithm>

#include "tessel/TesselException.hpp"

namespace vinra {

void ColorChart::Print(std::ostream& out) const {
    ProductDBElement::Print(out);
    out << std::endl;
    switch (paintType) {
        case Paint_Type::None: out << "\t None_WTF?!"; break;
        case Paint_Type::Interior: out << "\t interior"; break;
        case Paint_Type::Exterior: out << "\t exterior"; break;
        case Paint_Type::InteriorExterior: out << "\t interior/exterior"; break;
        // Reached when a number outside the enumerators was cast to the type.
        default: out << "\t WTF?!"; break;
    }
    out << std::endl;
}

// The position is checked before the id, so a refused position throws even for a colour already
// placed.
void ColorChart::PlaceColor(const std::shared_ptr<Color>& color, unsigned long row, unsigned long column) {
    if (!CanPlace(row, column))
        throw tessel::TesselException("Invalid color position: row " + std::to_string(row) + ", column " +
                                      std::to_string(column));
    if (PlacedWithId(color->Id()) != nullptr) return;

    const std::size_t width = rows.empty() ? 0 : rows.front().size();
    // New rows get the final width at once, and older ones are widened below. Placing at (4, 5) in
    // a layout of 2 rows by 3 adds rows 3 and 4 with 5 cells, then widens rows 1 and 2.
    if (rows.size() < row) rows.resize(row, ColorRow(std::max<std::size_t>(width, column)));
    if (rows.front().size() < column)
        for (ColorRow& r : rows) r.resize(column);

    std::shared_ptr<Color>& cell = rows[row - 1][column - 1];
    // Room made before the cell changes, so that a failure leaves the layout as it was.
    if (placed.size() == placed.capacity()) placed.reserve(std::max<std::size_t>(16, 2 * placed.size()));
    placedIds.Reserve(placed.size() + 1);
    if (cell) {
        const std::u16string_view displaced = cell->Id();
        const std::uint32_t found =
            placedIds.Find(IdSlotHash(displaced), [&](std::uint32_t p) { return placed[p] == cell.get(); });
        // The index entry stays and now leads to null, which PlacedWithId passes over, so the
        // displaced id can be placed again later under a new entry.
        if (found != FlatIndex::none) placed[found] = nullptr;
        ++displacements;
    }
    cell = color;
    const std::u16string_view id = color->Id();
    placed.push_back(color.get());
    // Nothing counts as equal here: the id was found absent above, and an older entry of the same
    // id may lead to null.
    placedIds.Insert(IdSlotHash(id), static_cast<std::uint32_t>(placed.size() - 1),
                     [](std::uint32_t) { return false; });
}

const Color* ColorChart::PlacedWithId(std::u16string_view id) const {
    const std::uint32_t found = placedIds.Find(
        IdSlotHash(id), [&](std::uint32_t p) { return placed[p] != nullptr && placed[p]->Id() == id; });
    return found == FlatIndex::none ? nullptr : placed[found];
}

bool ColorChart::CanPlace(unsigned long row, unsigned long column) const {
    if (row == 0 || column == 0) return false;
    const std::uint64_t rowCount = std::max<std::uint64_t>(rows.size(), row);
    const std::uint64_t width = std::max<std::uint64_t>(rows.empty() ? 0 : rows.front().size(), column);
    // Each factor is below 2^32 (or a cell count), so the product does not overflow.
    return rowCount <= maxLayoutCells && width <= maxLayoutCells && rowCount * width <= maxLayoutCells;
}

std::vector<std::shared_ptr<Color>> ColorChart::GetColorWindow(unsigned long position,
                                                               unsigned long width) const {
    std::vector<std::shared_ptr<Color>> window;
    const std::size_t rowLength = rows.empty() ? 0 : rows.front().size();
    // The number of starting columns that still fill the window: 10 columns and a width of 4 give
    // 7, so position 9 is drawn back to 7 and shows columns 7 to 10.
    const std::size_t positions =
        rowLength == 0 ? 0 : (rowLength > width ? rowLength - width + 1 : std::size_t{1});
    // Positions count from 1: 0 shows the first position, as does an empty layout.
    position = std::max<unsigned long>(1, std::min<std::size_t>(position, positions));

    const std::shared_ptr<Color>& blank = SharedBlankColor();
    window.reserve(rows.size() * width);
    for (const ColorRow& r : rows) {
        for (std::size_t i = 0; i < width; ++i) {
            std::size_t c = position - 1 + i;
            if (c >= r.size()) {
                // Only a row shorter than the window gets here, and then position is 1: a row of 3
                // in a window of 5 stops at i = 3 and gets 2 blanks.
                window.insert(window.end(), width - std::min<std::size_t>(width, r.size()), blank);
                break;
            }
            window.push_back(r[c] ? r[c] : blank);
        }
    }
    return window;
}

const std::shared_ptr<Color>& SharedBlankColor() {
    static const std::shared_ptr<Color> blank = MakeBlankColor();
    return blank;
}

}  // namespace vinra
