#pragma once
// A single-selection list box of values of T in tabCount tab columns.

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/ListBoxX.hpp"

namespace tessel::ac::dgx {

template <typename T, short tabCount>
class SingleSelListBoxX
    : public ListBoxX<SingleSelListBoxX<T, tabCount>, T, DG::SingleSelListBox, tabCount, 1> {
public:
    SingleSelListBoxX(DG::Panel& panel, short item, IconCache* iconProvider)
        : ListBoxX<SingleSelListBoxX<T, tabCount>, T, DG::SingleSelListBox, tabCount, 1>(panel, item,
                                                                                         iconProvider) {}
};

}  // namespace tessel::ac::dgx
