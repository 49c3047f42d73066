#include "tools/vinra-sim/Session.hpp"

#include <ostream>

#include "host/sim/AddOnInterface.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "host/sim/WindowPicture.hpp"
#include "src/Main/ResourceIds.hpp"
#include "tessel/Files.hpp"
#include "tessel/TextConversion.hpp"

namespace tools::session {

namespace {

using host::sim::UserAction;

bool InModal() { return !host::sim::DialogManager::Instance().ModalStack().empty(); }

API_ProjectEventID EventId(ProjectEvent event) {
    switch (event) {
        case ProjectEvent::New: return APINotify_New;
        case ProjectEvent::Reset: return APINotify_NewAndReset;
        case ProjectEvent::Close: return APINotify_Close;
        case ProjectEvent::Quit: return APINotify_Quit;
    }
    // Reached only by a value that no case names. The switch has no default, so a compiler can
    // warn when a new event lacks its case.
    return APINotify_New;
}

std::string Narrow(const GS::UniString& text) { return tessel::ToUtf8Lossy(text.ToUStr()); }

}  // namespace

// Both callbacks capture this, so the session must stay at its address for as long as they are
// registered. The destructor replaces them with empty ones, or the host would call into a
// destroyed session.
Session::Session(host::sim::Host& host, Elements& elements, std::ostream& out, SessionOptions options)
    : host(host), elements(elements), out(out), options(std::move(options)) {
    host::sim::ScriptedUser::Instance().SetSupplier(
        [this](DG::Impl::PanelState& panel) { return Supply(panel); });
    host.SetPointSupplier([this] { return SupplyPoint(); });
}

Session::~Session() {
    host::sim::ScriptedUser::Instance().SetSupplier({});
    host.SetPointSupplier({});
}

void Session::Play(const std::vector<Action>& script) {
    actions = &script;
    next = 0;
    while (next < script.size()) {
        Run(script[next++]);
        // Errors kept by the callbacks surface here, after the host and the add-on have returned.
        // Errors of lines run directly from this loop pass straight through.
        if (failure) std::rethrow_exception(failure);
    }
}

// Runs lines until one has answered a window or a point, and returns true for it. Lines such as
// show or picture return false from Run and are followed at once by the next, so a script can look
// at a dialog several times before it clicks. Once a failure is kept, no more lines are taken and
// the panel is only closed.
bool Session::Supply(DG::Impl::PanelState& panel) {
    if (failure) return Unwind(panel);
    while (next < actions->size()) {
        try {
            if (Run((*actions)[next++])) return true;
        } catch (const std::exception&) {
            // Kept rather than thrown, since the caller is a modal loop with the add-on's command
            // beneath it.
            Keep(std::current_exception());
            return Unwind(panel);
        }
    }
    // No line is at fault when the script runs out, so the error points at its last line, or at 0
    // for an empty script.
    const int last = actions->empty() ? 0 : actions->back().line;
    Keep(std::make_exception_ptr(
        ScriptError(last, "the script ends while " + host::sim::Describe(panel) + " waits for the user")));
    return Unwind(panel);
}

// Takes one line per call and returns true whatever Run answered, so true means that a line was
// run, not that a point was given. False means that the input is to end, after a failure or at the
// end of the script.
bool Session::SupplyPoint() {
    // After a failure the input is cancelled: the add-on winds down as after Esc.
    if (failure) return false;
    // The depth of dialogs when the wait began. AnswerPoint compares against it: a wait begun
    // under one dialog still accepts a point at depth 1, but not at depth 2, when a further dialog
    // covers the model.
    pointWaitModals = host::sim::DialogManager::Instance().ModalStack().size();
    ++pointWaits;
    // Lowers the count on every way out, the failing ones included. It is a count and not a flag
    // because a line run during one wait may start another.
    struct Leave {
        int& waits;
        ~Leave() { --waits; }
    } leave{pointWaits};
    if (next < actions->size()) {
        try {
            Run((*actions)[next++]);
            return true;
        } catch (const std::exception&) {
            Keep(std::current_exception());
            return false;
        }
    }
    const int last = actions->empty() ? 0 : actions->back().line;
    Keep(std::make_exception_ptr(ScriptError(last, "the script ends while the host waits for a point")));
    return false;
}

void Session::AnswerPoint(const Action& action) {
    if (pointWaits == 0) throw ScriptError(action.line, "point: no point input is pending");
    // A stack deeper than the remembered depth has at least one dialog, so RefuseInModal is
    // certain to throw here, naming the topmost.
    if (host::sim::DialogManager::Instance().ModalStack().size() > pointWaitModals)
        RefuseInModal(action, "point: the model is out of reach");
    const API_Coord3D point{action.x, action.y, action.z};
    switch (action.point) {
        case PointAnswer::Empty: host.ClickEmptySpace(point); break;
        case PointAnswer::Cancel: host.CancelPointInput(); break;
        case PointAnswer::Element: {
            const NamedElement* element = elements.Find(action.name);
            if (element == nullptr)
                throw ScriptError(action.line, "point: no element is named " + Excerpt(action.name));
            // The body and polygon found are not used further: the search only proves that the
            // point lies on the element, so that a mistyped coordinate is reported with its script
            // line before the host sees a click.
            Int32 body = 0, polygon = 0;
            if (!host.ModelOf(element->guid).FindPolygonAt(element->guid, point, &body, &polygon))
                throw ScriptError(action.line,
                                  "point: the point lies on no surface of " + Excerpt(action.name));
            host.ClickElement(element->guid, point);
            return;
        }
    }
}

// Each panel gets one attempt, remembered by its id. True means the click or close was carried
// out; false, on a second request for the same panel or a refused action, means nothing more will
// be done for it.
bool Session::Unwind(DG::Impl::PanelState& panel) {
    // A dialog that will not close is left to fail its modal loop.
    if (!closing.insert(panel.id).second) return false;
    try {
        // A question of the host's alert is answered with its second button, the one that
        // leaves without acting (discard), so that the window that asked can close; its
        // close box would answer "go back" and keep that window open.
        if (panel.resource != nullptr && panel.resource->id == host::sim::alertDialogId &&
            panel.items.size() >= 2 && panel.items[1].kind == host::sim::ItemKind::Button) {
            // Items are numbered from 1, so the button tested as items[1] is item 2 here.
            host::sim::ScriptedUser::Instance().Perform(UserAction::Click(2, panel.id));
            return true;
        }
        host::sim::ScriptedUser::Instance().Perform(UserAction::Close(panel.id));
        return true;
    } catch (const host::sim::DialogError&) {
        // The failure that started the unwinding is already kept, so this one is not reported over
        // it.
        return false;
    }
}

// Does nothing when no modal dialog is open. The text given holds the verb and the reason, and is
// continued with " while", the topmost dialog and " waits for the user".
void Session::RefuseInModal(const Action& action, const char* what) const {
    if (InModal())
        throw ScriptError(action.line,
                          std::string(what) + " while " +
                              host::sim::Describe(*host::sim::DialogManager::Instance().ModalStack().back()) +
                              " waits for the user");
}

// Returns true for lines that act on a window or answer a point, and false for those that act on
// the host or only print. Supply relies on this to know when the dialog has had its answer.
bool Session::Run(const Action& action) {
    if (options.echo) out << "> " << action.source << '\n' << std::flush;
    switch (action.verb) {
        case Verb::Menu: RunMenu(action); return false;
        case Verb::Choose:
        case Verb::Click:
        case Verb::Type:
        case Verb::Scroll:
        case Verb::Wheel: DoInWindow(action); return true;
        case Verb::Point: AnswerPoint(action); return true;
        case Verb::Message: {
            // Starts as false, so an add-on that leaves the answer untouched is printed as not
            // visible. The answers to other messages are not printed.
            bool answer = false;
            try {
                host.Interface().SendWindowMessage(vinra::paletteReferenceID, action.number, &answer);
            } catch (const std::invalid_argument& e) {
                throw ScriptError(action.line, std::string("message: ") + e.what());
            }
            if (action.number == APIPalMsg_IsVisible) out << "visible: " << (answer ? "yes" : "no") << '\n';
            return false;
        }
        case Verb::Event:
            RefuseInModal(action, "event: the project cannot change");
            host.Interface().SendProjectEvent(EventId(action.event));
            return false;
        case Verb::Undo:
            RefuseInModal(action, "undo: the host's menus are out of reach");
            if (host.Undo() != NoError) throw ScriptError(action.line, "undo: there is nothing to undo");
            return false;
        case Verb::Redo:
            RefuseInModal(action, "redo: the host's menus are out of reach");
            if (host.Redo() != NoError) throw ScriptError(action.line, "redo: there is nothing to redo");
            return false;
        case Verb::Add:
            RefuseInModal(action, "add: the project cannot change");
            try {
                elements.Add(host, action.kind, action.name, action.values);
            } catch (const std::invalid_argument& e) {
                throw ScriptError(action.line, "add " + Excerpt(action.name) + ": " + e.what());
            }
            return false;
        case Verb::Show: Show(); return false;
        case Verb::Picture: Picture(action); return false;
    }
    return false;
}

// The call into the add-on returns only when the whole command is over, dialogs included, so many
// later script lines may have run by then. An unknown command becomes a ScriptError, a failing
// add-on a SessionFailure.
void Session::RunMenu(const Action& action) {
    RefuseInModal(action, "menu: the host's menus are out of reach");
    const std::string command = tessel::ToUtf8(action.text);
    GSErrCode result = NoError;
    try {
        result = host.Interface().RunMenuCommand(command);
    } catch (const std::invalid_argument& e) {
        throw ScriptError(action.line, std::string("menu: ") + e.what());
    } catch (const std::exception& e) {
        // A dialog that would not close fails its modal loop; the line that failed says why.
        if (failure) return;
        throw SessionFailure(action.line, "menu \"" + command + "\": the add-on failed: " + e.what());
    }
    // With a failure kept, the result code only reflects the forced closing of dialogs. Returning
    // quietly lets Play report the cause instead.
    if (failure) return;
    if (result != NoError)
        throw SessionFailure(action.line,
                             "menu \"" + command + "\": the add-on answered " + std::to_string(result));
}

// The topmost modal dialog comes first, as it blocks everything below. Otherwise the list is
// searched from its end for the add-on's palette, which is returned even when hidden; null means
// neither exists.
DG::Impl::PanelState* Session::FindFrontWindow() const {
    host::sim::DialogManager& dialogs = host::sim::DialogManager::Instance();
    if (!dialogs.ModalStack().empty()) return dialogs.ModalStack().back();
    const auto& windows = dialogs.Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->palette && (*it)->resource != nullptr && (*it)->resource->id == vinra::paletteReferenceID)
            return it->get();
    return nullptr;
}

