#pragma once
// The host's dialog manager (DG) as the add-on uses it: dialogs and palettes built
// from the add-on's dialog resources by number, their items, observers of their
// events and a few free functions. Only what the add-on calls is declared; the
// host's library implements it (here the stand-in host does).
//
// Items number from 1 within their dialog. Rows of popups and lists number from 1;
// row 0 means "none" (or "all" when deleting) and -1 the last appended row.
// Observers are called in the order they were attached; after them the dialog
// manager does its own default handling of the event.

#include <vector>

#include "host/api/GSRoot.hpp"
#include "host/api/IO.hpp"

namespace DG {

class Icon;
class Item;
class Panel;

namespace Impl {
struct PanelState;  // the dialog manager's own record of an open dialog
struct ItemState;   // and of one of its items
}  // namespace Impl

// Show position that leaves the palette where the host last had it.
constexpr Int32 DefaultPosition = 0x8000;
// Z position above every other palette.
constexpr Int32 TopMostPosition = 0x8000;

// The kinds of dialog items; separators are lines that no handle is made for.
enum class ItemKind {
    Button,
    IconButton,
    IconItem,
    PictureItem,
    LeftText,
    TextEdit,
    PopUp,
    ListView,
    ListBox,
    ScrollBar,
    Separator,
};

// The answers a modal dialog's close request carries.
enum ModalResponse { Accept = 1, Cancel = 2 };

// List view display modes.
enum ListViewMode { IconMode = 0, ListMode = 2 };

// Tab field text layout of list boxes.
enum Justification {
    DefaultJustification = 0,
    LeftJustification = 1,
    CenterJustification = 2,
    RightJustification = 3
};
enum Truncation { NoTruncate = 0, EndTruncate = 0x1000, MiddleTruncate = 0x2000 };

// Predefined icon numbers of list box check marks.
constexpr Int32 CheckedIcon = -3;
constexpr Int32 UncheckedIcon = -4;
constexpr Int32 DisabledUncheckedIcon = -5;

// ---- events -------------------------------------------------------------------

class ItemEvent {
public:
    explicit ItemEvent(Item& source) : source(&source) {}
    Item* GetSource() const { return source; }

private:
    Item* source;
};

// A popup or list view whose selected row changed.
class ItemSelectionEvent : public ItemEvent {
public:
    ItemSelectionEvent(Item& source, short previousRow) : ItemEvent(source), previousRow(previousRow) {}
    short GetPreviousSelection() const { return previousRow; }

private:
    short previousRow;
};

class ItemClickEvent : public ItemEvent {
public:
    using ItemEvent::ItemEvent;
};

// A text edit whose text the user changed; the item holds the new text.
class ItemTextEvent : public ItemEvent {
public:
    using ItemEvent::ItemEvent;
};

// One step of a wheel gesture over an item: the movement of this step.
class ItemWheelEvent : public ItemEvent {
public:
    ItemWheelEvent(Item& source, short x, short y) : ItemEvent(source), x(x), y(y) {}
    short GetXTrackValue() const { return x; }
    short GetYTrackValue() const { return y; }

private:
    short x;
    short y;
};

class ListBoxSelectionEvent : public ItemEvent {
public:
    using ItemEvent::ItemEvent;
};

// A click on a list box row; the mouse offset is from the item's left edge.
class ListBoxClickEvent : public ItemEvent {
public:
    ListBoxClickEvent(Item& source, short row, short mouseX) : ItemEvent(source), row(row), mouseX(mouseX) {}
    short GetListItem() const { return row; }
    short GetMouseOffsetX() const { return mouseX; }

private:
    short row;
    short mouseX;
};

// A list whose rows the host is about to read beyond those it shows: to draw or list
// them whole, or because the person picks one.
class ItemRowsEvent : public ItemEvent {
public:
    using ItemEvent::ItemEvent;
};

class ScrollBarChangeEvent : public ItemEvent {
public:
    ScrollBarChangeEvent(Item& source, Int32 previous, Int32 value)
        : ItemEvent(source), previous(previous), value(value) {}
    Int32 GetPreviousValue() const { return previous; }
    Int32 GetValue() const { return value; }

private:
    Int32 previous;
    Int32 value;
};

class PanelEvent {
public:
    explicit PanelEvent(Panel& source) : source(&source) {}
    Panel* GetSource() const { return source; }

private:
    Panel* source;
};

// Someone asks the window to close; accepted tells whether the request came as an
// acceptance (a modal dialog's Accept) or as a cancel or a close box.
class PanelCloseRequestEvent : public PanelEvent {
public:
    PanelCloseRequestEvent(Panel& source, bool accepted) : PanelEvent(source), accepted(accepted) {}
    bool IsAccepted() const { return accepted; }

private:
    bool accepted;
};

class PanelIdleEvent : public PanelEvent {
public:
    using PanelEvent::PanelEvent;
};

// ---- observers ----------------------------------------------------------------

// Everything an item tells its observers; each item kind sends only its own events.
class ItemObserver {
public:
    virtual ~ItemObserver() = default;
    // Popups and list views.
    virtual void ItemSelectionChanged(const ItemSelectionEvent&) {}
    // Buttons, icon buttons, icons, pictures and static texts.
    virtual void ItemClicked(const ItemClickEvent&) {}
    // Text edits.
    virtual void ItemTextChanged(const ItemTextEvent&) {}
    // Popups and list views: a wheel gesture starts, moves and ends over the item.
    virtual void ItemWheelTrackEntered(const ItemWheelEvent&) {}
    virtual void ItemWheelTracked(const ItemWheelEvent&) {}
    virtual void ItemWheelTrackExited(const ItemWheelEvent&) {}
    // List boxes: the selection changed; a row was clicked (after the selection).
    virtual void ListBoxSelectionChanged(const ListBoxSelectionEvent&) {}
    virtual void ListBoxClicked(const ListBoxClickEvent&) {}
    // Scroll bars.
    virtual void ScrollBarChanged(const ScrollBarChangeEvent&) {}
    // Popups, list views and list boxes: the host reads their rows next; a list that
    // keeps back the rows it does not show appends them now.
    virtual void ItemRowsNeeded(const ItemRowsEvent&) {}
};

class PanelObserver {
public:
    virtual ~PanelObserver() = default;
    // Sets *accepted to false to refuse the request; it arrives true.
    virtual void PanelCloseRequested(const PanelCloseRequestEvent&, bool* /*accepted*/) {}
    virtual void PanelIdle(const PanelIdleEvent&) {}
};

// ---- panels -------------------------------------------------------------------

// An open dialog or palette made from a dialog resource. Destroying the object
// closes the window.
class Panel {
public:
    virtual ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // The runtime id the free functions below accept (its resource id works too).
    short GetId() const;
    short GetResourceId() const;
    GS::UniString GetTitle() const;
    short GetWidth() const;
    short GetHeight() const;
    short GetItemCount() const;

