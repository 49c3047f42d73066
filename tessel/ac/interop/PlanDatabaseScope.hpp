#pragma once
// What a change of an element needs around it: the element's memo read before and
// released after, the floor plan as the current database, and group suspension on.
// The scope sets the three up when it is created and puts the database and the
// group suspension back when it ends.

#include <cstdint>
#include <functional>
#include <string>

#include "host/api/APICommandRecords.hpp"
#include "host/api/APIElement.hpp"

namespace tessel::ac::interop {

// Runs command as one undoable step of the host named by a UTF-8 text; every change
// of the project happens inside one. Returns what the host returns.
GSErrCode RunUndoableStep(const std::string& name, const std::function<GSErrCode()>& command);

// The memo parts read for a host element type.
std::uint64_t MemoMaskForElementType(std::int32_t elementType);

class PlanDatabaseScope {
public:
    // Zeroes memo and, when readMemo is set, reads the element's memo parts of the
    // mask into it; then makes the floor plan current and suspends groups. A failure
    // throws TesselException naming the host error, after releasing the memo and
    // switching the database back: the host is left as it was.
    PlanDatabaseScope(API_ElementMemo& memo, const API_Guid& guid, bool readMemo, std::uint64_t memoMask);
    // Releases the memo, switches back to the database that was current and toggles
    // group suspension back if it now differs from what it was; when the state cannot
    // be read, it takes back the toggle creation made, if any. A failure here is
    // written to the session report with an alert: it never ends the process and
    // never replaces an exception already on its way out.
    ~PlanDatabaseScope();
    PlanDatabaseScope(const PlanDatabaseScope&) = delete;
    PlanDatabaseScope& operator=(const PlanDatabaseScope&) = delete;

private:
    // Undoes what creation changed: the memo and the database (groups are the last
    // step, so a failed creation never toggled them).
    void ReleaseMemoAndDatabase();

    API_ElementMemo* memo;
    API_DatabaseInfo savedDatabase;
    bool groupsSuspended = false;
};

}  // namespace tessel::ac::interop
