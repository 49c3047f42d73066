#pragma once
// Sending events to the observers of items and windows, in the order they were
// attached. Observers may detach (or attach others) while an event is under way:
// each event goes to the observers attached when it started that are still attached.

#include <algorithm>
#include <vector>

#include "host/sim/DialogManager.hpp"

namespace host::sim {

template <typename Observer, typename Send>
void NotifyEach(std::vector<Observer*>& observers, Send send) {
    const std::vector<Observer*> snapshot = observers;
    for (Observer* observer : snapshot)
        if (std::find(observers.begin(), observers.end(), observer) != observers.end()) send(*observer);
}

// Makes an event of the item's handle and sends it with the observer method; items
// that the add-on holds no handle of have no observers.
template <typename Event, typename... Args>
void NotifyItem(DG::Impl::ItemState& item, void (DG::ItemObserver::*method)(const Event&), Args... args) {
    if (item.handles.empty()) return;
    const Event event(*item.handles.back(), args...);
    NotifyEach(item.observers, [&](DG::ItemObserver& observer) { (observer.*method)(event); });
}

// Before the host reads a list's rows for a person (draws or lists them, picks one):
// the add-on appends the rows it keeps back until they are shown.
inline void AskForRows(DG::Impl::ItemState& item) {
    if (item.kind == ItemKind::PopUp || item.kind == ItemKind::ListView || item.kind == ItemKind::ListBox)
        NotifyItem<DG::ItemRowsEvent>(item, &DG::ItemObserver::ItemRowsNeeded);
}
inline void AskForRows(DG::Impl::PanelState& panel) {
    for (DG::Impl::ItemState& item : panel.items) AskForRows(item);
}

// The observers' answer to a close request; every observer is asked, any can refuse.
bool AskToClose(DG::Impl::PanelState& panel, bool accepted);
void SendIdle(DG::Impl::PanelState& panel);
// A palette's close request: hidden when its observers accept. True when accepted.
bool RequestPaletteClose(DG::Impl::PanelState& panel);

}  // namespace host::sim
