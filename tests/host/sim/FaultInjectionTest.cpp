// The stand-in host's fault injection: failing calls of any operation of the
// function table, the count of calls, exceptions that cross the host, and failing
// file writes of the add-on.

#include "host/sim/FaultInjection.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <stdexcept>

#include "host/api/ACAPinc.hpp"
#include "host/sim/Host.hpp"
#include "tessel/OutputFile.hpp"
#include "tests/support/Scratch.hpp"

namespace {

using host::sim::FaultInjection;
using host::sim::Host;

// One counter runs over the calls of all operations: reports are calls 1, 3 and 4, the attribute
// count is call 2 and the element creation is call 5. The ordered failure therefore hits the
// report "three", which is also the second call of its own operation.
TEST(FaultInjectionTest, TheNthCallOfAnyOperationFailsWithoutRunning) {
    Host host;
    host.Faults().FailCall(3, APIERR_MEMFULL);
    EXPECT_EQ(ACAPI_WriteReport(GS::UniString("one"), false), NoError);
    API_AttributeIndex count = 0;
    EXPECT_EQ(ACAPI_GetAttributeCount(API_MaterialID, &count), NoError);
    EXPECT_EQ(ACAPI_WriteReport(GS::UniString("three"), false), APIERR_MEMFULL);
    EXPECT_EQ(ACAPI_WriteReport(GS::UniString("four"), false), NoError);
    // Operations the stand-in does not serve are counted and failed all the same.
    EXPECT_EQ(ACAPI_CreateElement(nullptr, nullptr), APIERR_NOTSUPPORTED);

    // The failed call never reached the report, so "four" follows "one" directly at index 1.
    ASSERT_EQ(host.SessionReport().size(), 2u);
    EXPECT_EQ(std::string(host.SessionReport()[1].text.ToCStr()), "four");
    EXPECT_EQ(host.Faults().Calls(), 5u);
    ASSERT_EQ(host.Faults().Injected().size(), 1u);
    EXPECT_EQ(host.Faults().Injected()[0].call, 3u);
    EXPECT_EQ(host.Faults().Injected()[0].slot, FaultInjection::SlotOf(&API_FunctionTable::WriteReport));
    EXPECT_EQ(host.Faults().Injected()[0].code, APIERR_MEMFULL);
    EXPECT_EQ(host.Faults().Injected()[0].ofOperation, 2u) << "the second WriteReport";
}

TEST(FaultInjectionTest, TheNthCallOfOneOperationFails) {
    Host host;
    // This form counts the calls of one operation only. The three reports take calls 1 to 3, so
    // the second GetAttributeCount is call 5 overall and call 2 of its operation, and the third
    // one succeeds again.
    host.Faults().FailCall(&API_FunctionTable::GetAttributeCount, 2, APIERR_BADID);
    API_AttributeIndex count = 0;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ACAPI_WriteReport(GS::UniString("x"), false), NoError);
    EXPECT_EQ(ACAPI_GetAttributeCount(API_FilltypeID, &count), NoError);
    EXPECT_GT(count, 0);
    EXPECT_EQ(ACAPI_GetAttributeCount(API_FilltypeID, &count), APIERR_BADID);
    EXPECT_EQ(ACAPI_GetAttributeCount(API_FilltypeID, &count), NoError);
    ASSERT_EQ(host.Faults().Injected().size(), 1u);
    EXPECT_EQ(host.Faults().Injected()[0].call, 5u);
    EXPECT_EQ(host.Faults().Injected()[0].ofOperation, 2u);

    host.Faults().Reset();
    EXPECT_EQ(host.Faults().Calls(), 0u);
    EXPECT_TRUE(host.Faults().Injected().empty());
    EXPECT_EQ(ACAPI_GetAttributeCount(API_FilltypeID, &count), NoError);
}

TEST(FaultInjectionTest, EveryOperationHasASlotOfItsOwn) {
    // A set drops equal values, so a size of 5 shows that no two of these operations share a slot.
    std::set<std::size_t> slots{
        FaultInjection::SlotOf(&API_FunctionTable::GetAttributeCount),
        FaultInjection::SlotOf(&API_FunctionTable::CallUndoableCommand),
        FaultInjection::SlotOf(&API_FunctionTable::EnvironmentCommand),
        FaultInjection::SlotOf(&API_FunctionTable::InterfaceCommand),
        FaultInjection::SlotOf(&API_FunctionTable::WriteReport),
    };
    EXPECT_EQ(slots.size(), 5u);
    EXPECT_EQ(FaultInjection::OperationName(FaultInjection::SlotOf(&API_FunctionTable::WriteReport)),
              "WriteReport");
    EXPECT_EQ(FaultInjection::OperationName(FaultInjection::SlotOf(&API_FunctionTable::GetAttributeCount)),
              "GetAttributeCount");
}

TEST(FaultInjectionTest, ExceptionsThatCrossTheHostAreNoted) {
    Host host;
    // The exception must reach the caller with its type unchanged; the host takes note of it but
    // does not turn it into an error code.
    EXPECT_THROW(
        ACAPI_CallUndoableCommand(GS::UniString("step"),
                                  []() -> GSErrCode { throw std::runtime_error("out of the step"); }),
        std::runtime_error);
    // A step that returns normally leaves the count at 1.
    EXPECT_EQ(ACAPI_CallUndoableCommand(GS::UniString("step"), [] { return NoError; }), NoError);
    EXPECT_EQ(host.Faults().ExceptionsThroughHost(), 1u);
}

TEST(FaultInjectionTest, TheNthFileWriteFailsAsOnAFullDisk) {
    Host host;
    testing_support::ScratchFolder scratch;
    // The hook is shared by the whole class and holds a reference to this test's host. It has to
    // be taken out again before the host is destroyed, or a later write would call into a dead
    // object.
    tessel::OutputFile::SetFaultHook([&](const std::string&) { return host.Faults().BeforeFileWrite(); });
    host.Faults().FailFileWrite(2);
    const std::string path = (scratch.path / "a.gdl").string();
    bool written[3];
    int errors[3];
    std::uintmax_t sizes[3];
    for (int i = 0; i < 3; ++i) {
        tessel::OutputFile file(path);
        // Cleared before the write and read right after it, so that the value kept is this write's
        // and not one left by an earlier call or by Finish.
        errno = 0;
        written[i] = file.Write("x = 1\r\n");
        errors[i] = errno;
        file.Finish();
        sizes[i] = boost::filesystem::file_size(path);
    }
    tessel::OutputFile::SetFaultHook(nullptr);
    EXPECT_TRUE(written[0]);
    EXPECT_FALSE(written[1]);
    EXPECT_EQ(errors[1], ENOSPC);
    // The failed write left part of its bytes, as a disk filling up does.
    EXPECT_EQ(sizes[0], 7u);
    // The text has 7 bytes and the failed write leaves 3. As the same path held 7 bytes before,
    // this also shows that opening the file starts it afresh instead of appending.
    EXPECT_EQ(sizes[1], 3u);
    EXPECT_TRUE(written[2]);
    EXPECT_EQ(host.Faults().FileWrites(), 3u);
}

}  // namespace
