#pragma once
// The add-on's calls into the host. The host hands over its function table at
// load; every call goes through it. Before that, or for an operation the table
// leaves empty, a call returns APIERR_NOTINIT. Each image that holds add-on code
// keeps its own table: the host gives it to a loaded add-on file through the
// exported ACAPI_SetUpModule, and to add-on code linked into its own program
// through ACAPI_SetFunctionTable.

#include "host/api/APIAddOnDefs.hpp"
#include "host/api/APICommandRecords.hpp"
#include "host/api/APIComponent3D.hpp"
#include "host/api/APIElement.hpp"
#include "host/api/APIFunctionTable.hpp"
#include "host/api/BM.hpp"

void ACAPI_SetFunctionTable(const API_FunctionTable* table);
const API_FunctionTable* ACAPI_GetFunctionTable();

// The add-on file's set-up function, called by the host right after loading the
// file: stores the table (nullptr takes it away) and answers the host version the
// add-on was built for (API_HostVersion).
extern "C" Int32 ACAPI_SetUpModule(const API_FunctionTable* table);

namespace ACAPI::detail {

template <typename Fn, typename... Args>
GSErrCode Call(Fn API_FunctionTable::*operation, Args&&... args) {
    const API_FunctionTable* table = ACAPI_GetFunctionTable();
    if (table == nullptr || table->*operation == nullptr) return APIERR_NOTINIT;
    return (table->*operation)(std::forward<Args>(args)...);
}

}  // namespace ACAPI::detail

#define ACAPI_DEFINE_CALL(name)                                                            \
    template <typename... Args>                                                            \
    inline GSErrCode ACAPI_##name(Args&&... args) {                                        \
        return ACAPI::detail::Call(&API_FunctionTable::name, std::forward<Args>(args)...); \
    }

ACAPI_DEFINE_CALL(GetAttributeCount)
ACAPI_DEFINE_CALL(GetAttribute)
ACAPI_DEFINE_CALL(SearchAttribute)
ACAPI_DEFINE_CALL(GetAttributeDefs)
ACAPI_DEFINE_CALL(CreateAttribute)
ACAPI_DEFINE_CALL(ModifyAttribute)
ACAPI_DEFINE_CALL(DeleteAttributes)
ACAPI_DEFINE_CALL(DisposeAttributeDefs)
ACAPI_DEFINE_CALL(GetElement)
ACAPI_DEFINE_CALL(GetElementDefaults)
ACAPI_DEFINE_CALL(GetElementMemo)
ACAPI_DEFINE_CALL(CreateElement)
ACAPI_DEFINE_CALL(ChangeElement)
ACAPI_DEFINE_CALL(DisposeElementMemo)
ACAPI_DEFINE_CALL(GetElemList)
ACAPI_DEFINE_CALL(GetElement3DInfo)
ACAPI_DEFINE_CALL(GetComponent3D)
ACAPI_DEFINE_CALL(SearchLibPart)
ACAPI_DEFINE_CALL(GetLibPartParams)
ACAPI_DEFINE_CALL(DisposeAddParHandle)
ACAPI_DEFINE_CALL(CallUndoableCommand)
ACAPI_DEFINE_CALL(DatabaseCommand)
ACAPI_DEFINE_CALL(EnvironmentCommand)
ACAPI_DEFINE_CALL(ElementToolCommand)
ACAPI_DEFINE_CALL(InterfaceCommand)
ACAPI_DEFINE_CALL(RegisterMenu)
ACAPI_DEFINE_CALL(InstallMenuHandler)
ACAPI_DEFINE_CALL(RegisterModelessWindow)
ACAPI_DEFINE_CALL(UnregisterModelessWindow)
ACAPI_DEFINE_CALL(CatchProjectEvents)
ACAPI_DEFINE_CALL(InstallElementObserver)
ACAPI_DEFINE_CALL(GetSpecialFolder)
ACAPI_DEFINE_CALL(ShellOpen)
ACAPI_DEFINE_CALL(GetOwnLocation)
ACAPI_DEFINE_CALL(GetResourceModule)
ACAPI_DEFINE_CALL(GetResourceString)
ACAPI_DEFINE_CALL(WriteReport)
ACAPI_DEFINE_CALL(GetConnectedElements)

#undef ACAPI_DEFINE_CALL