    void EnableItems();
    void DisableItems();

    void Attach(PanelObserver& observer);
    void Detach(PanelObserver& observer);

    // The dialog manager's record of the window; only the host's own code knows it.
    Impl::PanelState& State() const { return *state; }

protected:
    enum class Kind { Modal, Palette };
    // Throws std::runtime_error when the add-on's resources hold no such dialog.
    Panel(GSResModule module, short resourceId, GSResModule iconModule, Kind kind);

private:
    Impl::PanelState* state;
};

class Dialog : public Panel {
protected:
    using Panel::Panel;
};

class ModalDialog : public Dialog {
public:
    ModalDialog(GSResModule module, short resourceId, GSResModule iconModule);
    // Shows the dialog and runs its modal loop until a close request is accepted.
    // True when the dialog closed with Accept.
    bool Invoke();
    // Asks the running dialog to close once the current event has been handled.
    void PostCloseRequest(ModalResponse response);
};

class Palette : public Dialog {
public:
    Palette(GSResModule module, short resourceId, GSResModule iconModule);
    void Activate();
    void Show(Int32 position = DefaultPosition);
    void BringToFront();
    void Hide();
    bool IsVisible() const;
    // Asks the palette's observers whether it may close; an accepted request
    // hides it. True when accepted.
    bool SendCloseRequest();
    void SetStatus(short status);
    void BeginEventProcessing();
};

// ---- items --------------------------------------------------------------------

// A handle on one item of an open dialog. The item itself belongs to the dialog;
// destroying the handle detaches the observers attached through it. Handles go
// before their dialog does.
class Item {
public:
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    short GetId() const { return id; }
    Panel* GetPanel() const { return panel; }

    void Attach(ItemObserver& observer);
    void Detach(ItemObserver& observer);

    void Show();
    void Hide();
    bool IsVisible() const;
    void Enable();
    void Disable();
    void SetStatus(bool enabled);
    bool IsEnabled() const;
    void Redraw();
    short GetWidth() const;
    short GetHeight() const;

