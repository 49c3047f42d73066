// The stand-in host's attribute slots and its undo history.

#include <gtest/gtest.h>

#include "host/api/ACAPinc.hpp"
#include "host/sim/Host.hpp"

namespace {

// Runs the API's attribute calls against a simulated host and checks both the record a call writes
// back and the host's own state. gtest builds the fixture anew for each test, so indices and undo
// history start over and the first material created gets index 1. A test makes a record with
// Material, passes its changes through InStep and then reads the slots by index or name. Creating
// or deleting outside a step is refused. A step that returns an error or throws must leave the
// project and the undo history as they were.
class HostAttributesTest : public ::testing::Test {
protected:
    // A material record named name, zeroed otherwise.
    API_Attribute Material(GS::UniString& name) {
        // The record is cleared before the fields are set; the other way round would wipe the type
        // and the name pointer again.
        API_Attribute a;
        ZeroRecord(a);
        a.header.typeID = API_MaterialID;
        // Only the address of the caller's string is kept, so name is a reference and must outlive
        // every call that uses the record.
        a.header.uniStringNamePtr = &name;
        return a;
    }

    // Runs command inside one undoable step and hands its error code back, so a test can expect
    // APIERR_ATTREXIST straight from InStep. An exception thrown by command comes through as well.
    GSErrCode InStep(const char* step, const std::function<GSErrCode()>& command) {
        return ACAPI_CallUndoableCommand(GS::UniString(step), command);
    }

