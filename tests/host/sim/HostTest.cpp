// The stand-in host's own behaviour: its resources, its report, what it does not serve,
// and the windows and doors that stand in walls.

#include "host/sim/Host.hpp"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>

#include "host/api/ACAPinc.hpp"
#include "host/sim/ElementSpec.hpp"
#include "tests/support/Scratch.hpp"

namespace {

// A host lives as long as the fixture, and a second one cannot be made meanwhile, so tests that
// need to see the host end cannot use this class. The folder is a reference into the scratch
// object and is valid only while that object lives.
class HostTest : public ::testing::Test {
protected:
    // The stream is a temporary: it closes at the end of the statement, so the text is on disk
    // before LoadResources reads it. Opening also empties the file, so each call replaces the
    // former strings.
    void WriteStrings(const std::string& text) { std::ofstream((folder / "strings.txt").string()) << text; }

    host::sim::Host host;
    testing_support::ScratchFolder scratch;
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
    // The list exists but has no item 3, which is a bad index; a module number other than the one
    // handed out is a bad ID.
    EXPECT_EQ(ACAPI_GetResourceString(module, 17777, 3, &text), APIERR_BADINDEX);
    EXPECT_EQ(ACAPI_GetResourceString(module + 1, 17777, 1, &text), APIERR_BADID);
}

TEST_F(HostTest, ReadsEscapesAndRejectsMalformedResources) {
    // In the file this is a comment line, the head of list 5 and two items. Item 1 holds escaped
    // quotes, an escaped backslash and a code point in hex; item 2 has extra spaces around its
    // number and an empty text, which is valid.
    WriteStrings("# c\nlist 5\n1 \"a \\\"b\\\" \\\\ \\u00E5\"\n  2   \"\"\n");
    host.LoadResources(folder.string());
    GS::UniString text;
    ASSERT_EQ(ACAPI_GetResourceString(1, 5, 1, &text), NoError);
    EXPECT_EQ(text.ToU16(), u"a \"b\" \\ å");
    ASSERT_EQ(ACAPI_GetResourceString(1, 5, 2, &text), NoError);
    EXPECT_TRUE(text.IsEmpty());

    // In order: an item before any list, a text without quotes, a number used twice, the number
    // zero, half of a surrogate pair, and an unknown escape.
    for (const char* bad : {"1 \"outside a list\"", "list 5\n1 unquoted", "list 5\n1 \"a\"\n1 \"b\"",
                            "list 5\n0 \"zero\"", "list 5\n1 \"\\uD800\"", "list 5\n1 \"\\x\""}) {
        WriteStrings(bad);
        EXPECT_THROW(host.LoadResources(folder.string()), std::runtime_error) << bad;
    }
}

TEST_F(HostTest, GivesTheAddOnItsLocation) {
    IO::Location location;
    // Until the host is told a location the call fails, rather than giving an empty one.
    EXPECT_EQ(ACAPI_GetOwnLocation(&location), APIERR_GENERAL);
    host.SetOwnLocation("/opt/Vinra/VinraTintraPalette.apx");
    ASSERT_EQ(ACAPI_GetOwnLocation(&location), NoError);
    // Dropping the last name takes off the file and leaves the folder that holds it.
    ASSERT_EQ(location.DeleteLastLocalName(), NoError);
    GS::UniString path;
    ASSERT_EQ(location.ToPath(&path), NoError);
    EXPECT_EQ(path.ToCStr(), "/opt/Vinra");
}

TEST_F(HostTest, KeepsTheSessionReportAndRefusesWhatItDoesNotServe) {
    ACAPI_WriteReport("first", false);
    // A line break inside the text does not split it: one call makes one entry, and the alert flag
    // is kept with it.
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
        // The inner block sets the host's lifetime, so that the checks after it run when no host
        // is left.
        host::sim::Host host;
        EXPECT_EQ(ACAPI_GetFunctionTable(), &host.FunctionTable());
        EXPECT_THROW(host::sim::Host second, std::logic_error);
    }
    EXPECT_EQ(ACAPI_GetFunctionTable(), nullptr);
    // With no table to go through, the call gives an error code instead of following the null
    // pointer.
    EXPECT_EQ(ACAPI_WriteReport("lost", false), APIERR_NOTINIT);
}

}  // namespace

