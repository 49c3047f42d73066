/*
 * Plays a person's part at the simulated dialogs: an action is checked against the state of its
 * window and item, written into that state and then announced to the item's observers. PerformNext
 * takes the next action from the queue, or lets the supplier act when the queue is empty, and
 * hands queued ones to Perform, which also serves callers that act at once. An action a person
 * could not do ends in a DialogError made of the item's description, the reason and the attempt.
 * ViewWindow goes the other way and copies a window's state into plain structures. Row actions and
 * ViewWindow call AskForRows before they read rows.
 */
#include "host/sim/ScriptedUser.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>

#include "host/sim/DialogEvents.hpp"

namespace host::sim {

namespace {

// Texts for people: a malformed text shows "?" where it is broken rather than throwing.
std::string Utf8(const std::u16string& text) { return GS::UniString(text).ToCStr(CC_UTF8); }

std::string ActionText(const UserAction& action) {
    switch (action.type) {
        case UserAction::Type::ChooseRow: return "cannot choose row " + std::to_string(action.row);
        case UserAction::Type::ChooseText: return "cannot choose \"" + Utf8(action.text) + "\"";
        case UserAction::Type::Click: return "cannot click it";
        case UserAction::Type::ClickRow: return "cannot click row " + std::to_string(action.row);
        case UserAction::Type::TypeText: return "cannot type \"" + Utf8(action.text) + "\"";
        case UserAction::Type::Scroll: return "cannot scroll to " + std::to_string(action.value);
        case UserAction::Type::Wheel: return "cannot turn the wheel over it";
        case UserAction::Type::Close: return "cannot close it";
        case UserAction::Type::Idle: return "cannot idle";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new action type lacks its text.
    return "cannot do that";
}

// Joins the item, the reason and the attempt, as in "... has 3 rows: cannot choose row 5". Being
// noreturn, it lets callers go on after the call as if the condition held.
[[noreturn]] void Refuse(const DG::Impl::PanelState& panel, const DG::Impl::ItemState& item,
                         const std::string& why, const UserAction& action) {
    throw DialogError(Describe(panel, item) + " " + why + ": " + ActionText(action));
}

bool IsList(ItemKind kind) {
    return kind == ItemKind::PopUp || kind == ItemKind::ListView || kind == ItemKind::ListBox;
}

// The row a person can pick: it exists, is no separator and is enabled.
short CheckRow(const DG::Impl::PanelState& panel, const DG::Impl::ItemState& item, short row,
               const UserAction& action) {
    if (!IsList(item.kind)) Refuse(panel, item, "has no rows", action);
    // Rows count from 1, so 0 and negative numbers are refused here as well, and the index row - 1
    // below stays inside the vector. With 3 rows, 1 to 3 pass and 4 is refused.
    if (row < 1 || row > static_cast<short>(item.rows.size()))
        Refuse(panel, item, "has " + std::to_string(item.rows.size()) + " rows", action);
    const RowState& state = item.rows[static_cast<std::size_t>(row - 1)];
    if (state.separator) Refuse(panel, item, "shows a separator at row " + std::to_string(row), action);
    if (!state.enabled) Refuse(panel, item, "has row " + std::to_string(row) + " disabled", action);
    return row;
}

// Texts compared as a person reads them: case folded and in one normal form, so that
// "mose" is found in "Dyp Mose" and a composed "é" matches a decomposed one.
std::u16string Folded(const std::u16string& text) {
    // When ICU reports a failure the text comes back unfolded: the search then minds the case, but
    // the message that needs it is still written.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) return text;
    const icu::UnicodeString folded =
        fold->normalize(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())), status);
    if (U_FAILURE(status)) return text;
    return std::u16string(folded.getBuffer(), static_cast<std::size_t>(folded.length()));
}

// For a text no row reads: the rows (or list box cells) that hold it, whatever the
// case, else the first rows there are, so that the script's writer sees what to write.
std::string ClosestRows(const DG::Impl::ItemState& item, const std::u16string& text) {
    constexpr std::size_t most = 8;  // rows named at most
    const std::u16string wanted = Folded(text);
    // Both lists are filled in one pass, since only its end tells which is wanted: holding takes
    // the first matching text of a row, rows takes all its texts, each in quotes.
    std::vector<std::string> holding, rows;  // as written in the message
    for (const RowState& row : item.rows) {
        if (row.separator) continue;
        std::vector<const std::u16string*> texts;
        if (!row.text.empty()) texts.push_back(&row.text);
        for (const CellState& cell : row.cells)
            if (!cell.text.empty()) texts.push_back(&cell.text);
        if (texts.empty()) continue;
        std::string shown;
        for (const std::u16string* each : texts) shown += (shown.empty() ? "\"" : " \"") + Utf8(*each) + "\"";
        rows.push_back(std::move(shown));
        // An empty text would be found in every row, so it is not searched for and the message
        // falls back to listing the rows.
        if (wanted.empty()) continue;
        auto held = std::find_if(texts.begin(), texts.end(), [&](const std::u16string* each) {
            return Folded(*each).find(wanted) != std::u16string::npos;
        });
        if (held != texts.end()) holding.push_back("\"" + Utf8(**held) + "\"");
    }
    const bool found = !holding.empty();
    const std::vector<std::string>& listed = found ? holding : rows;
    if (listed.empty()) return "it has no rows";
    std::string line = found ? "rows holding it: " : "no row holds it; its rows: ";
    for (std::size_t i = 0; i < listed.size() && i < most; ++i) line += (i == 0 ? "" : ", ") + listed[i];
    // With 11 texts listed, 8 are named and the line ends in "and 3 more".
    if (listed.size() > most) line += " and " + std::to_string(listed.size() - most) + " more";
    return line;
}

// Matches the exact text, unlike the folded search of ClosestRows, which only words the refusal.
// The first match decides: if that row is disabled, CheckRow refuses it, and a later row with the
// same text is not tried.
short RowWithText(const DG::Impl::PanelState& panel, const DG::Impl::ItemState& item,
                  const UserAction& action) {
    if (!IsList(item.kind)) Refuse(panel, item, "has no rows", action);
    for (std::size_t i = 0; i < item.rows.size(); ++i) {
        const RowState& row = item.rows[i];
        if (row.separator) continue;
        bool matches = row.text == action.text;
        for (const CellState& cell : row.cells) matches = matches || cell.text == action.text;
        if (matches) return CheckRow(panel, item, static_cast<short>(i + 1), action);
    }
    throw DialogError(Describe(panel, item) + " has no row \"" + Utf8(action.text) + "\"; " +
                      ClosestRows(item, action.text));
}

// Stores the new row before notifying, so that an observer reading the item already finds it
// selected. Choosing the row that is selected already sends no event. Only the event of popups and
// list views carries the previous row.
void Select(DG::Impl::ItemState& item, short row) {
    if (item.selected == row) return;
    const short previous = item.selected;
    item.selected = row;
    if (item.kind == ItemKind::ListBox)
        NotifyItem<DG::ListBoxSelectionEvent>(item, &DG::ItemObserver::ListBoxSelectionChanged);
    else
        NotifyItem<DG::ItemSelectionEvent>(item, &DG::ItemObserver::ItemSelectionChanged, previous);
}

}  // namespace

