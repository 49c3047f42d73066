// The stand-in host's own behaviour: its resources, its report and what it does not serve.

#include "host/sim/Host.hpp"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>

#include "host/api/ACAPinc.hpp"
#include "tests/support/Scratch.hpp"

namespace {

// Checks what the host answers for its resources, its own location and its session report. The
// resource tests load either the installed add-on's folder or a strings.txt that WriteStrings puts
// into a scratch folder. HostLifetimeTest stays outside the fixture, because a second host cannot
// be built while the fixture's own is alive.
class HostTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadResources reads it. Each call replaces the earlier text.
    void WriteStrings(const std::string& text) { std::ofstream((folder / "strings.txt").string()) << text; }

    host::sim::Host host;
    testing_support::ScratchFolder scratch;
    // Refers into scratch and so has to be declared after it, as members are initialised in order
    // of declaration.
    const boost::filesystem::path& folder = scratch.path;
};

TEST_F(HostTest, ServesTheAddOnsStrings) {
    host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
    GSResModule module = 0;
    ASSERT_EQ(ACAPI_GetResourceModule(&module), NoError);
    GS::UniString text;
    ASSERT_EQ(ACAPI_GetResourceString(module, 17779, 1, &text), NoError);
    EXPECT_EQ(text.ToU16(), u"\u00A0");
    ASSERT_EQ(ACAPI_GetResourceString(module, 17777, 1, &text), NoError);
    EXPECT_EQ(text.ToCStr(CC_UTF8), "Interiør");
    // A missing entry of a known list gives APIERR_BADINDEX, an unknown module APIERR_BADID.
    EXPECT_EQ(ACAPI_GetResourceString(module, 17777, 3, &text), APIERR_BADINDEX);
    EXPECT_EQ(ACAPI_GetResourceString(module + 1, 17777, 1, &text), APIERR_BADID);
}

TEST_F(HostTest, ReadsEscapesAndRejectsMalformedResources) {
    WriteStrings("# c\nlist 5\n1 \"a \\\"b\\\" \\\\ \\u00E5\"\n  2   \"\"\n");
    host.LoadResources(folder.string());
    GS::UniString text;
    ASSERT_EQ(ACAPI_GetResourceString(1, 5, 1, &text), NoError);
    EXPECT_EQ(text.ToU16(), u"a \"b\" \\ å");
    ASSERT_EQ(ACAPI_GetResourceString(1, 5, 2, &text), NoError);
    EXPECT_TRUE(text.IsEmpty());

    // In order: an entry before any list, text without quotes, a number used twice, the number 0,
    // half a surrogate pair and an unknown escape.
    for (const char* bad : {"1 \"outside a list\"", "list 5\n1 unquoted", "list 5\n1 \"a\"\n1 \"b\"",
                            "list 5\n0 \"zero\"", "list 5\n1 \"\\uD800\"", "list 5\n1 \"\\x\""}) {
        WriteStrings(bad);
        EXPECT_THROW(host.LoadResources(folder.string()), std::runtime_error) << bad;
    }
}

TEST_F(HostTest, GivesTheAddOnItsLocation) {
    IO::Location location;
    EXPECT_EQ(ACAPI_GetOwnLocation(&location), APIERR_GENERAL);
    host.SetOwnLocation("/opt/Vinra/VinraTintraPalette.apx");
    ASSERT_EQ(ACAPI_GetOwnLocation(&location), NoError);
    // Drops the file name, which leaves the add-on's folder.
    ASSERT_EQ(location.DeleteLastLocalName(), NoError);
    GS::UniString path;
    ASSERT_EQ(location.ToPath(&path), NoError);
    EXPECT_EQ(path.ToCStr(), "/opt/Vinra");
}

TEST_F(HostTest, KeepsTheSessionReportAndRefusesWhatItDoesNotServe) {
    ACAPI_WriteReport("first", false);
    ACAPI_WriteReport(GS::UniString(u"andre\nlinje"), true);
    ASSERT_EQ(host.SessionReport().size(), 2u);
    EXPECT_EQ(host.SessionReport()[0].text.ToCStr(), "first");
    EXPECT_FALSE(host.SessionReport()[0].alert);
    EXPECT_TRUE(host.SessionReport()[1].alert);

    EXPECT_EQ(ACAPI_CreateElement(static_cast<API_Element*>(nullptr), static_cast<API_ElementMemo*>(nullptr)),
              APIERR_NOTSUPPORTED);
    EXPECT_EQ(
        ACAPI_GetElementDefaults(static_cast<API_Element*>(nullptr), static_cast<API_ElementMemo*>(nullptr)),
        APIERR_NOTSUPPORTED);
}

TEST(HostLifetimeTest, TheFunctionTableIsTheAddOnsOnlyWhileAHostRuns) {
    {
        host::sim::Host host;
        EXPECT_EQ(ACAPI_GetFunctionTable(), &host.FunctionTable());
        EXPECT_THROW(host::sim::Host second, std::logic_error);
    }
    // The inner block has destroyed the host, so calls made now must fail with a code.
    EXPECT_EQ(ACAPI_GetFunctionTable(), nullptr);
    EXPECT_EQ(ACAPI_WriteReport("lost", false), APIERR_NOTINIT);
}

}  // namespace
