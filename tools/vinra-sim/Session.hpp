#pragma once
// Plays a session script against the stand-in host with the add-on loaded, as the
// user would: menu commands, what is done in the front window, the host's palette
// messages and project notifications, undo. The front window is the modal dialog
// running now, else the painter palette. A line that opens a modal dialog is
// followed by the lines played inside it: the modal loop asks the session for the
// user's next action, so each line sees the effects of the lines before it. Point
// input works the same way: while the host waits for a point, the lines are played
// until a `point` line answers or the input is cancelled.

#include <exception>
#include <iosfwd>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/sim/DialogManager.hpp"
#include "host/sim/Host.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "tools/vinra-sim/Elements.hpp"
#include "tools/vinra-sim/SessionScript.hpp"

namespace tools::session {

// The add-on failed: a menu command answered an error, or a failure left add-on code.
class SessionFailure : public std::runtime_error {
public:
    SessionFailure(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

struct SessionOptions {
    std::string picturesFolder = ".";
    bool echo = false;
};

class Session {
public:
    Session(host::sim::Host& host, Elements& elements, std::ostream& out, SessionOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Plays every action in order. Throws ScriptError for a line that cannot be done
    // (then any dialog left open has been closed), SessionFailure when the add-on failed.
    void Play(const std::vector<Action>& actions);

private:
    // Does one action; true when it was the user's action in a window.
    bool Run(const Action& action);
    void RunMenu(const Action& action);
    void DoInWindow(const Action& action);
    void Show();
    void Picture(const Action& action);
    // The modal loop of panel asks for the user's next action.
    bool Supply(DG::Impl::PanelState& panel);
    // The host waits for a point: plays the next line; false when there is none.
    bool SupplyPoint();
    void AnswerPoint(const Action& action);
    // Keeps the failure of a line played inside a modal loop or point input, to be
    // raised once the add-on has wound down.
    void Keep(std::exception_ptr error) {
        if (!failure) failure = std::move(error);
    }
    // After a failed line: closes the modal dialogs one by one so the add-on unwinds.
    bool Unwind(DG::Impl::PanelState& panel);
    // The modal dialog running now, else the painter palette; null when neither is open.
    DG::Impl::PanelState* FindFrontWindow() const;
    DG::Impl::PanelState& FrontWindow(const Action& action) const;
    void RefuseInModal(const Action& action, const char* what) const;

    host::sim::Host& host;
    Elements& elements;
    std::ostream& out;
    SessionOptions options;
    const std::vector<Action>* actions = nullptr;
    std::size_t next = 0;
    std::exception_ptr failure;
    std::set<short> closing;
    int pointWaits = 0;
    // The modal dialogs open when the host began to wait for the point: a click in the
    // model is out of reach while a dialog opened since then runs.
    std::size_t pointWaitModals = 0;
};

// The outcome of a session, one line each, in this order: the session report
// ("report: " / "alert: ", continuation lines indented by two spaces), the undo
// history, the library list by folder name, the web pages opened, the surface
// materials by index and the elements.
void PrintOutcome(const host::sim::Host& host, const Elements& elements, std::ostream& out);

// What the add-on left registered when it was unloaded: the first "Left ..." note the
// host made among its calls from the one numbered `from` on, or "" when it left nothing.
std::string LeftAtUnload(const host::sim::AddOnInterface& addOn, std::size_t from);

// What a window shows, as the show line prints it: "window ID "TITLE"" (the resource
// id), then a line for each item ("item N KIND enabled|disabled[ hidden] ...") and
// for each of its rows.
void PrintWindow(const host::sim::WindowView& view, std::ostream& out);

}  // namespace tools::session
