// The stand-in host's point input as the scripted user answers it, and its database
// and group suspension switches as the call log shows them.

#include <gtest/gtest.h>

#include <cstring>

#include "host/api/ACAPinc.hpp"
#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"

namespace {

using host::sim::ElementSpec;

class PointInputTest : public ::testing::Test {
protected:
    static API_GetPointType Request(const char* prompt) {
        API_GetPointType point;
        // Zeroing first also supplies the prompt's terminator: strncpy writes none when the text
        // fills the size - 1 bytes it is given.
        ZeroRecord(point);
        std::strncpy(point.prompt, prompt, sizeof point.prompt - 1);
        point.reportElement = 1;
        return point;
    }
    GSErrCode GetPoint(API_GetPointType* point) {
        return ACAPI_InterfaceCommand(APIIo_GetPointID, point, nullptr);
    }

    // GoogleTest builds a new fixture for each test, so elements, queued answers and the call log
    // never carry over.
    host::sim::Host host;
};

TEST_F(PointInputTest, AClickOnAnElementNamesItsBodyAndPolygon) {
    // A second element in the model, so the wall's bodies are not the only ones and bodyOffset has
    // to be counted from the wall's own first body.
    host.AddElement(ElementSpec::Column({20, 0}, 1, 1, 0, 1));
    const API_Guid wall = host.AddElement(ElementSpec::CurtainWall({0, 0}, {2, 0}, 0, 2, 2, 2));
    const API_CWPanelType& panel = host.Element(wall)->subPanels[1];
    // The middle of the sub-panel's face across its thickness, on the far side.
    const API_Coord3D point{panel.origin.x + panel.edgeA.x / 2 + panel.edgeB.x,
                            panel.origin.y + panel.edgeA.y / 2 + panel.edgeB.y,
                            panel.origin.z + panel.edgeC.z / 2};
    host.ClickElement(wall, point);

    API_GetPointType answer = Request("Click an element to paint it!");
    ASSERT_EQ(GetPoint(&answer), NoError);
    EXPECT_EQ(answer.elemType, API_CurtainWallID);
    EXPECT_EQ(answer.elemGuid, wall);
    EXPECT_EQ(answer.pos.x, point.x);
    // Frames first (one mullion, one transom, four boundary frames), then the two panels,
    // then the sub-panels: the second sub-panel is the wall's tenth body.
    EXPECT_EQ(answer.bodyOffset, 9);
    API_Elem_Head head;
    ZeroRecord(head);
    head.guid = wall;
    API_ElemInfo3D info{};
    ASSERT_EQ(ACAPI_GetElement3DInfo(head, &info), NoError);
    // The sub-panel has a guid and a body range of its own, which gives a second route to the
    // body: its first body must equal the wall's first body plus the reported offset.
    head.guid = panel.head.guid;
    API_ElemInfo3D own{};
    ASSERT_EQ(ACAPI_GetElement3DInfo(head, &own), NoError);
    EXPECT_EQ(own.fbody, info.fbody + answer.bodyOffset);

    // The polygon is the one the point lies on: its normal looks across the panel.
    API_Component3D c;
    ZeroRecord(c);
    // Fetching the body makes it the current one; the polygon and vector indices requested next
    // are relative to it, so this call has to come first.
    c.header = {API_BodyID, own.fbody};
    ASSERT_EQ(ACAPI_GetComponent3D(&c), NoError);
    // polygonIndex counts from 0 while component indices count from 1, hence the + 1.
    c.header = {API_PgonID, answer.polygonIndex + 1};
    ASSERT_EQ(ACAPI_GetComponent3D(&c), NoError);
    const Int32 ivect = c.pgon.ivect;
    // A negative ivect means the stored vector is to be used reversed, so the lookup takes the
    // absolute value and the sign is put back in the check below.
    c.header = {API_VectID, std::abs(ivect)};
    ASSERT_EQ(ACAPI_GetComponent3D(&c), NoError);
    EXPECT_NEAR((ivect < 0 ? -1 : 1) * c.vect.y, 1, 1e-9);
    EXPECT_EQ(host.PointPrompts(), std::vector<std::string>{"Click an element to paint it!"});
}

TEST_F(PointInputTest, EmptySpaceCancelAndNoAnswerLeft) {
    host.ClickEmptySpace({1, 2, 3});
    host.CancelPointInput();
    API_GetPointType answer = Request("first");
    ASSERT_EQ(GetPoint(&answer), NoError);
    EXPECT_EQ(answer.elemType, API_ZombieElemID);
    EXPECT_EQ(answer.pos.z, 3);
    // A fresh record, so nothing from the first answer can pass for a result of this request.
    answer = Request("second");
    EXPECT_EQ(GetPoint(&answer), APIERR_CANCEL);
    answer = Request("third");
    EXPECT_EQ(GetPoint(&answer), APIERR_CANCEL) << "no answer left: the user gives up";
    // Requests that end in a cancel have their prompts recorded too, including the one that found
    // the queue empty.
    EXPECT_EQ(host.PointPrompts(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(GetPoint(nullptr), APIERR_BADPARS);
}

TEST_F(PointInputTest, APressWhileWaitingRunsReentrantlyAndMayCancel) {
    const API_Guid column = host.AddElement(ElementSpec::Column({0, 0}, 1, 1, 0, 1));
    bool pressed = false;
    GSErrCode nested = NoError;
    // The callback runs inside the GetPoint call further down, not here. It captures by reference,
    // so pressed and nested must outlive that call.
    host.ClickElement(column, {0, 0, 1}, [&] {
        pressed = true;
        EXPECT_TRUE(host.WaitingForPoint());
        API_GetPointType inner = Request("inner");
        // Only one input may wait at a time: the nested request is refused, and the answer still
        // queued behind this click stays there.
        nested = GetPoint(&inner);
        EXPECT_EQ(ACAPI_InterfaceCommand(APIIo_CancelInputID, nullptr, nullptr), NoError);
    });
    // The press without a cancel leaves the click standing.
    host.ClickElement(column, {0, 0, 1}, [&] { pressed = true; });

    API_GetPointType answer = Request("paint");
    EXPECT_EQ(GetPoint(&answer), APIERR_CANCEL);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(nested, APIERR_REFUSEDCMD);
    EXPECT_FALSE(host.WaitingForPoint());
    // Two clicks were queued. The cancelled input used up the first, although its point was never
    // delivered, which leaves one.
    EXPECT_EQ(host.PendingPointAnswers(), 1u);

    pressed = false;
    answer = Request("paint");
    ASSERT_EQ(GetPoint(&answer), NoError);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(answer.elemGuid, column);
    EXPECT_EQ(answer.polygonIndex, 5) << "the top, the last face of a box";
    // Cancelling with no input waiting does nothing.
    EXPECT_EQ(ACAPI_InterfaceCommand(APIIo_CancelInputID, nullptr, nullptr), NoError);
}

TEST_F(PointInputTest, AClickOnAGivenPolygonComesBackAsThatPolygon) {
    const API_Guid slab = host.AddElement(ElementSpec::SlabWithHole({0, 0, 4, 3}, {1, 1, 3, 2}, 3, 0.25));
    const API_Guid wall = host.AddElement(ElementSpec::CurtainWall({0, 0}, {2, 0}, 0, 2, 2, 2));
    // Bodies and polygons per body. The slab is one body with 10 faces: top, bottom, four outer
    // sides and four around the hole. The wall has 10 bodies of 6 faces, so 10 + 60 clicks make
    // the round trip.
    for (const auto& [guid, bodies, polygons] : {std::make_tuple(slab, 1, 10), std::make_tuple(wall, 10, 6)})
        for (Int32 b = 0; b < bodies; ++b)
            for (Int32 p = 0; p < polygons; ++p) {
                host.ClickPolygon(guid, b, p);
                API_GetPointType answer = Request("paint");
                ASSERT_EQ(GetPoint(&answer), NoError);
                EXPECT_EQ(answer.bodyOffset, b);
                EXPECT_EQ(answer.polygonIndex, p);
            }
    // Indices count from 0, so body 1 and polygon 10 are each one past the end. The throw comes
    // while scripting, before anything is queued, as the pending count of 0 confirms.
    EXPECT_THROW(host.ClickPolygon(slab, 1, 0), std::logic_error);
    EXPECT_THROW(host.ClickPolygon(slab, 0, 10), std::logic_error);
    EXPECT_EQ(host.PendingPointAnswers(), 0u);
}

TEST_F(PointInputTest, AScriptedClickOffTheElementIsTheScriptsMistake) {
    const API_Guid column = host.AddElement(ElementSpec::Column({0, 0}, 1, 1, 0, 1));
    host.ClickElement(column, {0, 0, 0.5});  // inside the column, on no face
    API_GetPointType answer = Request("paint");
    EXPECT_THROW(GetPoint(&answer), std::logic_error);
    // The waiting state must be cleared even when the input ends by an exception.
    EXPECT_FALSE(host.WaitingForPoint());

    // Without asking for the element the click reports only the point.
    host.ClickElement(column, {0, 0, 1});
    answer = Request("paint");
    answer.reportElement = 0;
    ASSERT_EQ(GetPoint(&answer), NoError);
    EXPECT_EQ(answer.elemType, API_ZombieElemID);
}

TEST_F(PointInputTest, DatabaseAndGroupSwitchesAreServedAndLogged) {
    host.RecordCalls(true);
    API_DatabaseInfo info;
    ZeroRecord(info);
    ASSERT_EQ(ACAPI_DatabaseCommand(APIDb_GetCurrentDatabaseID, &info, nullptr), NoError);
    EXPECT_EQ(info.typeID, APIWind_FloorPlanID);

    // Set directly on the host, not through an API command, so it leaves no entry in the call log.
    host.SetCurrentDatabase(APIWind_SectionID, 3);
    ASSERT_EQ(ACAPI_DatabaseCommand(APIDb_GetCurrentDatabaseID, &info, nullptr), NoError);
    EXPECT_EQ(info.typeID, APIWind_SectionID);
    EXPECT_EQ(info.index, 3);
    API_DatabaseInfo plan;
    ZeroRecord(plan);
    plan.typeID = APIWind_FloorPlanID;
    ASSERT_EQ(ACAPI_DatabaseCommand(APIDb_ChangeCurrentDatabaseID, &plan, nullptr), NoError);
    EXPECT_EQ(host.CurrentDatabase().typeID, APIWind_FloorPlanID);
    // info still holds the section read earlier, so passing it back restores the index 3 as well
    // as the type.
    ASSERT_EQ(ACAPI_DatabaseCommand(APIDb_ChangeCurrentDatabaseID, &info, nullptr), NoError);
    EXPECT_EQ(host.CurrentDatabase().index, 3);
    API_DatabaseInfo bad = plan;
    bad.typeID = static_cast<API_DatabaseTypeID>(99);
    // A refused change leaves the current database as it was, yet it is logged like the others.
    EXPECT_EQ(ACAPI_DatabaseCommand(APIDb_ChangeCurrentDatabaseID, &bad, nullptr), APIERR_BADDATABASE);
    EXPECT_EQ(host.CurrentDatabase().typeID, APIWind_SectionID);

    // Starts as true so that the false expected below proves the command wrote to it.
    bool suspended = true;
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_IsSuspendGroupOnID, &suspended, nullptr), NoError);
    EXPECT_FALSE(suspended);
    ASSERT_EQ(ACAPI_ElementToolCommand(GS::Array<API_Guid>{}, APITool_SuspendGroups), NoError);
    ASSERT_EQ(ACAPI_EnvironmentCommand(APIEnv_IsSuspendGroupOnID, &suspended, nullptr), NoError);
    EXPECT_TRUE(suspended);
    // The same command toggles: the first call suspended the groups, this one resumes them.
    ASSERT_EQ(ACAPI_ElementToolCommand(GS::Array<API_Guid>{}, APITool_SuspendGroups), NoError);
    EXPECT_FALSE(host.GroupsSuspended());

    // Nine API calls in the order made; a database change also logs the requested type, here 1, 2
    // and the rejected 99.
    EXPECT_EQ(host.CallLog(),
              (std::vector<std::string>{
                  "DatabaseCommand GDAT", "DatabaseCommand GDAT", "DatabaseCommand CDAT 1",
                  "DatabaseCommand CDAT 2", "DatabaseCommand CDAT 99", "EnvironmentCommand ISSG",
                  "ElementToolCommand SUSP", "EnvironmentCommand ISSG", "ElementToolCommand SUSP"}));
}

}  // namespace
