#pragma once
// The scripted user: what a person does with the add-on's windows, as actions.
// Actions queued before a modal dialog runs are done inside its modal loop, one
// after another, until a close request ends the loop; a loop that runs out of
// actions fails rather than wait for ever. Actions can also be done at once, as
// on a palette between commands. An action a person could not do (on a disabled
// or hidden item, on a row that does not exist or is a separator, on a window
// that is not shown) is refused with a DialogError naming the item; it is never
// dropped.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/sim/DialogManager.hpp"

namespace host::sim {

struct UserAction {
    enum class Type { ChooseRow, ChooseText, Click, ClickRow, TypeText, Scroll, Wheel, Close, Idle };
    Type type = Type::Idle;
    short dialog = 0;  // runtime or resource id of the window; 0 the frontmost (see DialogManager::Find)
    short item = 0;
    short row = 0;
    short x = -1;  // ClickRow: mouse offset from the item's left edge; -1 the row's middle
    Int32 value = 0;
    std::u16string text;
    std::vector<std::pair<short, short>> steps;  // Wheel: (x, y) movement per step

    // A popup entry or list row, by its 1-based number.
    static UserAction ChooseRow(short item, short row, short dialog = 0);
    // The first popup entry or list row whose text is text (any column of a list box).
    // A text no row reads is refused naming the rows that hold it, whatever the case.
    static UserAction ChooseText(short item, std::u16string text, short dialog = 0);
    static UserAction Click(short item, short dialog = 0);
    // A click on a list row: selects it, then clicks it at x.
    static UserAction ClickRow(short item, short row, short x = -1, short dialog = 0);
    // Replaces the text edit's text: one change with the whole text.
    static UserAction Type(short item, std::u16string text, short dialog = 0);
    static UserAction Scroll(short item, Int32 value, short dialog = 0);
    static UserAction Wheel(short item, std::vector<std::pair<short, short>> steps, short dialog = 0);
    // The window's close box: a modal dialog is asked to close with cancel.
    static UserAction Close(short dialog = 0);
    static UserAction Idle(short dialog = 0);
};

class ScriptedUser {
public:
    static ScriptedUser& Instance();

    void Queue(UserAction action) { queue.push_back(std::move(action)); }
    std::size_t Pending() const { return queue.size(); }
    void ClearQueue() { queue.clear(); }

    // Does the action now. Throws DialogError when it is refused.
    void Perform(const UserAction& action);
    // Does the first queued action; a modal loop on panel calls this. With nothing
    // queued the supplier, if any, does the user's next action itself; it answers
    // false when it has none. Throws DialogError when no action is done.
    void PerformNext(DG::Impl::PanelState& panel);
    // The supplier: a session player that decides the next action only when the modal
    // loop asks for it, after what came before has shown its effect.
    using Supplier = std::function<bool(DG::Impl::PanelState& panel)>;
    void SetSupplier(Supplier value) { supplier = std::move(value); }

private:
    std::deque<UserAction> queue;
    Supplier supplier;
};

// One item as a person sees it, for printing what a window shows.
struct RowView {
    short number = 0;
    std::u16string text;                // popups and list views; list boxes: the tab texts joined by tabs
    std::vector<std::u16string> cells;  // list boxes
    bool selected = false;
    bool enabled = true;
    bool separator = false;
    bool hasIcon = false;
};

struct ItemView {
    short number = 0;
    const char* kind = "";
    bool enabled = true;
    bool visible = true;
    std::u16string text;
    // Icons, pictures and icon buttons: the resource image shown (0 none), whether the
    // add-on set an image of its own instead, and the resource's words for the item.
    bool showsImage = false;
    int image = 0;
    bool ownImage = false;
    std::u16string label;
    std::vector<RowView> rows;
    Int32 value = 0;  // scroll bars
    Int32 maximum = 0;
};

struct WindowView {
    short id = 0;
    short resourceId = 0;
    std::u16string title;
    bool visible = false;
    std::vector<ItemView> items;
};

// What the window shows (see DialogManager::Find for dialogId); DialogError when it is not open.
WindowView ViewWindow(short dialogId);

}  // namespace host::sim
