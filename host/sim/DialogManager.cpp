/*
 * Keeps the records behind the DG handles: dialog resources are loaded into maps, Open turns one
 * into a window record with its items, and Close drops it again. Window and item records point
 * into the resource they were made from, so replaced resources are retired rather than freed while
 * a window is open. The static lookups turn the 1-based numbers of the DG calls into references
 * and throw DialogError, worded by Describe, when there is no such element. Resources have to be
 * loaded or defined before a dialog of theirs is opened.
 */
#include "host/sim/DialogManager.hpp"

#include <algorithm>
#include <iterator>

namespace host::sim {

DialogManager& DialogManager::Instance() {
    static DialogManager manager;
    return manager;
}

// The file is read into a local map first, so a read that throws leaves the current resources in
// place.
void DialogManager::LoadResources(const std::string& dialogResourceFile) {
    std::map<short, DialogResource> loaded;
    if (!dialogResourceFile.empty()) loaded = ReadDialogResources(dialogResourceFile);
    // Moving a map keeps its elements where they are, so the resource pointers of open windows
    // stay valid.
    if (!windows.empty()) retired.push_back(std::move(resources));
    resources = std::move(loaded);
    // "a/b/dialogs.txt" gives "a/b/Images"; a path without a slash, or an empty one, gives
    // "./Images".
    const std::size_t slash = dialogResourceFile.find_last_of('/');
    imageFolder =
        (slash == std::string::npos ? std::string(".") : dialogResourceFile.substr(0, slash)) + "/Images";
}

// The loaded resources come first, so an add-on dialog hides a host dialog of the same id.
const DialogResource* DialogManager::Resource(short resourceId) const {
    auto found = resources.find(resourceId);
    if (found != resources.end()) return &found->second;
    auto own = hostDialogs.find(resourceId);
    return own == hostDialogs.end() ? nullptr : &own->second;
}

// Assigning over an old entry frees its items, to which the records of an open window would still
// point.
void DialogManager::DefineHostDialog(DialogResource resource) {
    const short id = resource.id;
    hostDialogs[id] = std::move(resource);
}

// The resource's type has to match the kind of handle, and both checks run before any record is
// made. The window starts hidden; Invoke or Show makes it visible.
DG::Impl::PanelState& DialogManager::Open(short resourceId, bool palette, DG::Panel& handle) {
    const DialogResource* resource = Resource(resourceId);
    if (resource == nullptr)
        throw std::runtime_error("the add-on's resources hold no dialog " + std::to_string(resourceId));
    if (resource->palette != palette)
        throw std::logic_error("dialog " + std::to_string(resourceId) + " is " +
                               (resource->palette ? "a palette" : "a modal dialog"));
    auto panel = std::make_unique<DG::Impl::PanelState>();
    panel->resource = resource;
    // Runtime ids run from 1 to 29999, then start again at 1.
    panel->id = nextId++;
    if (nextId >= 30000) nextId = 1;  // runtime ids stay below the resource ids
    panel->palette = palette;
    panel->handle = &handle;
    // By reference, because the item record keeps the address of the resource's own entry; a copy
    // would be gone after the loop step.
    for (const ItemResource& itemResource : resource->items) {
        DG::Impl::ItemState item;
        item.resource = &itemResource;
        item.number = itemResource.number;
        item.kind = itemResource.kind;
        item.rect = itemResource.rect;
        item.text = itemResource.text;
        item.viewMode = itemResource.listMode ? DG::ListMode : DG::IconMode;
        item.cellWidth = static_cast<short>(itemResource.cellWidth);
        item.cellHeight = static_cast<short>(itemResource.cellHeight);
        if (item.kind == ItemKind::ScrollBar) item.minimum = item.maximum = item.value = 1;
        panel->items.push_back(std::move(item));
    }
    // Each window is held by pointer, so the reference returned here, which Panel keeps, survives
    // growth of the vector.
    windows.push_back(std::move(panel));
    return *windows.back();
}

void DialogManager::Close(DG::Impl::PanelState& panel) {
    auto found =
        std::find_if(windows.begin(), windows.end(), [&](const auto& open) { return open.get() == &panel; });
    if (found == windows.end()) return;
    windows.erase(found);
    modalStack.erase(std::remove(modalStack.begin(), modalStack.end(), &panel), modalStack.end());
    // Only with the last window gone can no record point into retired resources.
    if (windows.empty()) retired.clear();
}

DG::Impl::PanelState* DialogManager::Find(short dialogId) const {
    if (dialogId == 0) {
        if (!modalStack.empty()) return modalStack.back();
        return windows.empty() ? nullptr : windows.back().get();
    }
    for (const auto& panel : windows)
        if (panel->id == dialogId) return panel.get();
    // Searched from the newest: if a resource is open twice, as runtime ids 4 and 7, its resource
    // id finds 7.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->resource->id == dialogId) return it->get();
    return nullptr;
}

DG::Impl::PanelState& DialogManager::Get(short dialogId) const {
    DG::Impl::PanelState* panel = Find(dialogId);
    if (panel == nullptr)
        throw DialogError(dialogId == 0 ? std::string("no dialog is open")
                                        : "dialog " + std::to_string(dialogId) + " is not open");
    return *panel;
}

DG::Impl::ItemState& DialogManager::GetItem(DG::Impl::PanelState& panel, short item) {
    if (item < 1 || item > static_cast<short>(panel.items.size()))
        throw DialogError(Describe(panel) + " has no item " + std::to_string(item));
    return panel.items[static_cast<std::size_t>(item - 1)];
}

// On an empty list -1 turns into 0 and so fails the range check like any other bad row.
RowState& DialogManager::GetRow(const DG::Impl::PanelState& panel, DG::Impl::ItemState& item, short row) {
    const short count = static_cast<short>(item.rows.size());
    if (row == -1) row = count;
    if (row < 1 || row > count)
        throw DialogError(Describe(panel, item) + " has no row " + std::to_string(row));
    return item.rows[static_cast<std::size_t>(row - 1)];
}

TabFieldState& DialogManager::GetTab(const DG::Impl::PanelState& panel, DG::Impl::ItemState& item,
                                     short tab) {
    if (tab < 1 || tab > static_cast<short>(item.tabFields.size()))
        throw DialogError(Describe(panel, item) + " has no tab field " + std::to_string(tab));
    return item.tabFields[static_cast<std::size_t>(tab - 1)];
}

CellState& DialogManager::GetCell(const DG::Impl::PanelState& panel, DG::Impl::ItemState& item, short row,
                                  short tab) {
    RowState& state = GetRow(panel, item, row);
    // Called for its check alone; the row was checked just before, so a call with both wrong
    // reports the row.
    GetTab(panel, item, tab);
    if (state.cells.size() < item.tabFields.size()) state.cells.resize(item.tabFields.size());
    return state.cells[static_cast<std::size_t>(tab - 1)];
}

std::string Describe(const DG::Impl::PanelState& panel) {
    return "dialog " + std::to_string(panel.resource->id);
}

std::string Describe(const DG::Impl::PanelState& panel, const DG::Impl::ItemState& item) {
    std::string text = Describe(panel) + " item " + std::to_string(item.number) + " (" + KindName(item.kind);
    if (!item.text.empty()) text += " \"" + GS::UniString(item.text).ToCStr(CC_UTF8) + "\"";
    return text + ")";
}

}  // namespace host::sim