// The base of the other item actions, which call it and then change the type and add their own
// fields. Fields not set here keep the defaults of UserAction.
UserAction UserAction::ChooseRow(short item, short row, short dialog) {
    UserAction action;
    action.type = Type::ChooseRow;
    action.item = item;
    action.row = row;
    action.dialog = dialog;
    return action;
}

// Passes row 0 as a filler: Perform finds the row from the text and does not read the number for
// this type.
UserAction UserAction::ChooseText(short item, std::u16string text, short dialog) {
    UserAction action = ChooseRow(item, 0, dialog);
    action.type = Type::ChooseText;
    action.text = std::move(text);
    return action;
}

UserAction UserAction::Click(short item, short dialog) {
    UserAction action = ChooseRow(item, 0, dialog);
    action.type = Type::Click;
    return action;
}

UserAction UserAction::ClickRow(short item, short row, short x, short dialog) {
    UserAction action = ChooseRow(item, row, dialog);
    action.type = Type::ClickRow;
    action.x = x;
    return action;
}

UserAction UserAction::Type(short item, std::u16string text, short dialog) {
    UserAction action = ChooseText(item, std::move(text), dialog);
    // The enumeration shares its name with this function. Type::TypeText still finds the
    // enumerator, because name lookup before :: ignores functions.
    action.type = Type::TypeText;
    return action;
}

UserAction UserAction::Scroll(short item, Int32 value, short dialog) {
    UserAction action = ChooseRow(item, 0, dialog);
    action.type = Type::Scroll;
    action.value = value;
    return action;
}

