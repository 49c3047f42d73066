// The DG items, served by the stand-in's dialog manager. Every call changes the
// item's record as a person would see it; events come only from the user.

#include <algorithm>

#include "host/sim/DialogManager.hpp"

using host::sim::DialogError;
using host::sim::DialogManager;

namespace DG {

namespace {

// The checked lookup behind the Item constructor. Items count from 1 but are stored from 0, so
// item 3 is items[2]. It throws std::logic_error, where DialogManager::GetItem throws DialogError
// for the same mistake.
Impl::ItemState& Find(Panel& panel, short item) {
    Impl::PanelState& state = panel.State();
    if (item < 1 || item > static_cast<short>(state.items.size()))
        throw std::logic_error(host::sim::Describe(state) + " has no item " + std::to_string(item));
    return state.items[static_cast<std::size_t>(item - 1)];
}

}  // namespace

// Binds the handle to a record that Panel's constructor already made, so the panel has to be open
// first. A handle of the wrong kind is refused here, which lets the derived classes use their
// kind's fields without testing again. The handle is registered last, so a refused one leaves no
// pointer behind in the record.
Item::Item(Panel& panel, short item, ItemKind kind) : panel(&panel), id(item) {
    Impl::ItemState& state = Find(panel, item);
    if (state.kind != kind)
        throw std::logic_error(host::sim::Describe(panel.State(), state) + " is not a " +
                               host::sim::KindName(kind));
    state.handles.push_back(this);
}

// Takes back what this handle put into the record: the observers attached through it and the
// handle itself. The record is reached through the panel, so a handle has to be destroyed before
// its panel is.
Item::~Item() {
    Impl::ItemState& state = State();
    for (ItemObserver* observer : attached)
        state.observers.erase(std::remove(state.observers.begin(), state.observers.end(), observer),
                              state.observers.end());
    state.handles.erase(std::remove(state.handles.begin(), state.handles.end(), this), state.handles.end());
}

// No range check is needed: the constructor checked the id, and a panel's items are filled once,
// in DialogManager::Open.
Impl::ItemState& Item::State() const { return panel->State().items[static_cast<std::size_t>(id - 1)]; }

// The observer goes into two lists: the record's, which is shared by all handles on the item, and
// this handle's own, from which the destructor knows what to remove. The observer isn't owned.
void Item::Attach(ItemObserver& observer) {
    State().observers.push_back(&observer);
    attached.push_back(&observer);
}

// Removes every entry of the observer, so one call undoes repeated Attach calls. An observer that
// isn't attached is ignored.
void Item::Detach(ItemObserver& observer) {
    auto& observers = State().observers;
    observers.erase(std::remove(observers.begin(), observers.end(), &observer), observers.end());
    attached.erase(std::remove(attached.begin(), attached.end(), &observer), attached.end());
}

void Item::Show() { State().visible = true; }
void Item::Hide() { State().visible = false; }
bool Item::IsVisible() const { return State().visible; }
void Item::Enable() { State().enabled = true; }
void Item::Disable() { State().enabled = false; }
void Item::SetStatus(bool enabled) { State().enabled = enabled; }
bool Item::IsEnabled() const { return State().enabled; }
// Nothing is drawn here; the record only counts the requests.
void Item::Redraw() { ++State().redraws; }
short Item::GetWidth() const { return static_cast<short>(State().rect.width); }
short Item::GetHeight() const { return static_cast<short>(State().rect.height); }

void TextItem::SetText(const GS::UniString& text) { State().text = text.ToU16(); }
GS::UniString TextItem::GetText() const { return GS::UniString(State().text); }

Button::Button(Panel& panel, short item) : TextItem(panel, item, ItemKind::Button) {}
LeftText::LeftText(Panel& panel, short item) : TextItem(panel, item, ItemKind::LeftText) {}
TextEdit::TextEdit(Panel& panel, short item) : TextItem(panel, item, ItemKind::TextEdit) {}
IconButton::IconButton(Panel& panel, short item) : ImageItem(panel, item, ItemKind::IconButton) {}
IconItem::IconItem(Panel& panel, short item) : ImageItem(panel, item, ItemKind::IconItem) {}
PictureItem::PictureItem(Panel& panel, short item) : ImageItem(panel, item, ItemKind::PictureItem) {}

ScrollBar::ScrollBar(Panel& panel, short item) : Item(panel, item, ItemKind::ScrollBar) {}

// Keeps minimum <= value <= maximum by pushing the other bound along. With the range 1 to 1 that
// Open sets, SetMin(5) gives 5 to 5 and value 5. The maximum has to be raised before the clamp,
// since std::clamp is undefined when the lower bound exceeds the upper.
void ScrollBar::SetMin(Int32 min) {
    Impl::ItemState& state = State();
    state.minimum = min;
    state.maximum = std::max(state.maximum, min);
    state.value = std::clamp(state.value, state.minimum, state.maximum);
}

// The mirror of SetMin: with range 5 to 10 and value 7, SetMax(3) lowers the minimum to 3 as well
// and the value becomes 3.
void ScrollBar::SetMax(Int32 max) {
    Impl::ItemState& state = State();
    state.maximum = max;
    state.minimum = std::min(state.minimum, max);
    state.value = std::clamp(state.value, state.minimum, state.maximum);
}

Int32 ScrollBar::GetMin() const { return State().minimum; }
Int32 ScrollBar::GetMax() const { return State().maximum; }
// A value out of range is moved to the nearer bound, not refused.
void ScrollBar::SetValue(Int32 value) { State().value = std::clamp(value, State().minimum, State().maximum); }
Int32 ScrollBar::GetValue() const { return State().value; }

// The new row gets one empty cell per tab field at once, so its cells match those of the rows
// already there. The selection stays as it is.
void ListItem::AppendItem() {
    Impl::ItemState& state = State();
    state.rows.emplace_back();
    state.rows.back().cells.resize(state.tabFields.size());
}

// A separator is an ordinary row with two flags changed. It counts in GetItemCount and in row
// numbers.
void ListItem::AppendSeparator() {
    AppendItem();
    State().rows.back().separator = true;
    State().rows.back().enabled = false;
}

// Row 0 deletes all rows, and -1 the last one.
void ListItem::DeleteItem(short row) {
    Impl::ItemState& state = State();
    if (row == 0) {
        state.rows.clear();
        state.selected = 0;
        return;
    }
    if (row == -1) row = static_cast<short>(state.rows.size());
    // Called only for its range check, which has to come before the erase. On an empty list -1 has
    // become 0 by now and throws here.
    DialogManager::GetRow(GetPanel()->State(), state, row);
    state.rows.erase(state.rows.begin() + (row - 1));
    // The selection stays with its row. With row 4 selected, deleting row 2 makes it 3, deleting
    // row 4 leaves none selected, and deleting row 5 changes nothing.
    if (state.selected == row)
        state.selected = 0;
    else if (state.selected > row)
        --state.selected;
}

short ListItem::GetItemCount() const { return static_cast<short>(State().rows.size()); }

void ListItem::SetItemText(short row, const GS::UniString& text) {
    DialogManager::GetRow(GetPanel()->State(), State(), row).text = text.ToU16();
}

GS::UniString ListItem::GetItemText(short row) const {
    return GS::UniString(DialogManager::GetRow(GetPanel()->State(), State(), row).text);
}

void ListItem::SetItemStatus(short row, bool enabled) {
    DialogManager::GetRow(GetPanel()->State(), State(), row).enabled = enabled;
}
bool ListItem::IsItemEnabled(short row) const {
    return DialogManager::GetRow(GetPanel()->State(), State(), row).enabled;
}

// Row 0 clears the selection and -1 selects the last row, which throws on an empty list. No
// observer is told, and a disabled row or a separator can be selected too.
void ListItem::SelectItem(short row) {
    Impl::ItemState& state = State();
    if (row == 0) {
        state.selected = 0;
        return;
    }
    if (row == -1) row = static_cast<short>(state.rows.size());
    // The range check comes before the assignment, so a bad row leaves the old selection standing.
    DialogManager::GetRow(GetPanel()->State(), state, row);
    state.selected = row;
}

short ListItem::GetSelectedItem() const { return State().selected; }
short ListItem::GetSelectedCount() const { return State().selected == 0 ? 0 : 1; }
// Calls nest: after two DisableDraw calls, two EnableDraw calls are needed to bring the count back
// to 0.
void ListItem::DisableDraw() { ++State().drawingSuspended; }

void ListItem::EnableDraw() {
    Impl::ItemState& state = State();
    // A surplus EnableDraw is ignored, as a negative count would swallow the next DisableDraw.
    if (state.drawingSuspended > 0) --state.drawingSuspended;
}

PopUp::PopUp(Panel& panel, short item) : ListItem(panel, item, ItemKind::PopUp) {}

SingleSelListView::SingleSelListView(Panel& panel, short item) : ListItem(panel, item, ItemKind::ListView) {}
void SingleSelListView::SetViewMode(ListViewMode mode) { State().viewMode = mode; }
ListViewMode SingleSelListView::GetViewMode() const { return State().viewMode; }

void SingleSelListView::SetItemSize(short width, short height) {
    State().cellWidth = width;
    State().cellHeight = height;
}

void SingleSelListView::SetItemWidth(short width) { State().cellWidth = width; }
void SingleSelListView::SetItemHeight(short height) { State().cellHeight = height; }
short SingleSelListView::GetItemWidth() const { return State().cellWidth; }
short SingleSelListView::GetItemHeight() const { return State().cellHeight; }

SingleSelListBox::SingleSelListBox(Panel& panel, short item) : ListItem(panel, item, ItemKind::ListBox) {}

// A negative count is taken as 0. New fields start with the defaults of TabFieldState.
void SingleSelListBox::SetTabFieldCount(short count) {
    Impl::ItemState& state = State();
    state.tabFields.resize(static_cast<std::size_t>(std::max<short>(count, 0)));
    // Existing rows follow the new count: going from 3 fields to 2 drops the text and icon of each
    // row's third cell, and going back to 3 brings an empty one.
    for (auto& row : state.rows) row.cells.resize(state.tabFields.size());
}

short SingleSelListBox::GetTabFieldCount() const { return static_cast<short>(State().tabFields.size()); }
void SingleSelListBox::SetHeaderItemCount(short count) { State().headerItemCount = count; }

// Replaces the whole record, so the values have to stand in the order of TabFieldState's members.
// The field must already exist through SetTabFieldCount, else GetTab throws.
void SingleSelListBox::SetTabFieldProperties(short tab, short begin, short end, Justification justification,
                                             Truncation truncation, bool hasSeparator, bool enabled) {
    DialogManager::GetTab(GetPanel()->State(), State(), tab) = {begin,      end,          justification,
                                                                truncation, hasSeparator, enabled};
}

short SingleSelListBox::GetTabFieldBeginPosition(short tab) const {
    return DialogManager::GetTab(GetPanel()->State(), State(), tab).begin;
}
short SingleSelListBox::GetTabFieldEndPosition(short tab) const {
    return DialogManager::GetTab(GetPanel()->State(), State(), tab).end;
}

void SingleSelListBox::SetTabItemText(short row, short tab, const GS::UniString& text) {
    DialogManager::GetCell(GetPanel()->State(), State(), row, tab).text = text.ToU16();
}

GS::UniString SingleSelListBox::GetTabItemText(short row, short tab) const {
    return GS::UniString(DialogManager::GetCell(GetPanel()->State(), State(), row, tab).text);
}

short SingleSelListBox::GetItemWidth() const { return static_cast<short>(State().rect.width); }
short SingleSelListBox::GetItemHeight() const { return host::sim::listBoxRowHeight; }

}  // namespace DG
