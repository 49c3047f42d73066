#pragma once
// Light reflectance values (LRV): the CIE Y of a surface's colour on 0 to 100. A
// catalogue colour carries the maker's own figure (its luminance); any other colour's
// is computed from its sRGB value (IEC 61966-2-1, D65) and said to be computed.

#include <string>

#include "src/Catalogue/Color.hpp"

namespace vinra {

struct Lrv {
    double value = 0;
    bool computed = false;  // from sRGB, not the maker's figure
};

// 100 Y of an sRGB colour whose components are 0 to 1: each linearised (c / 12.92 up
// to 0.04045, else ((c + 0.055) / 1.055)^2.4), then Y = 0.2126 R + 0.7152 G + 0.0722 B.
double LrvOfSrgb(double red, double green, double blue);

// The maker's figure when the colour has one (more than 0, at most 100), else computed
// from its sRGB value.
Lrv LrvOfColor(const Color& color);
// The figure a material name carries in its "Lum" field (the text after "Lum"), when it
// reads as one; else computed from the material's sRGB colour.
Lrv LrvOfLumField(const std::u16string& field, double red, double green, double blue);

// "44.71", or "21.59 (from sRGB)" for a computed one.
std::string LrvText(const Lrv& lrv);

}  // namespace vinra
