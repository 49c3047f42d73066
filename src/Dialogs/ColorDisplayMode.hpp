#pragma once
// One entry of the colour manager's display mode popup: the text it shows.

#include <string>

namespace vinra::dialogs {

struct ColorDisplayMode {
    std::u16string text;

    friend bool operator==(const ColorDisplayMode& a, const ColorDisplayMode& b) { return a.text == b.text; }
    friend bool operator!=(const ColorDisplayMode& a, const ColorDisplayMode& b) { return !(a == b); }
};

}  // namespace vinra::dialogs
