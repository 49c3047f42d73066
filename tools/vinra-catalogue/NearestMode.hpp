#pragma once
// vinra-catalogue --nearest COLOUR [--count N] FILE
// vinra-catalogue --nearest COLOUR --passing-against COLOUR [--rule tek17|bs8300|as1428] [--count N] FILE
//
// The N (default 5) sold colours of the catalogue nearest to COLOUR by CIEDE2000,
// over every chart, nearest first, one line each: the difference to two decimals,
// the colour's id, name and NCS code, the chart, and the products with the glosses
// it is sold in there. COLOUR is a colour id of the catalogue, "#RRGGBB", "#RGB", three numbers 0 to 255 or an NCS
// code of a colour of the catalogue (whose RGB is then the target). With
// --passing-against, only the colours whose contrast with the second COLOUR (read as
// --contrast reads it) passes the rule (TEK17 unless given) are listed, after a line
// that says so.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "src/Catalogue/ColorText.hpp"
#include "src/Catalogue/NearestColors.hpp"
#include "src/Catalogue/ProductDB.hpp"

namespace tools::nearest {

// Whether the arguments ask for this mode (one of them is --nearest).
bool Wanted(int argc, char** argv);

// Runs the mode on the arguments. Exit status: 0 listed, 1 the catalogue did not
// load, 2 wrong arguments, a colour text that names no colour, or a failed load.
int Main(int argc, char** argv);

// The lines the mode prints for a loaded catalogue and a colour text, after a line
// naming the target; throws std::invalid_argument when the text names no colour.
// With a filter, only the colours it accepts are listed.
void PrintNearest(const vinra::ProductDB& db, const std::u16string& colourText, std::size_t count,
                  std::ostream& out, const vinra::NearestColors::Filter& filter = {});

// The sRGB target of a colour text and how the first line names it; an NCS code
// stands for the first colour of the catalogue that carries it. Throws
// std::invalid_argument when the text names no colour.
vinra::ColorText Target(const vinra::ProductDB& db, const std::u16string& text, std::string& described);

// Loads FILE as the add-on does, prints the load's report, and runs print on the
// loaded catalogue: the exit status 0, 1 when it did not load, 2 when the load or
// print throws (its text after "error: " on standard error).
int WithCatalogue(const std::string& file, const std::function<void(const vinra::ProductDB&)>& print);

}  // namespace tools::nearest
