/*
 * Counts the calls made through a wrapped function table and makes chosen ones fail. Wrap replaces
 * each operation with a forwarding function and remembers the one it held. On a call, that
 * function asks BeforeCall, returns the planned code if there is one, and otherwise runs the
 * remembered operation. Plans are held as absolute call numbers, compared with running counters in
 * the current host's FaultInjection object, while the remembered operations are static. File
 * writes have a counter of their own.
 */
#include "host/sim/FaultInjection.hpp"

#include <cerrno>
#include <utility>

#include "host/sim/Host.hpp"

namespace host::sim {

namespace {

// Only plain function pointers that return GSErrCode count as operations, because a wrapper must
// be able to return an error code in place of the call. Other fields of the table are left as they
// are.
template <typename F>
inline constexpr bool isOperation = false;
template <typename... Args>
inline constexpr bool isOperation<GSErrCode (*)(Args...)> = true;

// The wrapper of the operation in slot I, forwarding to what the table held before.
template <std::size_t I, typename F>
struct Forward;
template <std::size_t I, typename... Args>
struct Forward<I, GSErrCode (*)(Args...)> {
    // There is one such pointer for each slot and signature, shared by the whole program, so
    // wrapping a second table replaces what the first one forwards to.
    static inline GSErrCode (*original)(Args...) = nullptr;