    // The dialog manager's record of the item; only the host's own code knows it.
    Impl::ItemState& State() const;

protected:
    // Throws std::logic_error when the dialog has no such item or it is of another kind.
    Item(Panel& panel, short item, ItemKind kind);

private:
    Panel* panel;
    short id;
    std::vector<ItemObserver*> attached;
};

class TextItem : public Item {
public:
    void SetText(const GS::UniString& text);
    GS::UniString GetText() const;

protected:
    using Item::Item;
};

class ImageItem : public Item {
public:
    void SetIcon(const Icon& icon);
    Icon GetIcon() const;

protected:
    using Item::Item;
};

class Button : public TextItem {
public:
    Button(Panel& panel, short item);
};

class LeftText : public TextItem {
public:
    LeftText(Panel& panel, short item);
};

class TextEdit : public TextItem {
public:
    TextEdit(Panel& panel, short item);
};

class IconButton : public ImageItem {
public:
    IconButton(Panel& panel, short item);
};

class IconItem : public ImageItem {
public:
    IconItem(Panel& panel, short item);
};

class PictureItem : public ImageItem {
public:
    PictureItem(Panel& panel, short item);
};

class ScrollBar : public Item {
public:
    ScrollBar(Panel& panel, short item);
    void SetMin(Int32 min);
    void SetMax(Int32 max);
    Int32 GetMin() const;
    Int32 GetMax() const;
    // Clamped into the range.
    void SetValue(Int32 value);
    Int32 GetValue() const;
};

// Rows shared by popups, list views and list boxes.
class ListItem : public Item {
public:
    void AppendItem();
    // A separator row: shown as a line, never selectable.
    void AppendSeparator();
    // Row 0 deletes every row; -1 the last.
    void DeleteItem(short row);
    short GetItemCount() const;
    void SetItemText(short row, const GS::UniString& text);
    GS::UniString GetItemText(short row) const;
    void SetItemIcon(short row, const Icon& icon);
    void SetItemStatus(short row, bool enabled);
    bool IsItemEnabled(short row) const;
    // Row 0 clears the selection.
    void SelectItem(short row);
    short GetSelectedItem() const;
    short GetSelectedCount() const;
    // Drawing stays suspended until as many EnableDraw as DisableDraw.
    void DisableDraw();
    void EnableDraw();

protected:
    using Item::Item;
};

class PopUp : public ListItem {
public:
    PopUp(Panel& panel, short item);
};

class SingleSelListView : public ListItem {
public:
    SingleSelListView(Panel& panel, short item);
    void SetViewMode(ListViewMode mode);
    ListViewMode GetViewMode() const;
    // The size of one cell.
    void SetItemSize(short width, short height);
    void SetItemWidth(short width);
    void SetItemHeight(short height);
    short GetItemWidth() const;
    short GetItemHeight() const;
};

class SingleSelListBox : public ListItem {
public:
    SingleSelListBox(Panel& panel, short item);
    void SetTabFieldCount(short count);
    short GetTabFieldCount() const;
    void SetHeaderItemCount(short count);
    // Tab fields number from 1; positions are pixels from the row's left edge.
    void SetTabFieldProperties(short tab, short begin, short end, Justification justification,
                               Truncation truncation, bool hasSeparator, bool enabled);
    short GetTabFieldBeginPosition(short tab) const;
    short GetTabFieldEndPosition(short tab) const;
    void SetTabItemText(short row, short tab, const GS::UniString& text);
    GS::UniString GetTabItemText(short row, short tab) const;
    void SetTabItemIcon(short row, short tab, const Icon& icon);
    // The width and height of one row.
    short GetItemWidth() const;
    short GetItemHeight() const;
};

}  // namespace DG

// Dialog 0 is the frontmost open dialog; item -1 puts the focus where the dialog
// keeps it by default (its first text edit).
void DGSetFocus(short dialogId, short item);
// Tool tips are shown for the items of every dialog from now on.
void DGEnableToolTips();
void DGSetDialogZPosition(short dialogId, Int32 position);
// The icon of one list box cell; an empty icon when the cell has none.
DG::Icon DGListGetTabItemIcon(short dialogId, short item, short row, short tab);
void DGListSetTabItemIcon(short dialogId, short item, short row, short tab, const DG::Icon& icon);

namespace DG {
// The kind of an alert, which chooses its symbol.
enum AlertType { ErrorAlert = 1, WarningAlert = 2, InformationAlert = 3 };
}  // namespace DG

// A modal alert of the host: a title, a message, a smaller explanation under it and
// one to three buttons. An empty text leaves its button out, and the buttons shown
// number from 1 in the order given; the first is the default. The alert runs its own
// modal loop over the frontmost window and answers the number of the button the user
// clicked; closing it without a button answers the last one, which is therefore the
// one that changes nothing.
short DGAlert(DG::AlertType type, const GS::UniString& title, const GS::UniString& largeText,
              const GS::UniString& smallText, const GS::UniString& button1,
              const GS::UniString& button2 = GS::UniString(), const GS::UniString& button3 = GS::UniString());

// The host's file dialog for saving a file: a modal window with the title given
// ("Lagre som ..."), where the user names the file, starting from the proposed name.
// True, with the location chosen, when the user saves; false when the user cancels,
// with the location untouched. The file itself is the caller's to write.
bool DGSaveFileDialog(const GS::UniString& title, const GS::UniString& proposedName, IO::Location* chosen);
