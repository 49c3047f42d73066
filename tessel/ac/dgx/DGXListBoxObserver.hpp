#pragma once
// The observer of list box wrappers: routes selection changes and row clicks.

#include "host/api/DG.hpp"

namespace tessel::ac::dgx {

template <typename Owner>
class DGXListBoxObserver : public DG::ItemObserver {
public:
    explicit DGXListBoxObserver(Owner& owner) : owner(owner) {}

    void ListBoxSelectionChanged(const DG::ListBoxSelectionEvent&) override { owner.OnSelectionChanged(); }
    void ListBoxClicked(const DG::ListBoxClickEvent& event) override {
        owner.OnRowClicked(event.GetListItem(), event.GetMouseOffsetX());
    }

private:
    Owner& owner;
};

}  // namespace tessel::ac::dgx
