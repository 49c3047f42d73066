#pragma once
// The stand-in host's side of what an add-on registers: its name and description,
// its menus and their handlers, its modeless windows, its catch of project events
// and its element observer.
// Tests and tools act as the host and the user through it: run a menu command by
// its text, send a window message, send a project event, and read back every
// registration call in order.

#include <string>
#include <vector>

#include "host/api/APIAddOnDefs.hpp"

namespace host::sim {

class Host;

// A menu as RegisterMenu made it: the texts from the add-on's string lists, as given.
struct RegisteredMenu {
    short menuResID = 0;
    short promptResID = 0;
    API_MenuCodeID position = MenuCode_UserDef;
    GSFlags flags = 0;
    GS::UniString title;        // string 1 of the menu list
    GS::UniString command;      // string 2, with its trailing control code
    GS::UniString promptTitle;  // string 1 of the prompt list
    GS::UniString prompt;       // string 2
    APIMenuCommandProc* handler = nullptr;
};

struct RegisteredWindow {
    Int32 referenceID = 0;
    APIPaletteControlCallBackProc* handler = nullptr;
    GSFlags controlFlags = 0;
    API_Guid guid{};
};

// When the host lets an add-on register what: menus while it registers its
// interface, handlers and the rest once it is initialised.
enum class AddOnPhase { NotLoaded, Registering, Running };

class AddOnInterface {
public:
    explicit AddOnInterface(Host& host) : host(host) {}
    AddOnInterface(const AddOnInterface&) = delete;
    AddOnInterface& operator=(const AddOnInterface&) = delete;

    // Served operations.
    GSErrCode RegisterMenu(short menuResID, short promptResID, API_MenuCodeID position, GSFlags flags);
    GSErrCode InstallMenuHandler(short menuResID, APIMenuCommandProc* handler);
    GSErrCode RegisterModelessWindow(Int32 referenceID, APIPaletteControlCallBackProc* handler,
                                     GSFlags controlFlags, const API_Guid& guid);
    GSErrCode UnregisterModelessWindow(Int32 referenceID);
    GSErrCode CatchProjectEvents(GSFlags eventMask, APIProjectEventHandlerProc* handler);
    GSErrCode InstallElementObserver(APIElementEventHandlerProc* handler);
    // Puts the served operations into the host's function table.
    void Serve(API_FunctionTable& table);

    // The loader's view: the phase, what CheckEnvironment answered, and the step of
    // loading or unloading just taken (noted in Calls()).
    void SetPhase(AddOnPhase value) { phase = value; }
    AddOnPhase Phase() const { return phase; }
    void SetAddOnInfo(const API_AddOnInfo& info) { addOnInfo = info; }
    void Note(const std::string& step) { calls.push_back(step); }
    // The add-on file is gone: its handlers with it. A window or a catch of events
    // the add-on left registered is noted ("Left registered ...") and dropped.
    void ForgetAddOn();

    // What tests observe.
    const API_AddOnInfo& AddOnInfo() const { return addOnInfo; }
    const std::vector<RegisteredMenu>& Menus() const { return menus; }
    // The window registered under referenceID, or nullptr.
    const RegisteredWindow* Window(Int32 referenceID) const;
    GSFlags ProjectEventMask() const { return eventMask; }
    bool CatchesProjectEvents() const { return eventHandler != nullptr; }
    bool ObservesElements() const { return elementHandler != nullptr; }
    // Each registration call and loading step, in order, as "RegisterMenu 32502 32522".
    const std::vector<std::string>& Calls() const { return calls; }

    // What the user and the host do. A menu command is named by its text without
    // the trailing control code ("Colour Palette"); the first such menu with a
    // handler runs and its result is returned. Throws std::invalid_argument when no
    // menu has that command or its menu has no handler.
    GSErrCode RunMenuCommand(const std::string& commandText);
    // Sends a message to a registered window's handler; throws std::invalid_argument
    // for a window not registered.
    GSErrCode SendWindowMessage(Int32 referenceID, Int32 message, bool* answer);
    // Sends a message to every registered window, as the host does around user input.
    void SendToEveryWindow(Int32 message);
    // Sends a project event; it reaches the add-on only when it is in the caught mask.
    // True when it was delivered; the handler's result is in *result then.
    bool SendProjectEvent(API_ProjectEventID event, GSErrCode* result = nullptr);
    // Tells the add-on's element observer of an element event, when one is installed.
    void SendElementEvent(API_ElementDBEventID event, const API_Elem_Head& head);

private:
    RegisteredMenu* FindMenu(short menuResID);

    Host& host;
    AddOnPhase phase = AddOnPhase::NotLoaded;
    API_AddOnInfo addOnInfo;
    std::vector<RegisteredMenu> menus;
    std::vector<RegisteredWindow> windows;
    GSFlags eventMask = 0;
    APIProjectEventHandlerProc* eventHandler = nullptr;
    APIElementEventHandlerProc* elementHandler = nullptr;
    std::vector<std::string> calls;
};

// A menu command's text without its trailing control code: "Colour Palette^E3"
// gives "Colour Palette". A text without one comes back unchanged.
std::string CommandTextWithoutControlCode(const std::string& text);

}  // namespace host::sim
