#pragma once
// vinra-catalogue --contrast COLOUR COLOUR FILE
//
// The contrast of two colours by each rule of the contrast check, in four lines:
//
//   contrast: 1385 Dyp honning, LRV 44.71, against 1035 Mose, LRV 28.62
//   TEK17: 0.36 (at least 0.40): fail
//   BS 8300: 16.09 points (at least 30): fail
//   AS 1428.1: 20.5 % (at least 30): fail
//
// A COLOUR is a colour id of FILE, an NCS code one of its colours carries (that
// colour), or any sRGB form --nearest reads, whose LRV is computed and said so
// ("#808080, LRV 21.59 (from sRGB)"). Exit status: 0 whatever the verdicts, 1 the
// catalogue did not load, 2 wrong arguments, a colour it cannot read or a failed load.

#include <string>

#include "src/Catalogue/ProductDB.hpp"
#include "src/Contrast/Lrv.hpp"

namespace tools::contrast {

// A colour of the command line: how it is named in the lines, its LRV and its sRGB.
struct NamedColour {
    std::string name;
    vinra::Lrv lrv;
    double red = 0, green = 0, blue = 0;
};

// Reads a COLOUR as above; throws std::invalid_argument with the reason.
NamedColour ReadColour(const vinra::ProductDB& db, const std::string& text);

// "1385 Dyp honning, LRV 44.71"
std::string Described(const NamedColour& colour);

bool Wanted(int argc, char** argv);
int Main(int argc, char** argv);

}  // namespace tools::contrast
