#pragma once
// vinra-catalogue --nearest COLOUR [--count N] FILE
//
// The N (default 5) sold colours of the catalogue nearest to COLOUR by CIEDE2000,
// over every chart, nearest first, one line each: the difference to two decimals,
// the colour's id, name and NCS code, the chart, and the products with the glosses
// it is sold in there. COLOUR is "#RRGGBB", "#RGB", three numbers 0 to 255 or an NCS
// code of a colour of the catalogue (whose RGB is then the target).

#include <iosfwd>
#include <string>
#include <vector>

#include "src/Catalogue/ProductDB.hpp"

namespace tools::nearest {

// Whether the arguments ask for this mode (one of them is --nearest).
bool Wanted(int argc, char** argv);

// Runs the mode on the arguments. Exit status: 0 listed, 1 the catalogue did not
// load, 2 wrong arguments, a colour text that names no colour, or a failed load.
int Main(int argc, char** argv);

// The lines the mode prints for a loaded catalogue and a colour text, after a line
// naming the target; throws std::invalid_argument when the text names no colour.
void PrintNearest(const vinra::ProductDB& db, const std::u16string& colourText, std::size_t count,
                  std::ostream& out);

}  // namespace tools::nearest
