#pragma once
// How the dialogs refill a popup, list view or list box: tool tips on, every row
// deleted, drawing suspended while each value is appended, then drawn once.

#include "host/api/DG.hpp"

namespace tessel::ac::dgx {

template <typename List, typename Values>
void Refill(List& list, const Values& values, bool force) {
    DGEnableToolTips();
    list.Clear();
    list.DisableDraw();
    for (const auto& value : values) list.Append(value, force);
    list.EnableDraw();
    list.Redraw();
}

}  // namespace tessel::ac::dgx
