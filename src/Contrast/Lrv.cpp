/*
 * Finds a surface's light reflectance by taking a given figure when it passes the shared range
 * test, and otherwise by weighting the linearised sRGB components. The returned flag tells which
 * way the value came.
 */
#include "src/Contrast/Lrv.hpp"

#include <charconv>
#include <cmath>

#include "tessel/TextConversion.hpp"

namespace vinra {

namespace {

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// NaN and infinity, which from_chars reads from text such as "inf", are turned away here too.
bool MakersFigure(double luminance) { return std::isfinite(luminance) && luminance > 0 && luminance <= 100; }

}  // namespace

double LrvOfSrgb(double red, double green, double blue) {
    return 100 * (0.2126 * Linear(red) + 0.7152 * Linear(green) + 0.0722 * Linear(blue));
}

Lrv LrvOfColor(const Color& color) {
    if (MakersFigure(color.luminance)) return {color.luminance, false};
    return {LrvOfSrgb(color.red, color.green, color.blue), true};
}

Lrv LrvOfLumField(const std::u16string& field, double red, double green, double blue) {
    if (field.size() > 3 && field.compare(0, 3, u"Lum") == 0) {
        // The figure is ASCII (digits, sign, point, exponent) as the name was composed.
        std::string digits;
        for (std::size_t i = 3; i < field.size() && field[i] < 0x80; ++i) digits += static_cast<char>(field[i]);
        double value = 0;
        const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole field must be consumed: "Lum44.71" gives 44.71, while "Lum44.7x" stops at the
        // x and falls back to the computed value, as does a field cut short at a non-ASCII
        // character.
        if (read.ec == std::errc() && read.ptr == digits.data() + digits.size() && digits.size() == field.size() - 3 &&
            MakersFigure(value))
            return {value, false};
    }
    return {LrvOfSrgb(red, green, blue), true};
}

std::string LrvText(const Lrv& lrv) { return tessel::FixedText(lrv.value, 2) + (lrv.computed ? " (from sRGB)" : ""); }

}  // namespace vinra
