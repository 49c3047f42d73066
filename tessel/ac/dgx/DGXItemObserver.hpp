/*
 * Each override makes one direct call on the owner, bound at compile time, so Owner must offer
 * every hook named here; only wheel steps pass event values on.
 */
#pragma once
// The observer an item wrapper embeds: routes the item's DG events to the
// wrapper's event hooks.

#include "host/api/DG.hpp"

namespace tessel::ac::dgx {

template <typename Owner>
class DGXItemObserver : public DG::ItemObserver {
public:
    explicit DGXItemObserver(Owner& owner) : owner(owner) {}

    void ItemSelectionChanged(const DG::ItemSelectionEvent&) override { owner.OnSpecificChange(); }
    void ItemClicked(const DG::ItemClickEvent&) override { owner.OnSpecificClick(); }
    void ItemTextChanged(const DG::ItemTextEvent&) override { owner.OnItemChanged(); }
    void ItemWheelTrackEntered(const DG::ItemWheelEvent&) override { owner.OnWheelTrackEntered(); }
    void ItemWheelTracked(const DG::ItemWheelEvent& event) override {
        owner.OnWheelTracked(event.GetXTrackValue(), event.GetYTrackValue());
    }
    void ItemWheelTrackExited(const DG::ItemWheelEvent&) override { owner.OnWheelTrackExited(); }
    void ItemRowsNeeded(const DG::ItemRowsEvent&) override { owner.OnRowsNeeded(); }

private:
    // Not owned: the wrapper embeds this observer and detaches it before deleting the control, so
    // no event reaches a dead owner.
    Owner& owner;
};

}  // namespace tessel::ac::dgx
