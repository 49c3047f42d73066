// The database and undo scope around a change of an element: the memo it reads, the
// database and group suspension it switches and puts back, and its failures with
// the host in each state.

#include "tessel/ac/interop/PlanDatabaseScope.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tessel/TesselException.hpp"
#include "tests/src/Painting/HostFault.hpp"
#include "tests/src/Painting/PaintingFixture.hpp"

namespace {

using tessel::ac::interop::MemoMaskForElementType;
using tessel::ac::interop::PlanDatabaseScope;
using tessel::ac::interop::RunUndoableStep;
using testing_support::HostFault;

// Checks the memo mask chosen per element type, then runs the scope against a simulated host in
// various states. Creating a scope zeroes and optionally reads the memo, moves to the floor plan
// and suspends groups; ending it puts back the database first and the suspension second, then
// leaves the memo released. The tests watch this through the host's call log and, by failing the
// first or second call of an operation, through exceptions and the session report. Creation
// failures are thrown, while failures during putting back are reported. In the mask table, types
// 0, 19, 45 and 70 share the fallback mask.
TEST(MemoMaskForElementType, EveryListedTypeAndTheRest) {
    const std::pair<std::int32_t, std::uint64_t> cases[] = {
        {1, 0x1003},
        {2, 0x1002},
        {3, 0x1002},
        {4, 0x6},
        {5, 0x6},
        {6, 0x6},
        {7, 0x6},
        {8, 0x100000009},
        {9, 0x380000009},
        {10, 0x31},
        {15, 0x84},
        {16, 0x184},
        {17, 0x7},
        {18, 0x1},
        {20, 0x1},
        {25, 0x1},
        {32, 0x1},
        {35, 0x1},
        {46, 0x1},
        {30, 0x801},
        {37, 0x3FF00001},
        {38, 0x1F00000},
        {44, 0x4},
        {0, 0x3FFFFFFFBFFFFFFF},
        {45, 0x3FFFFFFFBFFFFFFF},
        {70, 0x3FFFFFFFBFFFFFFF},
        {19, 0x3FFFFFFFBFFFFFFF},
    };
    for (const auto& [type, mask] : cases) EXPECT_EQ(MemoMaskForElementType(type), mask) << "type " << type;
}

// Gives each test a placed window and a memo that outlives the scopes filling it, so the memo can
// still be inspected after a scope has ended.
class PlanDatabaseScopeTest : public testing_support::PaintingFixture {
protected:
    PlanDatabaseScopeTest() {
        host::sim::StoredElement e = testing_support::NewElement(API_WindowID);
        API_AddParType parameter;
        ZeroRecord(parameter);
        parameter.typeID = APIParT_Material;
        parameter.value = 1;
        e.params = {parameter};
        window = host.AddElement(e);
        // Recording starts after the window is placed, so the setup does not show up in the log.
        host.RecordCalls(true);
    }
    // The database and suspension switches the add-on made.
    std::vector<std::string> Switches() const {
        std::vector<std::string> calls;
        // The database call is matched by prefix because its entry ends with the target's number,
        // as in CDAT 1. The suspension call is a bare toggle, so its entry does not tell on from
        // off.
        for (const std::string& call : host.CallLog())
            if (call.rfind("DatabaseCommand CDAT", 0) == 0 || call == "ElementToolCommand SUSP")
                calls.push_back(call);
        return calls;
    }
    std::string CreationFailure(bool readMemo = true) {
        try {
            // The scope lives just for the try block, so if creation succeeds it has already ended
            // when the fallback text is returned.
            PlanDatabaseScope scope(memo, window, readMemo, MemoMaskForElementType(API_WindowID));
        } catch (const tessel::TesselException& e) {
            return e.what();
        }
        return "no exception";
    }
    // Call this after the scope has ended or failed to start; while a scope is open, its own
    // switches would make the checks fail.
    void ExpectHostAsBefore(API_DatabaseTypeID database, bool suspended) {
        EXPECT_EQ(host.CurrentDatabase().typeID, database);
        EXPECT_EQ(host.GroupsSuspended(), suspended);
        EXPECT_EQ(host.OpenMemoParts(), 0u) << "the memo is released";
        EXPECT_EQ(memo.params, nullptr);
    }