DG::Impl::PanelState& Session::FrontWindow(const Action& action) const {
    if (DG::Impl::PanelState* window = FindFrontWindow()) return *window;
    throw ScriptError(
        action.line,
        "no window is open (the colour manager opens on \"Colour Palette\", the painter palette "
        "on \"Colour Painter\")");
}

void Session::DoInWindow(const Action& action) {
    DG::Impl::PanelState& panel = FrontWindow(action);
    const short window = panel.id;
    // A person's click, choice or typing on a disabled item does nothing: the session
    // goes on, and its outcome says what was ignored.
    if (action.item >= 1 && static_cast<std::size_t>(action.item) <= panel.items.size()) {
        // Item 3 is items[2]. A number outside the panel, or an invisible item, is not judged here
        // but goes on to Perform, whose DialogError becomes a ScriptError with this line.
        const DG::Impl::ItemState& item = panel.items[static_cast<std::size_t>(action.item - 1)];
        if (item.visible && !item.enabled) {
            out << "ignored: line " << action.line << ": " << host::sim::Describe(panel, item)
                << " is disabled: nothing happens\n";
            // Run still returns true after this, so an ignored line counts as the user's turn.
            return;
        }
    }
    UserAction user;
    switch (action.verb) {
        case Verb::Choose:
            // Rows count from 1; a row of 0 or less means that the choice is made by its text.
            user = action.row > 0 ? UserAction::ChooseRow(action.item, action.row, window)
                                  : UserAction::ChooseText(action.item, action.text, window);
            break;
        case Verb::Click: user = UserAction::Click(action.item, window); break;
        case Verb::Type: user = UserAction::Type(action.item, action.text, window); break;
        case Verb::Scroll: user = UserAction::Scroll(action.item, action.number, window); break;
        // Only Wheel arrives here, since Run sends five verbs to this method and the other four
        // have their own case. Deltas 1 and -2 become the steps (0, 1) and (0, -2), in script
        // order.
        default: {
            std::vector<std::pair<short, short>> steps;
            for (short delta : action.deltas) steps.emplace_back(short(0), delta);
            user = UserAction::Wheel(action.item, std::move(steps), window);
            break;
        }
    }
    try {
        host::sim::ScriptedUser::Instance().Perform(user);
    } catch (const host::sim::DialogError& e) {
        throw ScriptError(action.line, e.what());
    } catch (const ScriptError&) {
        // Passed on unchanged; the handler below would turn a mistake in the script into a failure
        // of the add-on.
        throw;
    } catch (const std::exception& e) {
        // Code the palette runs outside any menu command has nothing that catches for it.
        throw SessionFailure(action.line, std::string("the add-on failed: ") + e.what());
    }
}