    // The table holds bare function pointers, which carry no state, so the slot has to be a
    // template argument and the host is looked up on each call.
    static GSErrCode Call(Args... args) {
        FaultInjection& faults = Host::Current().Faults();
        if (GSErrCode code = faults.BeforeCall(I); code != NoError) return code;
        try {
            return original(std::forward<Args>(args)...);
        } catch (...) {
            // The exception is only counted and then passed on unchanged to the caller.
            faults.NoteEscaped();
            throw;
        }
    }
};

}  // namespace

std::string FaultInjection::OperationName(std::size_t slot) {
    // Built on the first call and searched in order; a slot missing from the list falls through to
    // the numbered form.
    static const std::pair<std::size_t, const char*> names[] = {
        {SlotOf(&API_FunctionTable::GetAttributeCount), "GetAttributeCount"},
        {SlotOf(&API_FunctionTable::GetAttribute), "GetAttribute"},
        {SlotOf(&API_FunctionTable::SearchAttribute), "SearchAttribute"},
        {SlotOf(&API_FunctionTable::GetAttributeDefs), "GetAttributeDefs"},
        {SlotOf(&API_FunctionTable::CreateAttribute), "CreateAttribute"},
        {SlotOf(&API_FunctionTable::ModifyAttribute), "ModifyAttribute"},
        {SlotOf(&API_FunctionTable::DeleteAttributes), "DeleteAttributes"},
        {SlotOf(&API_FunctionTable::DisposeAttributeDefs), "DisposeAttributeDefs"},
        {SlotOf(&API_FunctionTable::GetElement), "GetElement"},
        {SlotOf(&API_FunctionTable::GetElementDefaults), "GetElementDefaults"},
        {SlotOf(&API_FunctionTable::GetElementMemo), "GetElementMemo"},
        {SlotOf(&API_FunctionTable::CreateElement), "CreateElement"},
        {SlotOf(&API_FunctionTable::ChangeElement), "ChangeElement"},
        {SlotOf(&API_FunctionTable::DisposeElementMemo), "DisposeElementMemo"},
        {SlotOf(&API_FunctionTable::GetElemList), "GetElemList"},
        {SlotOf(&API_FunctionTable::GetElement3DInfo), "GetElement3DInfo"},
        {SlotOf(&API_FunctionTable::GetComponent3D), "GetComponent3D"},
        {SlotOf(&API_FunctionTable::SearchLibPart), "SearchLibPart"},
        {SlotOf(&API_FunctionTable::GetLibPartParams), "GetLibPartParams"},
        {SlotOf(&API_FunctionTable::DisposeAddParHandle), "DisposeAddParHandle"},
        {SlotOf(&API_FunctionTable::CallUndoableCommand), "CallUndoableCommand"},
        {SlotOf(&API_FunctionTable::DatabaseCommand), "DatabaseCommand"},
        {SlotOf(&API_FunctionTable::EnvironmentCommand), "EnvironmentCommand"},
        {SlotOf(&API_FunctionTable::ElementToolCommand), "ElementToolCommand"},
        {SlotOf(&API_FunctionTable::InterfaceCommand), "InterfaceCommand"},
        {SlotOf(&API_FunctionTable::RegisterMenu), "RegisterMenu"},
        {SlotOf(&API_FunctionTable::InstallMenuHandler), "InstallMenuHandler"},
        {SlotOf(&API_FunctionTable::RegisterModelessWindow), "RegisterModelessWindow"},
        {SlotOf(&API_FunctionTable::UnregisterModelessWindow), "UnregisterModelessWindow"},
        {SlotOf(&API_FunctionTable::CatchProjectEvents), "CatchProjectEvents"},
        {SlotOf(&API_FunctionTable::InstallElementObserver), "InstallElementObserver"},
        {SlotOf(&API_FunctionTable::GetSpecialFolder), "GetSpecialFolder"},
        {SlotOf(&API_FunctionTable::ShellOpen), "ShellOpen"},
        {SlotOf(&API_FunctionTable::GetOwnLocation), "GetOwnLocation"},
        {SlotOf(&API_FunctionTable::GetResourceModule), "GetResourceModule"},
        {SlotOf(&API_FunctionTable::GetResourceString), "GetResourceString"},
        {SlotOf(&API_FunctionTable::WriteReport), "WriteReport"},
        {SlotOf(&API_FunctionTable::GetConnectedElements), "GetConnectedElements"},
    };
    for (const auto& [s, name] : names)
        if (s == slot) return name;
    return "operation " + std::to_string(slot);
}

// The wrappers stay in place, since the operations they forward to are not kept in this object.
void FaultInjection::Reset() { *this = FaultInjection(); }

void FaultInjection::FailCall(std::size_t n, GSErrCode code) {
    // After 4 calls, n = 2 gives 6, the second call from here. Calls are counted from 1 before the
    // comparison, so n = 0 never matches. A new plan replaces the earlier one.
    failingCall = calls + n;
    failingCode = code;
}

int FaultInjection::BeforeFileWrite() {
    ++fileWrites;
    // The count is raised first, so the first write is number 1 and a failingWrite of 0 fails
    // none.
    return fileWrites == failingWrite ? ENOSPC : 0;
}

GSErrCode FaultInjection::BeforeCall(std::size_t slot) {
    ++calls;
    // Both counters go up before any plan is looked at, and also for calls that are made to fail,
    // so later plans keep their numbering.
    const std::size_t ofOperation = ++callsPerOperation[slot];
    GSErrCode code = calls == failingCall ? failingCode : NoError;
    // A plan for this operation is looked at last and wins when both plans fall on the same call.
    // It stays in the map but matches once, as the count only grows until Reset.
    if (auto plan = perOperation.find(slot); plan != perOperation.end() && plan->second.call == ofOperation)
        code = plan->second.code;
    if (code != NoError) injected.push_back({calls, slot, code, ofOperation});
    return code;
}

// Wrap a table's operations once: a second pass would store the wrapper as its own original, and
// the call would then never end. Null fields stay null, so a caller can still see that an
// operation is absent.
void FaultInjection::Wrap(API_FunctionTable& table) {
    detail::ForEachField(table, [](auto index, auto& field) {
        using F = std::decay_t<decltype(field)>;
        if constexpr (isOperation<F>) {
            if (field != nullptr) {
                Forward<decltype(index)::value, F>::original = field;
                field = &Forward<decltype(index)::value, F>::Call;
            }
        }
    });
}

}  // namespace host::sim
