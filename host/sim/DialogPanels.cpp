// The DG windows and free functions, served by the stand-in's dialog manager.

#include <algorithm>

#include "host/sim/DialogEvents.hpp"
#include "host/sim/ScriptedUser.hpp"

using host::sim::DialogManager;

namespace host::sim {

// True only if no observer refuses; a panel without observers or handle agrees. Each observer's
// answer starts as true, so one that leaves it alone accepts. The callback runs before the answers
// are combined, so an earlier refusal doesn't keep later observers from being asked.
bool AskToClose(DG::Impl::PanelState& panel, bool accepted) {
    bool answer = true;
    if (panel.handle == nullptr) return answer;
    const DG::PanelCloseRequestEvent event(*panel.handle, accepted);
    NotifyEach(panel.observers, [&](DG::PanelObserver& observer) {
        bool accepts = true;
        observer.PanelCloseRequested(event, &accepts);
        answer = answer && accepts;
    });
    return answer;
}

void SendIdle(DG::Impl::PanelState& panel) {
    if (panel.handle == nullptr) return;
    const DG::PanelIdleEvent event(*panel.handle);
    NotifyEach(panel.observers, [&](DG::PanelObserver& observer) { observer.PanelIdle(event); });
}

// Closing a palette only hides it. Its record and item states stay until the Panel is destroyed,
// so Show can bring it back unchanged.
bool RequestPaletteClose(DG::Impl::PanelState& panel) {
    if (!AskToClose(panel, false)) return false;
    panel.visible = false;
    return true;
}

}  // namespace host::sim

namespace DG {

// Open only stores the address of this panel, which is still under construction. If it throws, no
// window is added and the destructor doesn't run.
Panel::Panel(GSResModule, short resourceId, GSResModule, Kind kind)
    : state(&DialogManager::Instance().Open(resourceId, kind == Kind::Palette, *this)) {}

Panel::~Panel() { DialogManager::Instance().Close(*state); }

short Panel::GetId() const { return state->id; }
short Panel::GetResourceId() const { return state->resource->id; }
GS::UniString Panel::GetTitle() const { return GS::UniString(state->resource->title); }
short Panel::GetWidth() const { return static_cast<short>(state->resource->width); }
short Panel::GetHeight() const { return static_cast<short>(state->resource->height); }
short Panel::GetItemCount() const { return static_cast<short>(state->items.size()); }

// Overwrites every item's own flag: an item disabled before DisableItems is enabled after
// EnableItems too.
void Panel::EnableItems() {
    for (auto& item : state->items) item.enabled = true;
}

void Panel::DisableItems() {
    for (auto& item : state->items) item.enabled = false;
}

void Panel::Attach(PanelObserver& observer) { state->observers.push_back(&observer); }

void Panel::Detach(PanelObserver& observer) {
    auto& observers = state->observers;
    observers.erase(std::remove(observers.begin(), observers.end(), &observer), observers.end());
}

ModalDialog::ModalDialog(GSResModule module, short resourceId, GSResModule iconModule)
    : Dialog(module, resourceId, iconModule, Kind::Modal) {}

// Runs the dialog until a close request is accepted by all observers, and returns whether it was
// closed with Accept. Each turn handles a pending request first and otherwise lets the scripted
// user take one step, so a request posted during a step is answered before the next step.
bool ModalDialog::Invoke() {
    Impl::PanelState& panel = State();
    DialogManager& manager = DialogManager::Instance();
    panel.visible = true;
    panel.inModalLoop = true;
    manager.EnterModal(panel);
    // Undoes the modal state on each way out, an exception from the scripted user or an observer
    // included. The stack is popped only if this panel is on top, so another dialog's entry is
    // never removed.
    struct Leave {
        Impl::PanelState& panel;
        DialogManager& manager;
        ~Leave() {
            panel.visible = false;
            panel.inModalLoop = false;
            if (!manager.ModalStack().empty() && manager.ModalStack().back() == &panel) manager.LeaveModal();
        }
    } leave{panel, manager};
    for (;;) {
        if (panel.closeRequest != 0) {
            const bool accepted = panel.closeRequest == Accept;
            // Cleared before the observers are asked, so a request that one of them posts
            // meanwhile is kept for the next turn, and a refused one isn't asked again.
            panel.closeRequest = 0;
            if (host::sim::AskToClose(panel, accepted)) {
                panel.accepted = accepted;
                return accepted;
            }
            continue;
        }
        host::sim::ScriptedUser::Instance().PerformNext(panel);
    }
}

// Only notes the request; Invoke handles it in its loop. There is one slot, so a second request
// posted before that replaces the first.
void ModalDialog::PostCloseRequest(ModalResponse response) { State().closeRequest = response; }

Palette::Palette(GSResModule module, short resourceId, GSResModule iconModule)
    : Dialog(module, resourceId, iconModule, Kind::Palette) {}

void Palette::Activate() { State().activated = true; }

void Palette::Show(Int32 position) {
    State().visible = true;
    State().showPosition = position;
}

void Palette::BringToFront() { State().zPosition = TopMostPosition; }
void Palette::Hide() { State().visible = false; }
bool Palette::IsVisible() const { return State().visible; }

bool Palette::SendCloseRequest() { return host::sim::RequestPaletteClose(State()); }

void Palette::SetStatus(short status) { State().status = status; }
void Palette::BeginEventProcessing() { State().eventProcessing = true; }

}  // namespace DG

// Item -1 gives the focus to the first text edit, or to nothing (0) if the dialog has none. Any
// other number has to be an existing item, so 0 throws DialogError. Only the record changes; no
// observer is called.
void DGSetFocus(short dialogId, short item) {
    DG::Impl::PanelState& panel = DialogManager::Instance().Get(dialogId);
    if (item == -1) {
        panel.focus = 0;
        for (const auto& state : panel.items)
            if (state.kind == host::sim::ItemKind::TextEdit) {
                panel.focus = state.number;
                break;
            }
        return;
    }
    panel.focus = DialogManager::GetItem(panel, item).number;
}

void DGEnableToolTips() { DialogManager::Instance().EnableToolTips(); }

void DGSetDialogZPosition(short dialogId, Int32 position) {
    DialogManager::Instance().Get(dialogId).zPosition = position;
}
