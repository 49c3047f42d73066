#pragma once
// The host's function table: every host operation the add-on calls, as the host
// hands it over when it loads the add-on. Each returns a host error code, 0 for
// success; a host that lacks an operation returns APIERR_NOTSUPPORTED.

#include <cstdint>
#include <functional>

#include "host/api/APIElement.hpp"
#include "host/api/APIdefs.hpp"
#include "host/api/IO.hpp"

struct API_FunctionTable {
    // Attributes
    GSErrCode (*GetAttributeCount)(API_AttrTypeID type, API_AttributeIndex* count);
    GSErrCode (*GetAttribute)(API_Attribute* attribute);
    GSErrCode (*SearchAttribute)(API_Attr_Head* head);
    GSErrCode (*GetAttributeDefs)(API_AttrTypeID type, API_AttributeIndex index, API_AttributeDefExt* defs);
    GSErrCode (*CreateAttribute)(API_Attribute* attribute, API_AttributeDefExt* defs);
    GSErrCode (*ModifyAttribute)(API_Attribute* attribute, API_AttributeDefExt* defs);
    GSErrCode (*DeleteAttributes)(API_AttrTypeID type, const GS::Array<API_AttributeIndex>& indices);
    GSErrCode (*DisposeAttributeDefs)(API_AttributeDefExt* defs);

    // Elements and memos
    GSErrCode (*GetElement)(API_Element* element);
    GSErrCode (*GetElementDefaults)(API_Element* element, API_ElementMemo* memo);
    GSErrCode (*GetElementMemo)(const API_Guid& guid, API_ElementMemo* memo, std::uint64_t partMask);
    GSErrCode (*CreateElement)(API_Element* element, API_ElementMemo* memo);
    GSErrCode (*ChangeElement)(API_Element* element, const API_Element* changeMask, API_ElementMemo* memo,
                               std::uint64_t partMask);
    GSErrCode (*DisposeElementMemo)(API_ElementMemo* memo);

    // 3D model
    GSErrCode (*GetElement3DInfo)(const API_Elem_Head& head, API_ElemInfo3D* info);
    GSErrCode (*GetComponent3D)(API_Component3D* component);

    // Library parts
    GSErrCode (*SearchLibPart)(API_LibPart* libPart);
    GSErrCode (*GetLibPartParams)(Int32 libPartIndex, API_AddParType*** params);
    GSErrCode (*DisposeAddParHandle)(API_AddParType*** params);

    // Commands
    GSErrCode (*CallUndoableCommand)(const GS::UniString& stepName,
                                     const std::function<GSErrCode()>& command);
    GSErrCode (*DatabaseCommand)(API_DatabaseCommandID code, void* par1, void* par2);
    GSErrCode (*EnvironmentCommand)(API_EnvironmentID code, void* par1, void* par2);
    GSErrCode (*ElementToolCommand)(const GS::Array<API_Guid>& elements, API_ToolCmdID code);
    GSErrCode (*InterfaceCommand)(API_InterfaceCommandID code, void* par1, void* par2);

    // Registration
    GSErrCode (*RegisterMenu)(short menuResID, short promptResID, API_MenuCodeID position, GSFlags flags);
    GSErrCode (*InstallMenuHandler)(short menuResID, APIMenuCommandProc* handler);
    GSErrCode (*RegisterModelessWindow)(Int32 referenceID, APIPaletteControlCallBackProc* handler,
                                        GSFlags controlFlags, const API_Guid& paletteGuid);
    GSErrCode (*UnregisterModelessWindow)(Int32 referenceID);
    GSErrCode (*CatchProjectEvents)(GSFlags eventMask, APIProjectEventHandlerProc* handler);
    // The add-on's one element observer (nullptr stops it): told of every element the
    // host creates, changes or deletes, the add-on's own edits and undo and redo included.
    GSErrCode (*InstallElementObserver)(APIElementEventHandlerProc* handler);

    // The operating system's special folders, which the platform gives the add-on
    GSErrCode (*GetSpecialFolder)(API_SpecialFolderID folder, IO::Location* location);
    // Hands an address (a web page, a document) to the system's default handler for
    // it with the verb ("open"), shown in the handler's default manner; the add-on
    // never starts a program itself.
    GSErrCode (*ShellOpen)(const GS::UniString& verb, const GS::UniString& address);

    // The add-on's own file, its resources and the session report
    GSErrCode (*GetOwnLocation)(IO::Location* location);
    GSErrCode (*GetResourceModule)(GSResModule* module);
    GSErrCode (*GetResourceString)(GSResModule module, short listID, short index, GS::UniString* result);
    GSErrCode (*WriteReport)(const GS::UniString& text, bool withAlert);

    // Element lists: every element of a type on the floor plan, in the order placed
    // (API_ZombieElemID: of every type; curtain-wall panels and frames are no elements
    // of their own here: they come in their wall's memo); the elements of a type that stand in an
    // element (the windows or doors in a wall, by their owner), in the order placed.
    GSErrCode (*GetElemList)(API_ElemTypeID type, GS::Array<API_Guid>* elements);
    GSErrCode (*GetConnectedElements)(const API_Guid& owner, API_ElemTypeID type,
                                      GS::Array<API_Guid>* connected);
};
