#pragma once
// Fault injection in the stand-in host: the Nth call of any host operation can be
// made to fail with a chosen error code, and the Nth file write of the add-on can
// fail as on a full disk. One forwarding wrapper is put in front of every operation
// of the function table, whatever the table holds, so operations added to it later
// are covered without a change here. The wrapper also notes every exception that
// leaves an add-on callback through a host operation: a real host would not survive
// one, so tests expect none.

#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "host/api/APIFunctionTable.hpp"
#include "host/sim/detail/ForEachField.hpp"

namespace host::sim {

class FaultInjection {
public:
    struct Fault {
        std::size_t call;  // of all calls, counted from 1
        std::size_t slot;  // of the operation in the function table
        GSErrCode code;
        std::size_t ofOperation;  // of the calls of that operation, counted from 1
    };

    // The position of an operation in the function table, as faults name it.
    template <typename Fn>
    static std::size_t SlotOf(Fn API_FunctionTable::*operation) {
        static API_FunctionTable table{};
        std::size_t slot = ~std::size_t{0};
        detail::ForEachField(table, [&](auto index, auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Fn>)
                if (&field == &(table.*operation)) slot = decltype(index)::value;
        });
        return slot;
    }

    // The name of the operation in a slot, for messages; "operation N" for one not named here.
    static std::string OperationName(std::size_t slot);

    // Counting starts again from 0; planned faults and what was noted are dropped.
    void Reset();
    // The nth call from now on, of any operation, fails with code without running.
    void FailCall(std::size_t n, GSErrCode code);
    // The nth call from now on of one operation fails with code without running.
    template <typename Fn>
    void FailCall(Fn API_FunctionTable::*operation, std::size_t n, GSErrCode code) {
        const std::size_t slot = SlotOf(operation);
        perOperation[slot] = {callsPerOperation[slot] + n, code};
    }
    // The nth file write from now on fails with ENOSPC, as on a full disk.
    void FailFileWrite(std::size_t n) { failingWrite = n; }

    std::size_t Calls() const { return calls; }
    std::size_t FileWrites() const { return fileWrites; }
    const std::vector<Fault>& Injected() const { return injected; }
    std::size_t ExceptionsThroughHost() const { return escaped; }

    // Asked before each file write of the add-on: 0, or the errno the write fails with.
    int BeforeFileWrite();

    // Puts the forwarding wrapper in front of every operation of table.
    void Wrap(API_FunctionTable& table);

    // Called by the wrapper: 0 to run the operation, else the code to return instead.
    GSErrCode BeforeCall(std::size_t slot);
    void NoteEscaped() { ++escaped; }

private:
    struct Plan {
        std::size_t call = 0;
        GSErrCode code = 0;
    };
    std::size_t calls = 0;
    std::size_t failingCall = 0;
    GSErrCode failingCode = 0;
    std::map<std::size_t, Plan> perOperation;
    std::map<std::size_t, std::size_t> callsPerOperation;
    std::size_t fileWrites = 0;
    std::size_t failingWrite = 0;
    std::vector<Fault> injected;
    std::size_t escaped = 0;
};

}  // namespace host::sim
