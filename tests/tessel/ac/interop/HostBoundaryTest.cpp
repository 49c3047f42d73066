// The edge between the host and the add-on: what an entry answers and reports when
// something escapes it, and the palette GUID's text form.

#include <gtest/gtest.h>

#include <boost/exception/exception.hpp>

#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"
#include "tessel/ac/interop/GuidConversion.hpp"
#include "tessel/ac/interop/ReportWriter.hpp"
#include "tests/support/CatalogueFixture.hpp"

namespace {

using namespace tessel::ac::interop;

// It does not derive from std::exception, so a handler for standard exceptions passes it by and
// the boost branch has to catch it.
struct BoostOnly : virtual boost::exception {};

class HostBoundaryTest : public testing_support::HostFixture {};

// The fallback, APIERR_GENERAL, differs from both results, so an entry answered with the fallback
// by mistake would show.
TEST_F(HostBoundaryTest, AnEntryThatSucceedsAnswersItsOwnResultAndReportsNothing) {
    EXPECT_EQ(CallFromHost([] { return APIERR_BADID; }, APIERR_GENERAL), APIERR_BADID);
    EXPECT_EQ(CallFromHost([] { return NoError; }, APIERR_GENERAL), NoError);
    EXPECT_TRUE(Report().empty());
}

TEST_F(HostBoundaryTest, WhatEscapesIsReportedAsTheGuardReportsItAndOnFailureAnswered) {
    struct Case {
        std::function<void()> fail;
        // Only the beginning is compared, since diagnostic text may follow it.
        std::string text;  // of the second entry, from its start
    };
    const Case cases[] = {
        {[] { throw tessel::TesselException("Unknown paint method!"); },
         "LOAD FAILED! \nUnknown paint method!\n"},
        {[] { throw BoostOnly(); }, "LOAD FAILED!! \n"},
        {[] { throw 7; }, "LOAD FAILED!!! \nNo diagnostic information available."},
    };
    for (const Case& c : cases) {
        // The session report grows from call to call; without this the second case would find four
        // entries instead of two.
        host.ClearSessionReport();
        EXPECT_EQ(CallFromHost(
                      [&]() -> GSErrCode {
                          // The throw leaves the lambda before its return, so the APIERR_CANCEL
                          // expected below can only come from the fallback argument.
                          c.fail();
                          return NoError;
                      },
                      APIERR_CANCEL),
                  APIERR_CANCEL);
        // There are two entries here, the alert and the failure text; RunGuarded adds a third for
        // the captured standard output.
        ASSERT_EQ(Report().size(), 2u) << c.text;
        EXPECT_EQ(Report()[0], std::make_pair(std::string(commandFailedAlert), true));
        // A search backwards from position 0 can match only at position 0, which makes this a test
        // for the prefix.
        EXPECT_EQ(Report()[1].first.rfind(c.text, 0), 0u) << Report()[1].first;
        EXPECT_FALSE(Report()[1].second);
    }
}

// The text has to arrive in the test's own buffer and not in the report, whereas RunGuarded would
// move the same write into the report.
TEST_F(HostBoundaryTest, TheBoundaryDoesNotCaptureTheStandardStreams) {
    testing_support::CapturedErrors errors;
    CallFromHost(
        [] {
            std::cerr << "outside a command";
            return NoError;
        },
        NoError);
    EXPECT_EQ(errors.Text(), "outside a command");
    EXPECT_TRUE(Report().empty());
}

// Braces and upper case are both accepted on input, while GuidText answers in lower case without
// braces. The fourth group, 9ab6, is split over two byte fields, 0x9a and 0xb6.
TEST(GuidTextTest, TheTextFormReadsAsTheHostsFields) {
    for (const char* text :
         {"{c548a432-7983-44cd-9ab6-b64df127c178}", "C548A432-7983-44CD-9AB6-B64DF127C178"}) {
        const API_Guid guid = HostGuidFromText(text);
        EXPECT_EQ(guid.time_low, 0xc548a432u) << text;
        EXPECT_EQ(guid.time_mid, 0x7983u);
        EXPECT_EQ(guid.time_hi_and_version, 0x44cdu);
        EXPECT_EQ(guid.clock_seq_hi_and_reserved, 0x9au);
        EXPECT_EQ(guid.clock_seq_low, 0xb6u);
        EXPECT_EQ(tessel::ac::GuidText(ToModelGuid(guid)), "c548a432-7983-44cd-9ab6-b64df127c178");
    }
}

// The texts cover empty input, braces around nothing, one digit too few and one too many, a wrong
// separator, an unclosed brace and a digit that is not hexadecimal. The last has the right length
// of 36 but ends in a space, so checking the length alone would let it through.
TEST(GuidTextTest, AnythingElseIsRefusedWithTheText) {
    for (const char* text :
         {"", "{}", "c548a432-7983-44cd-9ab6-b64df127c17", "c548a432-7983-44cd-9ab6-b64df127c1788",
          "c548a432x7983-44cd-9ab6-b64df127c178", "{c548a432-7983-44cd-9ab6-b64df127c178",
          "g548a432-7983-44cd-9ab6-b64df127c178", "c548a432-7983-44cd-9ab6-b64df127c17 "}) {
        try {
            HostGuidFromText(text);
            // This records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted " << text;
        } catch (const tessel::TesselException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid GUID text: ") + text);
        }
    }
}

}  // namespace