// Having no window is a result to print here, not an error as it is for Picture, so a script can
// show that everything is closed.
void Session::Show() {
    const DG::Impl::PanelState* window = FindFrontWindow();
    if (window == nullptr) {
        out << "no window\n";
        return;
    }
    // A hidden palette offers nothing to click: it is named as hidden, without items.
    if (!window->visible) {
        const host::sim::WindowView view = host::sim::ViewWindow(window->id);
        out << "window " << view.resourceId << ' ' << Quote(view.title) << " hidden\n";
        return;
    }
    PrintWindow(host::sim::ViewWindow(window->id), out);
}

void Session::Picture(const Action& action) {
    const short window = FrontWindow(action).id;
    // The slash is added here: folder "shots" and text "a.png" give "shots/a.png".
    const std::string path = options.picturesFolder + "/" + tessel::ToUtf8(action.text);
    std::string png;
    try {
        // The whole picture is made in memory first, so a failed drawing leaves an existing file
        // at the path untouched.
        png = host::sim::WindowPicture(
                  window, action.numbers ? host::sim::ItemNumbers::Shown : host::sim::ItemNumbers::Hidden)
                  .PngBytes();
    } catch (const std::exception& e) {
        throw ScriptError(action.line, std::string("picture: ") + e.what());
    }
    // Checked to the end, and never into a FIFO (which would wait for a reader) or a device.
    if (const std::string error = tessel::WriteWholeFile(path, png); !error.empty())
        throw ScriptError(action.line, "picture: cannot write " + path + ": " + error);
}