    API_Guid window;
    API_ElementMemo memo;
};

TEST_F(PlanDatabaseScopeTest, SwitchesOnlyWhatNeedsSwitchingAndPutsItBack) {
    struct Case {
        API_DatabaseTypeID database;
        bool suspended;
        std::vector<std::string> switches;
    };
    // The last case needs both switches: from the layout, CDAT 1 goes to the floor plan and SUSP
    // suspends, then CDAT 5 returns and SUSP frees the groups. With the floor plan current and
    // groups already suspended, no call is expected at all.
    const Case cases[] = {
        {APIWind_FloorPlanID, false, {"ElementToolCommand SUSP", "ElementToolCommand SUSP"}},
        {APIWind_FloorPlanID, true, {}},
        {APIWind_SectionID, true, {"DatabaseCommand CDAT 1", "DatabaseCommand CDAT 2"}},
        {APIWind_LayoutID,
         false,
         {"DatabaseCommand CDAT 1", "ElementToolCommand SUSP", "DatabaseCommand CDAT 5",
          "ElementToolCommand SUSP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.database) + (c.suspended ? " suspended" : " free"));
        host.SetCurrentDatabase(c.database, 3);
        host.SetGroupsSuspended(c.suspended);
        // Without this the calls of the previous case would be counted in this one.
        host.ClearCallLog();
        {
            PlanDatabaseScope scope(memo, window, true, MemoMaskForElementType(API_WindowID));
            EXPECT_EQ(host.CurrentDatabase().typeID, APIWind_FloorPlanID);
            EXPECT_TRUE(host.GroupsSuspended());
            ASSERT_NE(memo.params, nullptr);
            // The single parameter is the one the fixture gave the window.
            EXPECT_EQ(BMGetHandleCount(memo.params), 1u);
        }
        EXPECT_EQ(Switches(), c.switches);
        EXPECT_EQ(host.CurrentDatabase().typeID, c.database);
        // The index has to come back along with the type: 3 for section and layout, while the
        // floor plan is expected at 0.
        EXPECT_EQ(host.CurrentDatabase().index, c.database == APIWind_FloorPlanID ? 0 : 3);
        ExpectHostAsBefore(c.database, c.suspended);
        EXPECT_TRUE(host.SessionReport().empty());
    }
}

TEST_F(PlanDatabaseScopeTest, TheMemoIsZeroedAndReadOnlyWhenAsked) {
    std::memset(&memo, 0xAB, sizeof memo);  // what the caller's record held before
    {
        PlanDatabaseScope scope(memo, window, false, MemoMaskForElementType(API_WindowID));
        // Null here proves the zeroing, as the pointers would otherwise still hold the 0xAB bytes.
        EXPECT_EQ(memo.params, nullptr);
        EXPECT_EQ(memo.morphBody, nullptr);
        EXPECT_EQ(host.OpenMemoParts(), 0u);
    }
    // A mask without the parameters reads none.
    PlanDatabaseScope scope(memo, window, true, 0x1);
    // The window does have a parameter, so null comes from the mask and not from an empty element.
    EXPECT_EQ(memo.params, nullptr);
}

TEST_F(PlanDatabaseScopeTest, AStateChangedInsideIsToggledBackOnlyWhenItDiffers) {
    struct Case {
        bool before, setInside;
        int togglesAtEnd;
    };
    // Suspension is on inside the scope; the step may turn it off.
    const Case cases[] = {{false, true, 1}, {false, false, 0}, {true, false, 1}, {true, true, 0}};
    // The end compares the current state with the one before the scope. For false then false, the
    // step has already freed the groups, and a blind toggle would suspend them again.
    for (const Case& c : cases) {
        host.SetGroupsSuspended(c.before);
        {
            PlanDatabaseScope scope(memo, window, false, 0);
            // Drops the toggle made on entry, leaving just the calls made at the end.
            host.ClearCallLog();
            host.SetGroupsSuspended(c.setInside);
        }
        // Database switches would be counted too, so the expected 0 or 1 also rules those out.
        EXPECT_EQ(Switches().size(), static_cast<std::size_t>(c.togglesAtEnd))
            << c.before << " then " << c.setInside;
        EXPECT_EQ(host.GroupsSuspended(), c.before);
    }
}

TEST_F(PlanDatabaseScopeTest, AFailedCreationLeavesTheHostAsItWas) {
    struct Case {
        const char* operation;
        const char* text;
    };
    const Case cases[] = {
        {"GetElementMemo", "Cannot obtain memo: APIERR_BADID"},
        {"GDAT", "Cannot query current database type: APIERR_BADID"},
        {"CDAT", "Cannot change the current database: APIERR_BADID"},
        {"ISSG", "Cannot query the current group suspension settings: APIERR_BADID"},
        {"SUSP", "Cannot change the group suspension settings: APIERR_BADID"},
    };
    // Starting in a section with groups free makes creation go through each listed operation; from
    // a suspended floor plan, CDAT and SUSP would not be called. A constructor that throws gets no
    // destructor call, so creation itself has to undo the steps already done, such as returning to
    // the section when ISSG fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        host.SetCurrentDatabase(APIWind_SectionID, 1);
        host.SetGroupsSuspended(false);
        {
            HostFault fault(host, c.operation, 1, APIERR_BADID);
            EXPECT_EQ(CreationFailure(), c.text);
        }
        ExpectHostAsBefore(APIWind_SectionID, false);
        // Putting back succeeds here, so the failure travels in the exception alone.
        EXPECT_TRUE(host.SessionReport().empty());
    }
}

TEST_F(PlanDatabaseScopeTest, FailuresWhileEndingGoToTheSessionReport) {
    struct Case {
        const char* operation;
        const char* text;
    };
    const Case cases[] = {
        {"CDAT", "Cannot change the current database: APIERR_BADDATABASE"},
        {"ISSG", "Cannot query the current group suspension settings: APIERR_BADDATABASE"},
        {"SUSP", "Cannot change back the group suspension settings: APIERR_BADDATABASE"},
    };
    for (const Case& c : cases) {
        // A destructor that throws during unwinding ends the program, so failures at the end must
        // go to the report in both runs.
        for (bool unwinding : {false, true}) {
            SCOPED_TRACE(std::string(c.operation) + (unwinding ? " while unwinding" : ""));
            host.ClearSessionReport();
            host.SetCurrentDatabase(APIWind_DetailID, 1);
            host.SetGroupsSuspended(false);
            HostFault fault(host, c.operation, 2, APIERR_BADDATABASE);  // the creation's call succeeds
            try {
                PlanDatabaseScope scope(memo, window, true, MemoMaskForElementType(API_WindowID));
                if (unwinding) throw std::runtime_error("the step failed");
            } catch (const std::runtime_error& e) {
                // Only the step's own throw may lead here; in the run without it, nothing may
                // leave the scope.
                EXPECT_TRUE(unwinding);
                EXPECT_STREQ(e.what(), "the step failed") << "the failure on its way out is kept";
            }
            // The assertion also guards the access to the first entry below.
            ASSERT_EQ(host.SessionReport().size(), 1u);
            EXPECT_EQ(host.SessionReport()[0].text.ToCStr(CC_UTF8), c.text);
            EXPECT_TRUE(host.SessionReport()[0].alert);
            EXPECT_EQ(host.OpenMemoParts(), 0u) << "the memo is released all the same";
        }
    }
}

TEST_F(PlanDatabaseScopeTest, AFailureWhilePuttingBackAfterAFailedCreationIsReportedBesideIt) {
    host.SetCurrentDatabase(APIWind_SectionID, 1);
    {
        // The first CDAT goes to the floor plan, ISSG then fails, and the second CDAT, meant to
        // return to the section, fails as well. The first failure is thrown and the second goes to
        // the report.
        HostFault fault(host, {{"ISSG", 1, APIERR_BADID}, {"CDAT", 2, APIERR_GENERAL}});
        EXPECT_EQ(CreationFailure(), "Cannot query the current group suspension settings: APIERR_BADID");
    }
    ASSERT_EQ(host.SessionReport().size(), 1u);
    EXPECT_EQ(host.SessionReport()[0].text.ToCStr(CC_UTF8),
              "Cannot change the current database: APIERR_GENERAL");
    EXPECT_TRUE(host.SessionReport()[0].alert);
    // The memo is checked by itself, since the failed switch back rules out expecting the section
    // again.
    EXPECT_EQ(host.OpenMemoParts(), 0u);
}

TEST_F(PlanDatabaseScopeTest, UndoableStepsAreNamedAndRefusedChangesOutsideThem) {
    API_Element element;
    ZeroRecord(element);
    element.header.guid = window;
    ASSERT_EQ(ACAPI_GetElement(&element), NoError);
    API_Element mask;
    ZeroRecord(mask);
    EXPECT_EQ(ACAPI_ChangeElement(&element, &mask, nullptr, 1), APIERR_REFUSEDCMD);
    // Starts as an error so that NoError below can come only from the change made inside the step.
    GSErrCode inside = APIERR_GENERAL;
    RunUndoableStep("RePaint surface",
                    [&] { return inside = ACAPI_ChangeElement(&element, &mask, nullptr, 1); });
    EXPECT_EQ(inside, NoError);
    // One entry means that the refused change left nothing in the undo history.
    EXPECT_EQ(host.UndoHistory(), std::vector<std::string>{"RePaint surface"});
}

}  // namespace
