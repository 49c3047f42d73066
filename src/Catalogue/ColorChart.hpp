#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "src/Catalogue/Color.hpp"
#include "src/Catalogue/FlatIndex.hpp"
#include "src/Catalogue/Texture.hpp"

namespace vinra {

enum class Paint_Type : std::uint16_t { None = 0, Interior = 1, Exterior = 2, InteriorExterior = 3 };

using ColorRow = std::vector<std::shared_ptr<Color>>;  // an empty reference is an empty cell

class ColorChart : public ProductDBElement {
public:
    // The most cells a layout holds: its rows times its widest row.
    static constexpr std::uint64_t maxLayoutCells = 1000000;

    void Print(std::ostream& out) const override;

    // Puts color at (row, column), both counted from 1, unless a colour with its id
    // is in the layout already. A position CanPlace refuses throws TesselException.
    void PlaceColor(const std::shared_ptr<Color>& color, unsigned long row, unsigned long column);
    // Whether (row, column), both from 1, lies in the layout or can be added to it
    // without the layout growing beyond maxLayoutCells.
    bool CanPlace(unsigned long row, unsigned long column) const;

    // The cells the colour grid shows from layout column position (from 1) on, width
    // cells a row, row after row; empty cells and padding are the shared blank colour.
    std::vector<std::shared_ptr<Color>> GetColorWindow(unsigned long position, unsigned long width) const;

    // All rows have the same length.
    const std::vector<ColorRow>& Rows() const { return rows; }
    // How many times a placed colour took a cell from another one. A colour in the
    // layout stays in it while this count stays the same, so a caller that placed it
    // may know a second placement would change nothing.
    std::uint32_t Displacements() const { return displacements; }

    Paint_Type paintType = Paint_Type::None;
    std::set<std::shared_ptr<Texture>, IdLess> textures;

private:
    // The colour placed in the layout, or null once another took its cell.
    const Color* PlacedWithId(std::u16string_view id) const;

    std::vector<ColorRow> rows;
    // The colours placed, in the order they were, each null once displaced, and their
    // positions in that list by the hash of their ids, which never change once placed:
    // two blocks for a chart of many colours, where a set held a node for each.
    std::vector<const Color*> placed;
    FlatIndex placedIds;
    std::uint32_t displacements = 0;
};

// The one placeholder colour that pads colour windows, made at its first use.
const std::shared_ptr<Color>& SharedBlankColor();

}  // namespace vinra
