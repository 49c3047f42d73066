#pragma once
// What a text typed as a colour names: an sRGB colour ("#RRGGBB", "#RGB", three whole
// numbers 0 to 255 as "127 160 90", "127, 160, 90" or "rgb(127, 160, 90)"), a text that
// reads as an NCS code ("S 1050-Y90R", "NCS S 1050-Y90R", "1050-Y90R", "S 0500-N"), or
// neither. Letters may be of either case; spaces around the text do not count.

#include <string>
#include <string_view>

namespace vinra {

class ColorText {
public:
    enum class Kind { None, Rgb, Ncs };

    static ColorText Parse(std::u16string_view text);

    Kind kind = Kind::None;
    // For Rgb: 0 to 1, the 0-255 value divided by 255 as the catalogue holds colours.
    double red = 0, green = 0, blue = 0;
    // For Ncs: the code in the catalogue's form, "S 1050-Y90R", for comparing with
    // the codes of the catalogue's colours (see NormalizedNcs).
    std::u16string ncs;
};

// An NCS code in the form "S 1050-Y90R" (upper case, "NCS" dropped, one space after
// the S) when the text reads as one, else empty.
std::u16string NormalizedNcs(std::u16string_view text);

}  // namespace vinra
