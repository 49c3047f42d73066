// The images of DG items and rows, served by the stand-in's dialog manager.

#include "host/sim/DialogManager.hpp"

using host::sim::DialogError;
using host::sim::DialogManager;

namespace DG {

namespace {

// Shared lookup of the two DGList functions below. The dialog id is resolved as in
// DialogManager::Find, so 0 means the frontmost window; then the item number and its kind are
// checked. Each of these failures is a DialogError.
Impl::ItemState& ListBoxItem(short dialogId, short item) {
    Impl::PanelState& panel = DialogManager::Instance().Get(dialogId);
    Impl::ItemState& state = DialogManager::GetItem(panel, item);
    if (state.kind != ItemKind::ListBox)
        throw DialogError(host::sim::Describe(panel, state) + " is not a list box");
    return state;
}

}  // namespace

void ImageItem::SetIcon(const Icon& icon) { State().icon = icon; }
Icon ImageItem::GetIcon() const { return State().icon; }

// GetRow resolves the row, so -1 means the last one; a row outside the list throws before any icon
// changes.
void ListItem::SetItemIcon(short row, const Icon& icon) {
    DialogManager::GetRow(GetPanel()->State(), State(), row).icon = icon;
}

void SingleSelListBox::SetTabItemIcon(short row, short tab, const Icon& icon) {
    DialogManager::GetCell(GetPanel()->State(), State(), row, tab).icon = icon;
}

}  // namespace DG

// Get runs a second time because GetCell needs the panel to word its errors. No window opens or
// closes in between, so both lookups give the same one.
DG::Icon DGListGetTabItemIcon(short dialogId, short item, short row, short tab) {
    DG::Impl::ItemState& state = DG::ListBoxItem(dialogId, item);
    return DialogManager::GetCell(DialogManager::Instance().Get(dialogId), state, row, tab).icon;
}

void DGListSetTabItemIcon(short dialogId, short item, short row, short tab, const DG::Icon& icon) {
    DG::Impl::ItemState& state = DG::ListBoxItem(dialogId, item);
    DialogManager::GetCell(DialogManager::Instance().Get(dialogId), state, row, tab).icon = icon;
}
