#include "host/sim/AddOnInterface.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "host/api/APIFunctionTable.hpp"
#include "host/sim/Host.hpp"

namespace host::sim {

namespace {

std::string Narrow(const GS::UniString& text) { return text.ToCStr(CC_UTF8); }

}  // namespace

// Only the last caret counts, and only when nothing but letters and digits follows it: "x^2^E3"
// gives "x^2", while "Save ^ Close" stays whole because of the space, and so does a text ending in
// a caret.
std::string CommandTextWithoutControlCode(const std::string& text) {
    const std::size_t caret = text.rfind('^');
    if (caret == std::string::npos || caret + 1 == text.size()) return text;
    const bool code = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(caret) + 1, text.end(),
                                  [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    return code ? text.substr(0, caret) : text;
}

void AddOnInterface::Serve(API_FunctionTable& table) {
    table.RegisterMenu = [](short menuResID, short promptResID, API_MenuCodeID position, GSFlags flags) {
        return Host::Current().Interface().RegisterMenu(menuResID, promptResID, position, flags);
    };
    table.InstallMenuHandler = [](short menuResID, APIMenuCommandProc* handler) {
        return Host::Current().Interface().InstallMenuHandler(menuResID, handler);
    };
    table.RegisterModelessWindow = [](Int32 referenceID, APIPaletteControlCallBackProc* handler,
                                      GSFlags controlFlags, const API_Guid& guid) {
        return Host::Current().Interface().RegisterModelessWindow(referenceID, handler, controlFlags, guid);
    };
    table.UnregisterModelessWindow = [](Int32 referenceID) {
        return Host::Current().Interface().UnregisterModelessWindow(referenceID);
    };
    table.CatchProjectEvents = [](GSFlags eventMask, APIProjectEventHandlerProc* handler) {
        return Host::Current().Interface().CatchProjectEvents(eventMask, handler);
    };
    table.InstallElementObserver = [](APIElementEventHandlerProc* handler) {
        return Host::Current().Interface().InstallElementObserver(handler);
    };
}

GSErrCode AddOnInterface::RegisterMenu(short menuResID, short promptResID, API_MenuCodeID position,
                                       GSFlags flags) {
    // Noted before any check, so refused calls show up in the log as well; the other registration
    // calls do the same.
    Note("RegisterMenu " + std::to_string(menuResID) + " " + std::to_string(promptResID));
    // The host builds its menus while the add-on registers its interface, and only then.
    if (phase != AddOnPhase::Registering) return APIERR_REFUSEDCMD;
    // The resource ID is the key by which InstallMenuHandler finds a menu later, so it has to be
    // unique.
    if (FindMenu(menuResID) != nullptr) return APIERR_BADID;
    GSResModule module = 0;
    if (GSErrCode error = host.GetResourceModule(&module); error != NoError) return error;
    RegisteredMenu menu;
    menu.menuResID = menuResID;
    menu.promptResID = promptResID;
    menu.position = position;
    menu.flags = flags;
    // Reads the four texts straight into the local menu. It joins the list only after the last one
    // has succeeded, so a missing string leaves no half-filled menu behind.
    for (auto [list, index, text] :
         {std::make_tuple(menuResID, 1, &menu.title), std::make_tuple(menuResID, 2, &menu.command),
          std::make_tuple(promptResID, 1, &menu.promptTitle), std::make_tuple(promptResID, 2, &menu.prompt)})
        if (GSErrCode error = host.GetResourceString(module, list, static_cast<short>(index), text);
            error != NoError)
            return error;
    menus.push_back(menu);
    return NoError;
}

GSErrCode AddOnInterface::InstallMenuHandler(short menuResID, APIMenuCommandProc* handler) {
    Note("InstallMenuHandler " + std::to_string(menuResID));
    if (phase != AddOnPhase::Running) return APIERR_REFUSEDCMD;
    // The pointer leads into the menus vector and holds only until a menu is added or the list is
    // cleared, so it is used at once and not kept.
    RegisteredMenu* menu = FindMenu(menuResID);
    if (menu == nullptr) return APIERR_BADID;
    if (handler == nullptr) return APIERR_BADPARS;
    menu->handler = handler;
    return NoError;
}

GSErrCode AddOnInterface::RegisterModelessWindow(Int32 referenceID, APIPaletteControlCallBackProc* handler,
                                                 GSFlags controlFlags, const API_Guid& guid) {
    Note("RegisterModelessWindow " + std::to_string(referenceID) + " " + std::to_string(controlFlags));
    if (phase != AddOnPhase::Running) return APIERR_REFUSEDCMD;
    if (handler == nullptr) return APIERR_BADPARS;
    // One reference ID stands for one window, since messages and unregistering go by that number
    // alone. After UnregisterModelessWindow the number can be used again.
    if (Window(referenceID) != nullptr) return APIERR_WINDEXIST;
    windows.push_back({referenceID, handler, controlFlags, guid});
    return NoError;
}

GSErrCode AddOnInterface::UnregisterModelessWindow(Int32 referenceID) {
    Note("UnregisterModelessWindow " + std::to_string(referenceID));
    // Unlike registering, this asks for no particular phase; an unknown number, or a second call
    // for the same window, gives APIERR_WINDNOTEXIST.
    auto found = std::find_if(windows.begin(), windows.end(),
                              [&](const RegisteredWindow& w) { return w.referenceID == referenceID; });
    if (found == windows.end()) return APIERR_WINDNOTEXIST;
    windows.erase(found);
    return NoError;
}

GSErrCode AddOnInterface::CatchProjectEvents(GSFlags mask, APIProjectEventHandlerProc* handler) {
    Note("CatchProjectEvents " + std::to_string(mask) + (handler != nullptr ? " on" : " off"));
    if (phase != AddOnPhase::Running) return APIERR_REFUSEDCMD;
    // Each accepted call replaces the previous catch as a whole, masks are not merged. A null
    // handler ends the catch and clears the mask, so the two fields agree.
    eventMask = handler != nullptr ? mask : 0;
    eventHandler = handler;
    return NoError;
}

GSErrCode AddOnInterface::InstallElementObserver(APIElementEventHandlerProc* handler) {
    Note(std::string("InstallElementObserver ") + (handler != nullptr ? "on" : "off"));
    if (phase != AddOnPhase::Running) return APIERR_REFUSEDCMD;
    elementHandler = handler;
    return NoError;
}

void AddOnInterface::ForgetAddOn() {
    for (const RegisteredWindow& window : windows)
        Note("Left registered window " + std::to_string(window.referenceID));
    if (eventHandler != nullptr) Note("Left catching project events " + std::to_string(eventMask));
    if (elementHandler != nullptr) Note("Left observing elements");
    menus.clear();
    windows.clear();
    eventMask = 0;
    eventHandler = nullptr;
    elementHandler = nullptr;
    phase = AddOnPhase::NotLoaded;
}

// The result points into the windows vector, so registering or unregistering a window can
// invalidate it.
const RegisteredWindow* AddOnInterface::Window(Int32 referenceID) const {
    for (const RegisteredWindow& window : windows)
        if (window.referenceID == referenceID) return &window;
    return nullptr;
}

RegisteredMenu* AddOnInterface::FindMenu(short menuResID) {
    for (RegisteredMenu& menu : menus)
        if (menu.menuResID == menuResID) return &menu;
    return nullptr;
}

GSErrCode AddOnInterface::RunMenuCommand(const std::string& commandText) {
    for (const RegisteredMenu& menu : menus) {
        if (CommandTextWithoutControlCode(Narrow(menu.command)) != commandText) continue;
        if (menu.handler == nullptr)
            throw std::invalid_argument("the menu command " + commandText + " has no handler");
        API_MenuParams params{};
        params.menuItemRef.menuResID = menu.menuResID;
        // Item numbers count from 1, and a registered menu holds a single command, so the item is
        // always the first.
        params.menuItemRef.itemIndex = 1;
        return menu.handler(&params);
    }
    throw std::invalid_argument("no menu command " + commandText);
}

GSErrCode AddOnInterface::SendWindowMessage(Int32 referenceID, Int32 message, bool* answer) {
    const RegisteredWindow* window = Window(referenceID);
    if (window == nullptr)
        throw std::invalid_argument("no modeless window " + std::to_string(referenceID) + " is registered");
    // The handler may unregister the window: call through a copy.
    APIPaletteControlCallBackProc* handler = window->handler;
    return handler(referenceID, message, answer);
}

void AddOnInterface::SendToEveryWindow(Int32 message) {
    // A handler may unregister windows: send to those registered when the message went out.
    const std::vector<RegisteredWindow> registered = windows;
    for (const RegisteredWindow& window : registered) {
        bool answer = false;
        window.handler(window.referenceID, message, &answer);
    }
}

bool AddOnInterface::SendProjectEvent(API_ProjectEventID event, GSErrCode* result) {
    // Events are tested as bits: a mask of 5 lets events 1 and 4 through but not 2. When nothing
    // is delivered, *result is left untouched.
    if (eventHandler == nullptr || (eventMask & event) == 0) return false;
    const GSErrCode code = eventHandler(static_cast<Int32>(event));
    if (result != nullptr) *result = code;
    return true;
}

void AddOnInterface::SendElementEvent(API_ElementDBEventID event, const API_Elem_Head& head) {
    if (elementHandler == nullptr) return;
    const API_NotifyElementType notification{event, head};
    elementHandler(&notification);
}

}  // namespace host::sim
