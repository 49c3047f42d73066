// Host error names, and the command guard's capture of the standard streams.

#include <gtest/gtest.h>

#include <boost/exception/exception.hpp>
#include <iostream>

#include "host/api/APIdefs.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"
#include "tessel/ac/interop/ReportWriter.hpp"
#include "tests/support/CatalogueFixture.hpp"

namespace {

using namespace tessel::ac::interop;

TEST(ErrorCodeNameTest, NamesEveryRunAndNothingElse) {
    const std::pair<GSErrCode, const char*> cases[] = {
        {APIERR_GENERAL, "APIERR_GENERAL"},
        {APIERR_CANCEL, "APIERR_CANCEL"},
        {APIERR_BADID, "APIERR_BADID"},
        {APIERR_IRREGULARPOLY, "APIERR_IRREGULARPOLY"},
        {APIERR_NO3D, "APIERR_NO3D"},
        {APIERR_NOTEAMWORKPROJECT, "APIERR_NOTEAMWORKPROJECT"},
        {APIERR_NOUSERDATA, "APIERR_NOUSERDATA"},
        {APIERR_REFERENCEEXIST, "APIERR_REFERENCEEXIST"},
        {APIERR_ATTREXIST, "APIERR_ATTREXIST"},
        {APIERR_DELETED, "APIERR_DELETED"},
        {APIERR_NOACCESSRIGHT, "APIERR_NOACCESSRIGHT"},
        {APIERR_MODULNOTINSTALLED, "APIERR_MODULNOTINSTALLED"},
        {APIERR_NOMODULEDATA, "APIERR_NOMODULEDATA"},
        {APIERR_PAROVERLAP, "APIERR_PAROVERLAP"},
        {APIERR_PARIMPLICIT, "APIERR_PARIMPLICIT"},
        {APIERR_RUNOVERLAP, "APIERR_RUNOVERLAP"},
        {APIERR_RUNPROTECTED, "APIERR_RUNPROTECTED"},
        {APIERR_EOLOVERLAP, "APIERR_EOLOVERLAP"},
        {APIERR_TABOVERLAP, "APIERR_TABOVERLAP"},
        {APIERR_NOTINIT, "APIERR_NOTINIT"},
        {APIERR_REFUSEDCMD, "APIERR_REFUSEDCMD"},
        {APIERR_SERVICEFAILED, "APIERR_SERVICEFAILED"},
        {APIERR_MISSINGCODE, "APIERR_MISSINGCODE"},
        {APIERR_MISSINGDEF, "APIERR_MISSINGDEF"},
        // gaps between runs, and around them
        {0, "???"},
        {static_cast<GSErrCode>(0x81060000), "???"},
        {static_cast<GSErrCode>(0x81060004), "???"},
        {static_cast<GSErrCode>(0x81060073), "???"},
        {static_cast<GSErrCode>(0x81060209), "???"},
        {static_cast<GSErrCode>(0x8106038C), "???"},
        {static_cast<GSErrCode>(0x810603EB), "???"},
        {-7003, "???"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(ErrorCodeName(code), name) << std::hex << code;
    // The error's name is appended directly to the given text, so the caller supplies the colon
    // and the space.
    EXPECT_EQ(HostErrorText("Cannot change the current database: ", APIERR_BADDATABASE),
              "Cannot change the current database: APIERR_BADDATABASE");
}

class CommandGuardTest : public testing_support::HostFixture {};

// The entries for error output and standard output are written even when nothing was printed, and
// no alert comes before them. Code that reads the report by position can therefore count on two
// entries after a success.
TEST_F(CommandGuardTest, AQuietCommandLeavesTwoEmptyEntries) {
    EXPECT_TRUE(RunGuarded([] {}));
    using Entries = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(Report(), (Entries{{"", false}, {"", false}}));
}

// Both streams are pointed at a local buffer before the guard runs. That buffer stands for
// whatever was installed earlier, and shows both that the command's output stays out of it and
// that the guard puts it back.
TEST_F(CommandGuardTest, AFailureIsReportedAfterTheAlertAndBeforeTheOutput) {
    std::ostringstream outside;
    std::streambuf* oldCout = std::cout.rdbuf(outside.rdbuf());
    std::streambuf* oldCerr = std::cerr.rdbuf(outside.rdbuf());
    const bool completed = RunGuarded([] {
        std::cout << "skrevet ut";
        std::cerr << "advarsel\n";
        throw std::runtime_error("File not found: /x/vinra_product_db.xml");
    });
    // Afterwards the streams write to their old buffers again.
    std::cout << "after";
    // Written after the guard has returned, this must land behind "after" in the local buffer,
    // which proves that both streams were restored and not just std::cout.
    std::cerr << "!";
    // The real buffers go back before any expectation runs, so that test messages are printed
    // normally and the streams do not keep pointers to a local that is about to be destroyed.
    std::cout.rdbuf(oldCout);
    std::cerr.rdbuf(oldCerr);

    EXPECT_FALSE(completed);
    EXPECT_EQ(outside.str(), "after!");
    using Entries = std::vector<std::pair<std::string, bool>>;
    // The failure text is appended to the captured error output in one entry, and standard output
    // follows in its own. The order is thus alert, errors, output, although the command wrote to
    // std::cout first.
    EXPECT_EQ(Report(),
              (Entries{{commandFailedAlert, true},
                       {"advarsel\nLOAD FAILED! \nFile not found: /x/vinra_product_db.xml\n", false},
                       {"skrevet ut", false}}));
}

// A failure that is not a standard exception still gives three entries and the answer false; the
// number of exclamation marks after "LOAD FAILED" tells the branches apart.
TEST_F(CommandGuardTest, BoostAndUnknownFailuresTakeTheirOwnBranches) {
    struct BoostOnly : boost::exception {};
    EXPECT_FALSE(RunGuarded([] { throw BoostOnly(); }));
    ASSERT_EQ(host.SessionReport().size(), 3u);
    EXPECT_EQ(Report()[1].first.rfind("LOAD FAILED!! \n", 0), 0u) << Report()[1].first;

    // The three entries of the first failure would otherwise stay in front and make the count
    // below six.
    host.ClearSessionReport();
    EXPECT_FALSE(RunGuarded([] { throw 42; }));
    ASSERT_EQ(host.SessionReport().size(), 3u);
    // The whole entry can be compared here, because an unknown exception adds no diagnostics and
    // the command printed no errors.
    EXPECT_EQ(Report()[1].first, "LOAD FAILED!!! \nNo diagnostic information available.");
    EXPECT_TRUE(Report()[0].second);
}

}  // namespace