    // The ACAPI_ functions take no host argument; they reach this one because it is alive while
    // the test runs.
    host::sim::Host host;
};

TEST_F(HostAttributesTest, ANewProjectHasItsFills) {
    API_AttributeIndex count = 0;
    ASSERT_EQ(ACAPI_GetAttributeCount(API_FilltypeID, &count), NoError);
    // A lower bound is enough for the fills, but the materials must start at exactly 0, because
    // later tests count their indices from 1.
    EXPECT_GE(count, 65);
    ASSERT_EQ(ACAPI_GetAttributeCount(API_MaterialID, &count), NoError);
    EXPECT_EQ(count, 0);

    GS::UniString name;
    API_Attribute fill;
    ZeroRecord(fill);
    fill.header.typeID = API_FilltypeID;
    // With an index set the slot is found by number, and the string behind the name pointer
    // receives the name.
    fill.header.index = host::sim::solidFillIndex;
    fill.header.uniStringNamePtr = &name;
    ASSERT_EQ(ACAPI_GetAttribute(&fill), NoError);
    EXPECT_EQ(fill.filltype.subType, APIFill_Solid);
    EXPECT_EQ(name.ToCStr(), "Solid Fill");
    EXPECT_NE(fill.header.guid, API_Guid{});

    API_AttributeDefExt defs{};
    // The definitions belong to the caller until they are disposed of. The host counts the open
    // ones, 1 after this call and 0 after the dispose call, so a forgotten release would show.
    ASSERT_EQ(ACAPI_GetAttributeDefs(API_FilltypeID, 3, &defs), NoError);
    EXPECT_EQ(host.OpenDefinitions(), 1);
    ASSERT_EQ(ACAPI_DisposeAttributeDefs(&defs), NoError);
    EXPECT_EQ(host.OpenDefinitions(), 0);
}

TEST_F(HostAttributesTest, ChangesNeedAnUndoableStep) {
    GS::UniString name("Vinra\u00A0x");
    API_Attribute material = Material(name);
    EXPECT_EQ(ACAPI_CreateAttribute(&material, nullptr), APIERR_REFUSEDCMD);
    // Fill 3 exists in a new project, as the test above reads its definitions, so the refusal
    // comes from the missing step and not from a bad index.
    EXPECT_EQ(ACAPI_DeleteAttributes(API_FilltypeID, GS::Array<API_AttributeIndex>{3}), APIERR_REFUSEDCMD);
    EXPECT_TRUE(host.CurrentProject().materials.empty());
    EXPECT_TRUE(host.UndoHistory().empty());
}

// One running story: slots 1 to 3 are created, 2 and 1 deleted, 4 created. Each part relies on the
// slots the earlier ones left.
TEST_F(HostAttributesTest, SlotsByIndexAndName) {
    GS::UniString first("Første"), second("Andre"), third("Tredje");
    API_Attribute a = Material(first), b = Material(second), c = Material(third);
    a.material.shine = 7;
    ASSERT_EQ(InStep("create",
                     [&] {
                         // The chain stops at the first failure, so a later success cannot hide
                         // it. The records are captured by reference because the host writes index
                         // and guid back into them.
                         GSErrCode err = ACAPI_CreateAttribute(&a, nullptr);
                         if (err == NoError) err = ACAPI_CreateAttribute(&b, nullptr);
                         if (err == NoError) err = ACAPI_CreateAttribute(&c, nullptr);
                         return err;
                     }),
              NoError);
    EXPECT_EQ(a.header.index, 1);
    EXPECT_EQ(c.header.index, 3);
    EXPECT_NE(a.header.guid, b.header.guid);

    // An existing name: the host says so and names that attribute's index.
    GS::UniString again("Andre");
    API_Attribute duplicate = Material(again);
    // The step fails, yet the index the host wrote into the caller's record stays there for the
    // next check.
    ASSERT_EQ(InStep("again", [&] { return ACAPI_CreateAttribute(&duplicate, nullptr); }), APIERR_ATTREXIST);
    EXPECT_EQ(duplicate.header.index, 2);

    // By name when the index is 0.
    GS::UniString byName("Første");
    API_Attribute read = Material(byName);
    ASSERT_EQ(ACAPI_GetAttribute(&read), NoError);
    EXPECT_EQ(read.header.index, 1);
    EXPECT_EQ(read.material.shine, 7);
    EXPECT_EQ(read.header.guid, a.header.guid);

    API_Attr_Head head{};
    head.typeID = API_MaterialID;
    head.uniStringNamePtr = &third;
    ASSERT_EQ(ACAPI_SearchAttribute(&head), NoError);
    EXPECT_EQ(head.index, 3);
    GS::UniString none("Ingen");
    head.uniStringNamePtr = &none;
    EXPECT_NE(ACAPI_SearchAttribute(&head), NoError);

    // Deleted slots read as deleted, are never reused, and keep the count.
    ASSERT_EQ(InStep("delete",
                     [&] {
                         return ACAPI_DeleteAttributes(API_MaterialID, GS::Array<API_AttributeIndex>{2, 1});
                     }),
              NoError);
    GS::UniString unused;
    API_Attribute deleted = Material(unused);
    deleted.header.index = 2;
    EXPECT_EQ(ACAPI_GetAttribute(&deleted), APIERR_DELETED);
    // Index 4 is one past the three slots made so far, hence a bad index and not a deleted one.
    deleted.header.index = 4;
    EXPECT_EQ(ACAPI_GetAttribute(&deleted), APIERR_BADINDEX);
    API_AttributeIndex count = 0;
    ASSERT_EQ(ACAPI_GetAttributeCount(API_MaterialID, &count), NoError);
    // Only slot 3 is still alive, but the count stays 3: a loop from 1 to the count must expect
    // APIERR_DELETED.
    EXPECT_EQ(count, 3);
    GS::UniString reused("Andre");
    API_Attribute recreated = Material(reused);
    ASSERT_EQ(InStep("recreate", [&] { return ACAPI_CreateAttribute(&recreated, nullptr); }), NoError);
    EXPECT_EQ(recreated.header.index, 4);
    // Deleting a slot twice fails and deletes nothing else.
    EXPECT_EQ(InStep("twice",
                     [&] {
                         // The living slot 3 stands before the deleted slot 2, so a host that
                         // deleted as it went and stopped at the error would lose slot 3.
                         return ACAPI_DeleteAttributes(API_MaterialID, GS::Array<API_AttributeIndex>{3, 2});
                     }),
              APIERR_DELETED);
    EXPECT_NE(host.Attribute(API_MaterialID, 3), nullptr);
}

TEST_F(HostAttributesTest, ModifyWritesTheRecordAndKeepsTheGuid) {
    GS::UniString name("Vinra\u00A0m");
    API_Attribute material = Material(name);
    ASSERT_EQ(InStep("create", [&] { return ACAPI_CreateAttribute(&material, nullptr); }), NoError);
    const API_Guid guid = material.header.guid;

    API_Attribute changed = Material(name);
    // The fresh record has no guid; the index alone says which slot to write, and the call fills
    // in the guid the slot already had.
    changed.header.index = material.header.index;
    changed.material.shine = 42;
    ASSERT_EQ(InStep("modify", [&] { return ACAPI_ModifyAttribute(&changed, nullptr); }), NoError);
    EXPECT_EQ(changed.header.guid, guid);
    EXPECT_EQ(host.Attribute(API_MaterialID, 1)->record.material.shine, 42);
}

TEST_F(HostAttributesTest, AFailedStepLeavesTheProjectAsItWasAndUndoRestoresIt) {
    GS::UniString kept("Beholdt"), lost("Tapt");
    API_Attribute a = Material(kept), b = Material(lost);
    ASSERT_EQ(InStep("Create/Delete surface materials", [&] { return ACAPI_CreateAttribute(&a, nullptr); }),
              NoError);

    EXPECT_EQ(InStep("fails",
                     [&] {
                         // Both calls go unchecked because the final error code alone decides: the
                         // new material and the deletion of slot 1 must both be taken back.
                         ACAPI_CreateAttribute(&b, nullptr);
                         ACAPI_DeleteAttributes(API_MaterialID, GS::Array<API_AttributeIndex>{1});
                         return APIERR_GENERAL;
                     }),
              APIERR_GENERAL);
    EXPECT_THROW(InStep("throws",
                        [&]() -> GSErrCode {
                            ACAPI_CreateAttribute(&b, nullptr);
                            throw std::runtime_error("midway");
                        }),
                 std::runtime_error);
    ASSERT_EQ(host.CurrentProject().materials.size(), 1u);
    EXPECT_EQ(host.Attribute(API_MaterialID, 1)->name.ToCStr(), "Beholdt");
    EXPECT_EQ(host.UndoHistory(), std::vector<std::string>{"Create/Delete surface materials"});
    // The step that threw must be closed too, or the host would still count itself inside it.
    EXPECT_FALSE(host.InUndoableStep());

    ASSERT_EQ(host.Undo(), NoError);
    EXPECT_TRUE(host.CurrentProject().materials.empty());
    EXPECT_TRUE(host.UndoHistory().empty());
    EXPECT_EQ(host.Undo(), APIERR_UNDOEMPTY);
}

}  // namespace