UserAction UserAction::Wheel(short item, std::vector<std::pair<short, short>> steps, short dialog) {
    UserAction action = ChooseRow(item, 0, dialog);
    action.type = Type::Wheel;
    action.steps = std::move(steps);
    return action;
}

UserAction UserAction::Close(short dialog) {
    UserAction action;
    action.type = Type::Close;
    action.dialog = dialog;
    return action;
}

// Built from Close, as both address a window and leave the item at 0.
UserAction UserAction::Idle(short dialog) {
    UserAction action = Close(dialog);
    action.type = Type::Idle;
    return action;
}

// One user for the whole process, made on first use. Its queue and supplier outlast a dialog, so
// actions left over from one are met by the next unless ClearQueue is called.
ScriptedUser& ScriptedUser::Instance() {
    static ScriptedUser user;
    return user;
}

void ScriptedUser::PerformNext(DG::Impl::PanelState& panel) {
    // Queued actions go before the supplier, which is asked only when none is left. Its true means
    // that it has already acted, so nothing remains to be done here.
    if (queue.empty() && supplier && supplier(panel)) return;
    // The queue is tested again because a supplier may add an action and still answer false; that
    // action is then taken below.
    if (queue.empty()) throw DialogError(Describe(panel) + " waits for the user, but no action is queued");
    // The action leaves the queue before it is done. If an observer opens another modal dialog
    // meanwhile, the inner loop gets the following action and not this one again, and a refused
    // action is not repeated.
    UserAction action = std::move(queue.front());
    queue.pop_front();
    Perform(action);
}

void ScriptedUser::Perform(const UserAction& action) {
    DG::Impl::PanelState& panel = DialogManager::Instance().Get(action.dialog);
    // Tested ahead of the action's type, so closing or idling a window that is not shown is
    // refused too.
    if (!panel.visible) throw DialogError(Describe(panel) + " is not shown: " + ActionText(action));
    // Close and Idle concern the window and carry no item number, so both return before the item
    // is looked up. For a modal dialog the close is only a request left in the panel for its loop;
    // a palette is asked through its own call.
    if (action.type == UserAction::Type::Close) {
        if (panel.palette)
            RequestPaletteClose(panel);
        else
            panel.closeRequest = DG::Cancel;
        return;
    }
    if (action.type == UserAction::Type::Idle) {
        SendIdle(panel);
        return;
    }
    DG::Impl::ItemState& item = DialogManager::GetItem(panel, action.item);
    if (!item.visible) Refuse(panel, item, "is hidden", action);
    if (!item.enabled) Refuse(panel, item, "is disabled", action);
    // Rows are asked for after the checks for hidden and disabled items, so a refusal there does
    // not trigger it, and before CheckRow and RowWithText count or search them.
    if (action.type == UserAction::Type::ChooseRow || action.type == UserAction::Type::ChooseText ||
        action.type == UserAction::Type::ClickRow)
        AskForRows(item);
    switch (action.type) {
        // The row is checked while the argument is evaluated, so a refusal throws before Select
        // changes anything. The same holds for the choice by text.
        case UserAction::Type::ChooseRow: Select(item, CheckRow(panel, item, action.row, action)); break;
        case UserAction::Type::ChooseText: Select(item, RowWithText(panel, item, action)); break;
        case UserAction::Type::Click:
            // Popups and lists pass this test: they get a plain click event and keep their
            // selected row.
            if (item.kind == ItemKind::Separator || item.kind == ItemKind::ScrollBar ||
                item.kind == ItemKind::TextEdit)
                Refuse(panel, item, "does not respond to clicks", action);
            NotifyItem<DG::ItemClickEvent>(item, &DG::ItemObserver::ItemClicked);
            break;
        case UserAction::Type::ClickRow: {
            const short row = CheckRow(panel, item, action.row, action);
            // Selection comes before the click, so that an observer of the click finds the row
            // selected. Clicking the selected row again sends the click alone.
            Select(item, row);
            if (item.kind == ItemKind::ListBox) {
                // An offset of 0 is the left edge and is kept; only a negative one is replaced. In
                // a list box 200 wide, -1 becomes 100.
                const short x = action.x >= 0 ? action.x : static_cast<short>(item.rect.width / 2);
                NotifyItem<DG::ListBoxClickEvent>(item, &DG::ItemObserver::ListBoxClicked, row, x);
            } else {
                NotifyItem<DG::ItemClickEvent>(item, &DG::ItemObserver::ItemClicked);
            }
            break;
        }
        case UserAction::Type::TypeText:
            if (item.kind != ItemKind::TextEdit) Refuse(panel, item, "takes no typing", action);
            // The text is stored first, then announced once. Unlike scrolling to the current
            // value, typing the same text again still sends the event.
            item.text = action.text;
            NotifyItem<DG::ItemTextEvent>(item, &DG::ItemObserver::ItemTextChanged);
            break;
        case UserAction::Type::Scroll: {
            if (item.kind != ItemKind::ScrollBar) Refuse(panel, item, "is no scroll bar", action);
            // Both ends of the range are allowed.
            if (action.value < item.minimum || action.value > item.maximum)
                Refuse(panel, item,
                       "runs from " + std::to_string(item.minimum) + " to " + std::to_string(item.maximum),
                       action);
            const Int32 previous = item.value;
            // Scrolling to the present value is accepted but sends no event.
            if (previous == action.value) break;
            item.value = action.value;
            NotifyItem<DG::ScrollBarChangeEvent>(item, &DG::ItemObserver::ScrollBarChanged, previous,
                                                 action.value);
            break;
        }
        case UserAction::Type::Wheel:
            if (item.kind != ItemKind::PopUp && item.kind != ItemKind::ListView)
                Refuse(panel, item, "does not track the wheel", action);
            // The events come as entered, one tracked per step, exited. With no steps, entering
            // and leaving are still reported.
            NotifyItem<DG::ItemWheelEvent>(item, &DG::ItemObserver::ItemWheelTrackEntered, short(0),
                                           short(0));
            for (const auto& [x, y] : action.steps)
                NotifyItem<DG::ItemWheelEvent>(item, &DG::ItemObserver::ItemWheelTracked, x, y);
            NotifyItem<DG::ItemWheelEvent>(item, &DG::ItemObserver::ItemWheelTrackExited, short(0), short(0));
            break;
        // Both types have returned above; they are listed to keep the switch complete.
        case UserAction::Type::Close:
        case UserAction::Type::Idle: break;
    }
}

