/*
 * Ties the shared text edit behaviour to DG::TextEdit; onChange and its dispatch come from the
 * base, construction only forwards.
 */
#pragma once
// A one-line text edit.

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/TextEditBaseX.hpp"

namespace tessel::ac::dgx {

class TextEditX : public TextEditBaseX<TextEditX, DG::TextEdit> {
public:
    TextEditX(DG::Panel& panel, short item, IconCache* iconProvider)
        : TextEditBaseX(panel, item, iconProvider) {}
};

}  // namespace tessel::ac::dgx
