#include "host/sim/FaultInjection.hpp"

#include <cerrno>
#include <utility>

#include "host/sim/Host.hpp"

namespace host::sim {

namespace {

template <typename F>
inline constexpr bool isOperation = false;
template <typename... Args>
inline constexpr bool isOperation<GSErrCode (*)(Args...)> = true;

// The wrapper of the operation in slot I, forwarding to what the table held before.
template <std::size_t I, typename F>
struct Forward;
template <std::size_t I, typename... Args>
struct Forward<I, GSErrCode (*)(Args...)> {
    static inline GSErrCode (*original)(Args...) = nullptr;

    static GSErrCode Call(Args... args) {
        FaultInjection& faults = Host::Current().Faults();
        if (GSErrCode code = faults.BeforeCall(I); code != NoError) return code;
        try {
            return original(std::forward<Args>(args)...);
        } catch (...) {
            faults.NoteEscaped();
            throw;
        }
    }
};

}  // namespace

void FaultInjection::Reset() { *this = FaultInjection(); }

void FaultInjection::FailCall(std::size_t n, GSErrCode code) {
    failingCall = calls + n;
    failingCode = code;
}

int FaultInjection::BeforeFileWrite() {
    ++fileWrites;
    return fileWrites == failingWrite ? ENOSPC : 0;
}

GSErrCode FaultInjection::BeforeCall(std::size_t slot) {
    ++calls;
    const std::size_t ofOperation = ++callsPerOperation[slot];
    GSErrCode code = calls == failingCall ? failingCode : NoError;
    if (auto plan = perOperation.find(slot); plan != perOperation.end() && plan->second.call == ofOperation)
        code = plan->second.code;
    if (code != NoError) injected.push_back({calls, slot, code});
    return code;
}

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