WindowView ViewWindow(short dialogId) {
    DG::Impl::PanelState& shown = DialogManager::Instance().Get(dialogId);
    // Asking for rows needs the panel writable. The const reference taken next keeps the copying
    // below from changing it.
    AskForRows(shown);
    const DG::Impl::PanelState& panel = shown;
    WindowView view;
    view.id = panel.id;
    view.resourceId = panel.resource->id;
    view.title = panel.resource->title;
    view.visible = panel.visible;
    for (const DG::Impl::ItemState& item : panel.items) {
        ItemView itemView;
        itemView.number = item.number;
        itemView.kind = KindName(item.kind);
        itemView.enabled = item.enabled;
        itemView.visible = item.visible;
        itemView.text = item.text;
        itemView.showsImage = item.kind == ItemKind::IconItem || item.kind == ItemKind::PictureItem ||
                              item.kind == ItemKind::IconButton;
        // An item without a resource keeps image 0 and an empty label.
        if (item.resource != nullptr) {
            itemView.image = item.resource->image;
            itemView.label = item.resource->label;
        }
        itemView.ownImage = !item.icon.IsEmpty();
        itemView.value = item.value;
        itemView.maximum = item.maximum;
        for (std::size_t i = 0; i < item.rows.size(); ++i) {
            const RowState& row = item.rows[i];
            RowView rowView;
            rowView.number = static_cast<short>(i + 1);
            rowView.text = row.text;
            rowView.hasIcon = !row.icon.IsEmpty();
            for (const CellState& cell : row.cells) {
                rowView.cells.push_back(cell.text);
                rowView.hasIcon = rowView.hasIcon || !cell.icon.IsEmpty();
                // The cell is already pushed when the count is tested, so the first gets no tab
                // before it. Cells "" and "B" give "\tB", which keeps the column positions even
                // where a cell is empty.
                if (item.kind == ItemKind::ListBox)
                    rowView.text += (rowView.cells.size() > 1 ? u"\t" : u"") + cell.text;
            }
            // Selected rows count from 1, so a selection of 0 marks no row.
            rowView.selected = item.selected == rowView.number;
            rowView.enabled = row.enabled;
            rowView.separator = row.separator;
            itemView.rows.push_back(std::move(rowView));
        }
        view.items.push_back(std::move(itemView));
    }
    return view;
}

}  // namespace host::sim
