/*
 * Keeps the one table pointer that both setters write and each wrapped call reads afresh.
 */
#include "host/api/ACAPinc.hpp"

namespace {
// Borrowed, not copied: the table must outlive its use here.
const API_FunctionTable* functionTable = nullptr;
}

void ACAPI_SetFunctionTable(const API_FunctionTable* table) { functionTable = table; }

const API_FunctionTable* ACAPI_GetFunctionTable() { return functionTable; }

extern "C" Int32 ACAPI_SetUpModule(const API_FunctionTable* table) {
    ACAPI_SetFunctionTable(table);
    return API_HostVersion;
}
