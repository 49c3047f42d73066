#pragma once
// The files the paint schedule's window writes: the schedule as CSV, and the palette
// list (every variation of it) as CSV, as a GIMP/Inkscape palette (.gpl) and as an
// Adobe swatch exchange file (.ase). Each function gives the file's bytes; writing
// them is WriteFileSafely's.

#include <memory>
#include <string>
#include <vector>

#include "src/Catalogue/ProductVariation.hpp"
#include "src/Schedule/PaintSchedule.hpp"

namespace vinra {

using PaletteList = std::vector<std::shared_ptr<ProductVariation>>;

// The name of the palette in the files that name one.
inline constexpr const char16_t* paletteFileName = u"Vinra Tintra Palette";

// CSV as Norwegian spreadsheets read it: UTF-8 with a byte order mark, ";" between
// cells, CR LF after each row, a cell holding ";", a double quote or a line break in
// double quotes (its quotes doubled), numbers with a decimal comma. The schedule: a
// header row, each product's rows followed by its total; then, after an empty row,
// the materials that are not the maker's under a header of their own.
std::string ScheduleCsv(const PaintSchedule& schedule);

// A swatch's name in the palette files: colour id and name, the NCS code where the
// colour has one, then the product and the gloss in brackets, so that two variations
// of one colour keep apart: "1035 Mose S 4418-G60Y (Innevegg Helmatt, Helmatt)".
std::u16string SwatchName(const ProductVariation& variation);

// The palette as CSV (as above): a header row, then per variation its colour id, name,
// NCS code, red, green and blue (0-255), hex code, gloss, product and texture.
std::string PaletteCsv(const PaletteList& palette);
// The palette as a GIMP palette: "GIMP Palette", its name, then per swatch red, green
// and blue (0-255) and the swatch's name, line breaks in a name written as spaces.
std::string PaletteGpl(const PaletteList& palette);
// The palette as an Adobe swatch exchange file: "ASEF", version 1.0, the block count,
// then a group named after the palette holding one RGB colour block per swatch (the
// swatch's name, red, green and blue as 32-bit floats 0-1, colour type normal), all
// big-endian, names in UTF-16 with their terminating zero.
std::string PaletteAse(const PaletteList& palette);

}  // namespace vinra
