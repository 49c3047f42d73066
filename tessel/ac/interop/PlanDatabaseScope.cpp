/*
 * Prepares the host for changing an element and puts it back afterwards. Creation reads the memo
 * if asked, makes the floor plan current and then suspends groups, remembering the earlier
 * database and group state. The destructor releases the memo, restores the database and finally
 * compares the group state with the remembered one. Failures during creation throw, while failures
 * during restoring are only reported. The undoable step and the memo masks are separate helpers
 * that the scope does not call itself.
 */
#include "tessel/ac/interop/PlanDatabaseScope.hpp"

#include "host/api/ACAPinc.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"

namespace tessel::ac::interop {

namespace {

constexpr API_DatabaseTypeID floorPlanDatabase = APIWind_FloorPlanID;

// A failure of the restoring steps: it goes to the session report with an alert.
void ReportFailure(const char* prefix, GSErrCode err) {
    ACAPI_WriteReport(GS::UniString(HostErrorText(prefix, err)), true);
}

// The command flips the current state rather than setting it, so callers query the state first. It
// is given an empty element list.
GSErrCode ToggleGroupSuspension() {
    const GS::Array<API_Guid> noElements;
    return ACAPI_ElementToolCommand(noElements, APITool_SuspendGroups);
}

}  // namespace

GSErrCode RunUndoableStep(const std::string& name, const std::function<GSErrCode()>& command) {
    return ACAPI_CallUndoableCommand(GS::UniString(ToUtf16(name)), command);
}

// Types with the same needs share a mask. Type 9, for example, gets the bits of type 8 plus bits
// 31 and 33. An unlisted type is no error: it gets the broad default, bits 0 to 61 without bit 30.
std::uint64_t MemoMaskForElementType(std::int32_t type) {
    switch (type) {
        case 1: return 0x1003;
        case 2:
        case 3: return 0x1002;
        case 4:
        case 5:
        case 6:
        case 7: return 0x6;
        case 8: return 0x100000009;
        case 9: return 0x380000009;
        case 10: return 0x31;
        case 15: return 0x84;
        case 16: return 0x184;
        case 17: return 0x7;
        case 18:
        case 20:
        case 25:
        case 32:
        case 35:
        case 46: return 0x1;
        case 30: return 0x801;
        case 37: return 0x3FF00001;
        case 38: return 0x1F00000;
        case 44: return 0x4;
        default: return 0x3FFFFFFFBFFFFFFF;
    }
}

PlanDatabaseScope::PlanDatabaseScope(API_ElementMemo& elementMemo, const API_Guid& guid, bool readMemo,
                                     std::uint64_t memoMask)
    : memo(&elementMemo) {
    // Zeroed even when nothing will be read, because the memo is disposed of at the end in either
    // case.
    ZeroRecord(*memo);
    ZeroRecord(savedDatabase);
    // Until the real database is known, the saved one poses as the floor plan, so a failure before
    // or during the switch makes ReleaseMemoAndDatabase skip switching back.
    savedDatabase.typeID = floorPlanDatabase;
    // A constructor that throws gets no destructor call, so each failure has to clean up here
    // before it throws.
    auto fail = [&](const char* prefix, GSErrCode err) {
        ReleaseMemoAndDatabase();
        throw TesselException(HostErrorText(prefix, err));
    };

    if (readMemo) {
        const GSErrCode err = ACAPI_GetElementMemo(guid, memo, memoMask);
        if (err != NoError) fail("Cannot obtain memo: ", err);
    }
    API_DatabaseInfo current;
    ZeroRecord(current);
    if (const GSErrCode err = ACAPI_DatabaseCommand(APIDb_GetCurrentDatabaseID, &current, nullptr);
        err != NoError)
        fail("Cannot query current database type: ", err);
    if (current.typeID != floorPlanDatabase) {
        API_DatabaseInfo floorPlan;
        ZeroRecord(floorPlan);
        floorPlan.typeID = floorPlanDatabase;
        if (const GSErrCode err = ACAPI_DatabaseCommand(APIDb_ChangeCurrentDatabaseID, &floorPlan, nullptr);
            err != NoError)
            fail("Cannot change the current database: ", err);
    }
    // From here on the scope switches back to the saved database.
    savedDatabase = current;

    if (const GSErrCode err = ACAPI_EnvironmentCommand(APIEnv_IsSuspendGroupOnID, &groupsSuspended, nullptr);
        err != NoError)
        fail("Cannot query the current group suspension settings: ", err);
    // Toggling groups that are already suspended would switch suspension off.
    if (!groupsSuspended) {
        if (const GSErrCode err = ToggleGroupSuspension(); err != NoError)
            fail("Cannot change the group suspension settings: ", err);
    }
}

void PlanDatabaseScope::ReleaseMemoAndDatabase() {
    ACAPI_DisposeElementMemo(memo);
    if (savedDatabase.typeID != floorPlanDatabase) {
        if (const GSErrCode err =
                ACAPI_DatabaseCommand(APIDb_ChangeCurrentDatabaseID, &savedDatabase, nullptr);
            err != NoError)
            ReportFailure("Cannot change the current database: ", err);
    }
}

PlanDatabaseScope::~PlanDatabaseScope() {
    ReleaseMemoAndDatabase();
    bool suspended = false;
    if (const GSErrCode err = ACAPI_EnvironmentCommand(APIEnv_IsSuspendGroupOnID, &suspended, nullptr);
        err != NoError) {
        ReportFailure("Cannot query the current group suspension settings: ", err);
        // Not knowing the state now, the scope still takes back its own toggle, as if
        // nothing else had changed it: left alone, groups would stay suspended for the
        // rest of the session.
        if (groupsSuspended) return;  // it toggled nothing
        suspended = true;
    }
    // If groups were not suspended before and are now, this toggles them off. If the code inside
    // the scope already restored them, the states match and nothing happens.
    if (suspended != groupsSuspended) {
        if (const GSErrCode err = ToggleGroupSuspension(); err != NoError)
            ReportFailure("Cannot change back the group suspension settings: ", err);
    }
}

}  // namespace tessel::ac::interop