void PrintWindow(const host::sim::WindowView& view, std::ostream& out) {
    out << "window " << view.resourceId << ' ' << Quote(view.title) << '\n';
    for (const host::sim::ItemView& item : view.items) {
        // Hidden and disabled items are listed too, so item numbers run on without gaps made by
        // this function.
        out << "item " << item.number << ' ' << item.kind << ' ' << (item.enabled ? "enabled" : "disabled")
            << (item.visible ? "" : " hidden");
        if (!item.showsImage) {
            out << ' ' << Quote(item.text);
        } else {
            // An image item says which image it shows and, when the resource gives them,
            // the words on it.
            if (item.ownImage)
                out << " image=own";
            else if (item.image != 0)
                out << " image=" << item.image;
            // The item's current text goes before the label, which is used only when that text is
            // empty.
            const std::u16string& words = item.text.empty() ? item.label : item.text;
            if (!words.empty()) out << ' ' << Quote(words);
        }
        // A scroll bar's position is what a person reads off it.
        if (std::string(item.kind) == "scrollbar") out << " at " << item.value << " of " << item.maximum;
        out << '\n';
        for (const host::sim::RowView& row : item.rows) {
            out << "  row " << row.number;
            // A list box row shows its tab columns side by side: one text for each.
            if (row.cells.empty()) out << ' ' << Quote(row.text);
            for (const std::u16string& cell : row.cells) out << ' ' << Quote(cell);
            out << (row.selected ? " selected" : "") << (row.enabled ? "" : " disabled")
                << (row.separator ? " separator" : "") << '\n';
        }
    }
}

// Prints in a fixed order: reports, undo steps, libraries, opened addresses, materials, elements.
// Within each list the host's own order is kept.
void PrintOutcome(const host::sim::Host& host, const Elements& elements, std::ostream& out) {
    for (const host::sim::ReportEntry& entry : host.SessionReport()) {
        std::string text = Narrow(entry.text);
        // The captured streams end their text with a line end; it starts no line of its own.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        std::size_t begin = 0;
        bool first = true;
        for (;;) {
            // Splits the text at line ends: "a\nb\n" has lost its last one above and gives
            // "report: a", then "b" indented by two spaces. An empty text still gives its prefix
            // on a line.
            const std::size_t end = text.find('\n', begin);
            out << (first ? (entry.alert ? "alert: " : "report: ") : "  ")
                << text.substr(begin, end == std::string::npos ? std::string::npos : end - begin) << '\n';
            first = false;
            if (end == std::string::npos) break;
            begin = end + 1;
        }
    }
    for (const std::string& step : host.UndoHistory()) out << "undo: " << step << '\n';
    for (const API_LibraryInfo& library : host.CurrentProject().libraries) {
        IO::Name name;
        // A library whose location yields no name is still printed, with nothing after the colon.
        out << "library: "
            << (library.location.GetLastLocalName(&name) == NoError ? Narrow(name.ToString()) : "") << '\n';
    }
    for (const host::sim::OpenedAddress& opened : host.OpenedAddresses())
        out << "opened: " << opened.address << '\n';
    const auto& materials = host.CurrentProject().materials;
    // Deleted materials are skipped but keep their slot: with the second of three deleted, the
    // numbers printed are 1 and 3.
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (!materials[i].deleted)
            out << "material " << i + 1 << ": " << OutcomeName(materials[i].name.ToUStr()) << '\n';
    PrintElements(host, elements, out);
}

// Gives the first recorded call, from the index on, that begins with "Left ", or an empty string
// when there is none or the index is past the end. The index lets a caller pass over calls
// recorded earlier.
std::string LeftAtUnload(const host::sim::AddOnInterface& addOn, std::size_t from) {
    const std::vector<std::string>& calls = addOn.Calls();
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i].rfind("Left ", 0) == 0) return calls[i];
    return "";
}

}  // namespace tools::session
