/*
 * Wraps a host list view in a CRTP control: the class names itself as the base's Derived parameter
 * and forwards view mode and item sizes straight to the host control, keeping no copy of them.
 */
#pragma once
// A single-selection list view of values of T, shown as icons or as a list.

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/ListViewControlX.hpp"

namespace tessel::ac::dgx {

template <typename T>
class SingleSelListViewX : public ListViewControlX<SingleSelListViewX<T>, T, DG::SingleSelListView, 0> {
public:
    SingleSelListViewX(DG::Panel& panel, short item, IconCache* iconProvider)
        : ListViewControlX<SingleSelListViewX<T>, T, DG::SingleSelListView, 0>(panel, item, iconProvider) {}

    // The base depends on T, so Control() is found only through this->; an unqualified call would
    // not compile.
    void SetViewMode(DG::ListViewMode mode) { this->Control().SetViewMode(mode); }
    void SetItemSize(short width, short height) { this->Control().SetItemSize(width, height); }
    void SetItemWidth(short width) { this->Control().SetItemWidth(width); }
    void SetItemHeight(short height) { this->Control().SetItemHeight(height); }
    short GetItemWidth() const { return this->Control().GetItemWidth(); }
    short GetItemHeight() const { return this->Control().GetItemHeight(); }
};

}  // namespace tessel::ac::dgx
