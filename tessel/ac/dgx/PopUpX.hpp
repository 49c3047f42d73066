#pragma once
// A popup of values of T, with separator rows.

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/ListViewControlX.hpp"
#include "tessel/ac/dgx/SupportsSeparatorsPropertyX.hpp"

namespace tessel::ac::dgx {

template <typename T>
class PopUpX : public ListViewControlX<PopUpX<T>, T, DG::PopUp, 1>,
               public SupportsSeparatorsPropertyX<PopUpX<T>, DG::PopUp> {
public:
    PopUpX(DG::Panel& panel, short item, IconCache* iconProvider)
        : ListViewControlX<PopUpX<T>, T, DG::PopUp, 1>(panel, item, iconProvider) {}
};

}  // namespace tessel::ac::dgx
