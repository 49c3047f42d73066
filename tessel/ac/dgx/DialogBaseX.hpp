#pragma once
// Dialog wrappers over a DG dialog type (a modal dialog or a palette).

#include "tessel/ac/dgx/PanelBaseX.hpp"

namespace tessel::ac::dgx {

template <typename DGDialog>
class DialogBaseX : public PanelBaseX<DGDialog> {
protected:
    using PanelBaseX<DGDialog>::PanelBaseX;
};

}  // namespace tessel::ac::dgx
