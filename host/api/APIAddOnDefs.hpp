#pragma once
// What the host and an add-on exchange to load it and to route commands, window
// messages and project events to it: the records, the codes and the signatures of
// the entry points the add-on file exports (with C linkage, under these names).

#include "host/api/APIElement.hpp"
#include "host/api/APIdefs.hpp"

// The host version the add-on's interface belongs to; the set-up function answers it.
constexpr Int32 API_HostVersion = 26000;

// Kinds of add-on that CheckEnvironment answers; Unknown keeps the add-on from loading.
enum API_AddonType : Int32 {
    APIAddon_Unknown = 0,
    APIAddon_Normal = 2,
};

// What the host tells the add-on of itself, and the name and description the add-on
// gives back for the host's add-on list.
struct API_ServerInfo {
    Int32 mainVersion = 0;
};

struct API_AddOnInfo {
    GS::UniString name;
    GS::UniString description;
};

struct API_EnvirParams {
    API_ServerInfo serverInfo;
    API_AddOnInfo addOnInfo;
};

// The menu item a command came from: the menu's resource id and the item's index in
// it, from 1.
struct API_MenuItemRef {
    short menuResID;
    Int32 itemIndex;
};

struct API_MenuParams {
    API_MenuItemRef menuItemRef;
};

// Messages the host sends to the handler of a registered modeless window.
enum API_PaletteMessageID : Int32 {
    APIPalMsg_Close = 1,        // the window is to close
    APIPalMsg_Hide = 2,         // hide it for a while
    APIPalMsg_Show = 3,         // show it again
    APIPalMsg_InputBegins = 4,  // the host starts waiting for user input
    APIPalMsg_InputEnds = 5,    // the host has stopped waiting
    APIPalMsg_Open = 6,         // the user asked for the window
    APIPalMsg_IsVisible = 7,    // set the answer to whether the window is visible
};

// Project events; a mask of them selects what CatchProjectEvents delivers.
enum API_ProjectEventID : GSFlags {
    APINotify_New = 1,
    APINotify_NewAndReset = 2,
    APINotify_Open = 4,
    APINotify_Close = 32,
    APINotify_Quit = 64,
    APINotify_UndoRedo = 128,  // the host's undo or redo changed the project
};

// What an add-on's element observer is told, once for each element the host has
// created, changed or deleted: after the change is made (after the undoable step that
// made it, for the add-on's own edits), never while it is being made. An undo or redo
// tells each element it brought back (Created), put back as it was (Modified) or took
// away (Deleted).
enum API_ElementDBEventID : Int32 {
    APINotifyElement_New = 1,
    APINotifyElement_Change = 2,
    APINotifyElement_Delete = 3,
    APINotifyElement_Undo_Created = 4,
    APINotifyElement_Undo_Modified = 5,
    APINotifyElement_Undo_Deleted = 6,
    APINotifyElement_Redo_Created = 7,
    APINotifyElement_Redo_Modified = 8,
    APINotifyElement_Redo_Deleted = 9,
};

// An element event: which, and the element's header (of the element as it was, for one
// deleted).
struct API_NotifyElementType {
    API_ElementDBEventID notifID;
    API_Elem_Head elemHead;
};

// The add-on file's exports.
struct API_FunctionTable;
using API_SetUpModuleProc = Int32(const API_FunctionTable* table);
using API_CheckEnvironmentProc = API_AddonType(API_EnvirParams* envir);
using API_RegisterInterfaceProc = GSErrCode();
using API_InitializeProc = GSErrCode();
using API_FreeDataProc = GSErrCode();
