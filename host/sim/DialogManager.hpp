#pragma once
// The stand-in's dialog manager: the add-on's dialog resources, the windows open
// now and every item's state as a person would see it. The DG classes of host/api
// are handles on these records; the scripted user and the window pictures read
// and drive them.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/api/DG.hpp"
#include "host/api/DGIcon.hpp"
#include "host/sim/DialogResource.hpp"

namespace host::sim {

// A failure of the stand-in's dialog manager that a test or session script caused:
// an action the user could not do, a modal loop left waiting with nothing to do.
class DialogError : public std::runtime_error {
public:
    explicit DialogError(const std::string& message) : std::runtime_error(message) {}
};

// The height of one list box row, in pixels.
constexpr short listBoxRowHeight = 18;

// One cell of a list box row.
struct CellState {
    std::u16string text;
    DG::Icon icon;
};

struct RowState {
    std::u16string text;
    DG::Icon icon;
    bool enabled = true;
    bool separator = false;
    std::vector<CellState> cells;  // list boxes: one per tab field
};

struct TabFieldState {
    short begin = 0;
    short end = 0;
    DG::Justification justification = DG::DefaultJustification;
    DG::Truncation truncation = DG::NoTruncate;
    bool hasSeparator = false;
    bool enabled = true;
};

}  // namespace host::sim

namespace DG::Impl {

struct ItemState {
    const host::sim::ItemResource* resource = nullptr;
    short number = 0;
    host::sim::ItemKind kind = host::sim::ItemKind::LeftText;
    host::sim::Rect rect;
    std::u16string text;
    DG::Icon icon;  // set by the add-on; while empty the resource image shows
    bool enabled = true;
    bool visible = true;
    std::vector<host::sim::RowState> rows;
    short selected = 0;  // 0: none
    ListViewMode viewMode = IconMode;
    short cellWidth = 0;
    short cellHeight = 0;
    Int32 minimum = 0;
    Int32 maximum = 0;
    Int32 value = 0;
    int drawingSuspended = 0;
    int redraws = 0;
    std::vector<host::sim::TabFieldState> tabFields;
    short headerItemCount = 0;
    std::vector<ItemObserver*> observers;
    // The add-on's handles on the item, oldest first; events name the newest as their source.
    std::vector<Item*> handles;
};

struct PanelState {
    const host::sim::DialogResource* resource = nullptr;
    short id = 0;
    bool palette = false;
    Panel* handle = nullptr;
    std::vector<ItemState> items;  // item n at n - 1
    std::vector<PanelObserver*> observers;
    bool visible = false;
    bool activated = false;
    bool eventProcessing = false;
    short status = 0;
    Int32 zPosition = 0;
    Int32 showPosition = 0;
    short focus = 0;
    bool inModalLoop = false;
    int closeRequest = 0;  // ModalResponse posted and not yet handled, else 0
    bool accepted = false;
};

}  // namespace DG::Impl

namespace host::sim {

class DialogManager {
public:
    static DialogManager& Instance();

    // Reads the dialog resources (none for an empty path); the windows open now keep
    // the resources they were made from.
    void LoadResources(const std::string& dialogResourceFile);
    const DialogResource* Resource(short resourceId) const;
    // A dialog of the host's own (its alerts), kept across resource loads. It replaces
    // the one of its id, so no window of that id may be open.
    void DefineHostDialog(DialogResource resource);
    // The folder of the resource images (Images/N.png beside the dialog resources).
    const std::string& ImageFolder() const { return imageFolder; }

    DG::Impl::PanelState& Open(short resourceId, bool palette, DG::Panel& handle);
    void Close(DG::Impl::PanelState& panel);

    // Open windows, oldest first.
    const std::vector<std::unique_ptr<DG::Impl::PanelState>>& Windows() const { return windows; }
    // By runtime id, else by resource id (the newest such window); 0 is the frontmost
    // window (the innermost running modal dialog, else the newest one). Null when none.
    DG::Impl::PanelState* Find(short dialogId) const;
    // Like Find, but throws DialogError naming the dialog when there is none.
    DG::Impl::PanelState& Get(short dialogId) const;
    // The item, or DialogError naming dialog and item.
    static DG::Impl::ItemState& GetItem(DG::Impl::PanelState& panel, short item);
    // Row r of a list item (1-based, -1 the last), its tab field t and the cell of
    // both, or DialogError naming dialog and item.
    static RowState& GetRow(const DG::Impl::PanelState& panel, DG::Impl::ItemState& item, short row);
    static TabFieldState& GetTab(const DG::Impl::PanelState& panel, DG::Impl::ItemState& item, short tab);
    static CellState& GetCell(const DG::Impl::PanelState& panel, DG::Impl::ItemState& item, short row,
                              short tab);

    bool ToolTipsEnabled() const { return toolTips; }
    void EnableToolTips() { toolTips = true; }

    // The modal dialogs running now, innermost last.
    const std::vector<DG::Impl::PanelState*>& ModalStack() const { return modalStack; }
    void EnterModal(DG::Impl::PanelState& panel) { modalStack.push_back(&panel); }
    void LeaveModal() { modalStack.pop_back(); }

private:
    std::map<short, DialogResource> resources;
    std::map<short, DialogResource> hostDialogs;
    // Resources replaced by a later load, kept while windows made from them may be open.
    std::vector<std::map<short, DialogResource>> retired;
    std::string imageFolder;
    std::vector<std::unique_ptr<DG::Impl::PanelState>> windows;
    std::vector<DG::Impl::PanelState*> modalStack;
    short nextId = 1;
    bool toolTips = false;
};

// The resource id of the host's alert window (runtime ids stay below it).
constexpr short alertDialogId = 30000;
// The host's own save-file dialog (DGSaveFileDialog): 1 "Lagre", 2 "Avbryt", 3 the
// label, 4 the file name.
constexpr short saveFileDialogId = 30001;

// "dialog 32501 item 5" for messages.
std::string Describe(const DG::Impl::PanelState& panel);
std::string Describe(const DG::Impl::PanelState& panel, const DG::Impl::ItemState& item);

}  // namespace host::sim