namespace {

// Openings stand in walls: the host keeps the owner in the opening's record, lists the
// openings of a wall by kind, and refuses one that does not fit its wall.
using host::sim::ElementSpec;
using host::sim::StoredElement;

class OpeningInWallTest : public ::testing::Test {
protected:
    // The opening is placed by its middle: along 1 with a width of 0.9 takes the stretch from 0.55
    // to 1.45 of the wall's line. The wall is looked up anew on each call, as the spec needs its
    // stored form.
    API_Guid Opening(API_ElemTypeID type, double along, double lower, double width, double height) {
        return host.AddElement(
            ElementSpec::OpeningInWall(type, 1, *host.Element(wall), along, lower, width, height));
    }
    host::sim::Host host;
    // Declared after the host, because members are initialised in the order of declaration and
    // this one adds to the host.
    API_Guid wall = host.AddElement(ElementSpec::Wall({0, 0}, {5, 0}, 0.2, 2.7));
};

TEST_F(OpeningInWallTest, TheOpeningsRecordNamesItsWallAndTheWallListsItsOpenings) {
    const API_Guid door = Opening(API_DoorID, 1, 0, 0.9, 2.1);
    const API_Guid window = Opening(API_WindowID, 3, 0.9, 1, 1.2);
    const API_Guid other = host.AddElement(ElementSpec::Wall({0, 3}, {5, 3}, 0.2, 2.7));
    API_Element record;
    ZeroRecord(record);
    record.header.guid = door;
    ASSERT_EQ(ACAPI_GetElement(&record), NoError);
    EXPECT_EQ(record.door.owner, wall);
    EXPECT_NEAR(record.door.depth, 0.2, 1e-12) << "the wall's thickness";
    auto connected = [&](const API_Guid& owner, API_ElemTypeID type) {
        GS::Array<API_Guid> list;
        EXPECT_EQ(ACAPI_GetConnectedElements(owner, type, &list), NoError);
        std::vector<API_Guid> guids;
        for (std::size_t i = 0; i < list.GetSize(); ++i) guids.push_back(list[i]);
        return guids;
    };
    EXPECT_EQ(connected(wall, API_DoorID), std::vector<API_Guid>{door});
    EXPECT_EQ(connected(wall, API_WindowID), std::vector<API_Guid>{window});
    EXPECT_TRUE(connected(other, API_DoorID).empty());
    GS::Array<API_Guid> none;
    // A guid that names no element is an error, while a wall without openings gives an empty list.
    EXPECT_EQ(ACAPI_GetConnectedElements(host.NewGuid(), API_DoorID, &none), APIERR_BADID);
    GS::Array<API_Guid> walls, all;
    ASSERT_EQ(ACAPI_GetElemList(API_WallID, &walls), NoError);
    // The zombie kind stands for all kinds here: two walls, a door and a window make 4, and the
    // first wall added comes first in the list of walls.
    ASSERT_EQ(ACAPI_GetElemList(API_ZombieElemID, &all), NoError);
    EXPECT_EQ(walls.GetSize(), 2u);
    EXPECT_EQ(all.GetSize(), 4u);
    EXPECT_EQ(walls[0], wall);
}

struct MisfitCase {
    const char* name;
    double along, lower, width, height;
};

TEST_F(OpeningInWallTest, AnOpeningThatDoesNotFitItsWallIsRefused) {
    // This door takes 2.0 to 3.0 of the wall's 5, and the cases below are measured against it.
    Opening(API_DoorID, 2.5, 0, 1, 2.1);
    // At 0.3 the window would begin at -0.15, and at 4.8 it would end at 5.25. A top at 2.7 equals
    // the wall's height, which is already too high. At 3.2 it would cover 2.75 to 3.65, and at
    // 1.55 it would end at 2.0, just where the door begins: touching counts as a misfit.
    const MisfitCase cases[] = {
        {"past the wall's start", 0.3, 0, 0.9, 2},
        {"past the wall's end", 4.8, 0, 0.9, 2},
        {"up to its top", 1, 0, 0.9, 2.7},
        {"a sill below the wall", 1, -0.1, 0.9, 1},
        {"a sill a hair above the bottom", 1, 0.0001, 0.9, 1},
        {"overlapping the door", 3.2, 1, 0.9, 1},
        {"touching the door", 1.55, 0, 0.9, 2},
    };
    for (const MisfitCase& c : cases)
        EXPECT_THROW(Opening(API_WindowID, c.along, c.lower, c.width, c.height), std::invalid_argument) << c.name;
    // From 0.55 to 1.45 the wall is free, although refused windows were tried on that stretch: a
    // refusal leaves nothing behind.
    EXPECT_NO_THROW(Opening(API_WindowID, 1, 0.9, 0.9, 1)) << "beside the door";
    // A copy with a new guid keeps a geometry that fits, so the unknown owner is the one thing to
    // refuse.
    StoredElement gone = *host.Element(wall);
    gone.record.header.guid = host.NewGuid();
    EXPECT_THROW(host.AddElement(ElementSpec::OpeningInWall(API_DoorID, 1, gone, 4, 0, 0.9, 2)),
                 std::invalid_argument)
        << "a wall not in the project";
    const API_Guid slab = host.AddElement(ElementSpec::Slab({0, 0, 5, 5}, 0, 0.2));
    // Built as a free library part and given its owner by hand, since OpeningInWall starts from a
    // wall.
    StoredElement onSlab = ElementSpec::LibraryPart(API_DoorID, 1, {1, 1, 0}, 0.9, 0.2, 2);
    onSlab.record.door.owner = slab;
    EXPECT_THROW(host.AddElement(onSlab), std::invalid_argument) << "an owner that is no wall";
}

}  // namespace
