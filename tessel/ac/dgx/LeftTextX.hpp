/*
 * Fixes the host item type for StaticTextX and passes the panel, item number and icon cache
 * through.
 */
#pragma once
// A left-aligned static text.

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/StaticTextX.hpp"

namespace tessel::ac::dgx {

class LeftTextX : public StaticTextX<LeftTextX, DG::LeftText> {
public:
    LeftTextX(DG::Panel& panel, short item, IconCache* iconProvider)
        : StaticTextX(panel, item, iconProvider) {}
};

}  // namespace tessel::ac::dgx
