// The stand-in host's element records and memos: reading them, writing exactly what
// the change mask and memo mask name inside an undoable step, undo, and the count of
// memo parts not disposed of.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"

namespace {

using host::sim::ElementSpec;
using host::sim::StoredElement;

// Exercises the simulated host's element store through the ACAPI calls an add-on makes. A test
// adds elements to its host, reads a record or memo back, edits that copy and writes it inside an
// undoable step, then looks at the stored element directly to see what landed. An edited copy has
// no effect until it is written, and the masks decide which parts of it count. Memo parts are
// handed out to the caller and have to be disposed of, as the host counts those still out. The
// later tests follow undo, redo and the observer that is told of changes.
class ElementChangeTest : public ::testing::Test {
protected:
    // Only the guid is filled in, so the host finds the element by it alone and supplies the type
    // and the other fields. A failed read is recorded as a test failure, but the record is
    // returned all the same and the test goes on.
    API_Element Get(const API_Guid& guid) {
        API_Element element;
        ZeroRecord(element);
        element.header.guid = guid;
        EXPECT_EQ(ACAPI_GetElement(&element), NoError);
        return element;
    }
    // The starting point for a change mask: a zeroed record marks no field, and each test then
    // adds marks for just the fields it wants written.
    static API_Element NoMarks() {
        API_Element mask;
        ZeroRecord(mask);
        return mask;
    }
    // One undoable step that changes the element.
    GSErrCode Change(API_Element& element, const API_Element* mask, API_ElementMemo* memo,
                     std::uint64_t partMask) {
        // The command passes on the result of its body, so the error codes the tests expect from
        // Change are those of ACAPI_ChangeElement itself.
        return ACAPI_CallUndoableCommand("Change",
                                         [&] { return ACAPI_ChangeElement(&element, mask, memo, partMask); });
    }
    // The caller takes over the parts handed out and has to dispose of the memo; assigning a new
    // memo over it loses them.
    API_ElementMemo Memo(const API_Guid& guid, std::uint64_t mask) {
        API_ElementMemo memo;
        ZeroRecord(memo);
        EXPECT_EQ(ACAPI_GetElementMemo(guid, &memo, mask), NoError);
        return memo;
    }

    // The test framework builds a new fixture for each test, so each starts with its own host. The
    // ACAPI calls take no host argument, yet act on this one.
    host::sim::Host host;
};

TEST_F(ElementChangeTest, WritesExactlyTheMarkedFields) {
    const API_Guid guid = host.AddElement(ElementSpec::Wall({0, 0}, {5, 0}, 0.3, 2.7));
    API_Element wall = Get(guid);
    EXPECT_EQ(wall.header.typeID, API_WallID);
    wall.wall.surfaces[0] = {7, 1};
    wall.wall.surfaces[1] = {8, 1};
    wall.wall.thickness = 0.5;
    wall.wall.height = 9;
    API_Element mask = NoMarks();
    SetChangeMark(mask.wall.surfaces[0].material);
    SetChangeMark(mask.wall.surfaces[0].overridden);
    // The record holds {8, 1} for this surface, but with only the index marked the stored surface
    // becomes {8, 0}.
    SetChangeMark(mask.wall.surfaces[1].material);  // the index, not its flag
    SetChangeMark(mask.wall.thickness);
    // A field counts as marked only when it holds the pattern SetChangeMark writes. One stray byte
    // is not enough, so the height stays 2.7 although the record says 9.
    reinterpret_cast<unsigned char*>(&mask.wall.height)[0] = 0x7F;  // not a mark
    ASSERT_EQ(Change(wall, &mask, nullptr, 0), NoError);

    const API_WallType& stored = host.Element(guid)->record.wall;
    EXPECT_EQ(stored.surfaces[0].material, 7);
    EXPECT_EQ(stored.surfaces[0].overridden, 1);
    EXPECT_EQ(stored.surfaces[1].material, 8);
    EXPECT_EQ(stored.surfaces[1].overridden, 0);
    EXPECT_EQ(stored.thickness, 0.5);
    EXPECT_EQ(stored.height, 2.7);
    EXPECT_EQ(stored.surfaces[2].material, 0);
}

TEST_F(ElementChangeTest, IsRefusedOutsideAStepAndOffTheFloorPlan) {
    const API_Guid guid = host.AddElement(ElementSpec::Column({0, 0}, 1, 1, 0, 3));
    API_Element column = Get(guid);
    column.column.surface = {3, 1};
    API_Element mask = NoMarks();
    SetChangeMark(mask.column.surface.material);
    // Called directly, with no undoable command around it, which is the one thing wrong with this
    // call.
    EXPECT_EQ(ACAPI_ChangeElement(&column, &mask, nullptr, 0), APIERR_REFUSEDCMD);

    // With a layout current, the same change is refused even inside a step. The floor plan is made
    // current again afterwards so that the next cases fail for their own reasons.
    host.SetCurrentDatabase(APIWind_LayoutID, 2);
    EXPECT_EQ(Change(column, &mask, nullptr, 0), APIERR_BADDATABASE);
    host.SetCurrentDatabase(APIWind_FloorPlanID);

    API_Element wrongKind = column;
    // The guid still names the column while the header claims a wall. The mismatch is refused, so
    // column data is not written as if it were a wall's.
    wrongKind.header.typeID = API_WallID;
    EXPECT_EQ(Change(wrongKind, &mask, nullptr, 0), APIERR_BADELEMENTTYPE);
    API_Element unknown = column;
    // Flipping one bit gives a well-formed guid that differs from the column's.
    unknown.header.guid.time_low ^= 1;
    EXPECT_EQ(Change(unknown, &mask, nullptr, 0), APIERR_BADID);
    // None of the four refused calls touched the stored surface, and the steps that failed left
    // nothing behind to undo.
    EXPECT_EQ(host.Element(guid)->record.column.surface.material, 0);
    EXPECT_TRUE(host.UndoHistory().empty());
}

TEST_F(ElementChangeTest, UndoRestoresTheElementAndItsModel) {
    const API_Guid guid = host.AddElement(ElementSpec::Morph(ElementSpec::BoxMesh({0, 0, 0}, 1, 1, 1)));
    API_Element morph = Get(guid);
    API_ElementMemo memo = Memo(guid, APIMemoMask_MorphMaterialMap);
    ASSERT_NE(memo.morphMaterialMapTable, nullptr);
    // The table has one entry for each polygon of the mesh, six for a box, so entry 2 paints the
    // body's polygon 2.
    ASSERT_EQ(memo.morphMaterialMapTable->GetSize(), 6u);
    (*memo.morphMaterialMapTable)[2] = {5, 1};
    ASSERT_EQ(Change(morph, nullptr, &memo, APIMemoMask_MorphMaterialMap), NoError);
    EXPECT_EQ(host.Element(guid)->morphMaterials[2].material, 5);
    // The model's value is only required to differ from 0, not to equal 5: the check does not
    // assume that the model numbers its materials as the element does.
    const std::int16_t painted = host.Model().bodies[0].polygonMaterials[2];
    EXPECT_NE(painted, 0);

    ASSERT_EQ(host.Undo(), NoError);
    EXPECT_EQ(host.Element(guid)->morphMaterials[2].material, 0);
    EXPECT_EQ(host.Model().bodies[0].polygonMaterials[2], 0);
    // The memo is the caller's copy, so undoing the step does not release it.
    ACAPI_DisposeElementMemo(&memo);
}

// An undo step keeps only the elements it wrote, or the whole list when the step was
// handed the whole project: undo, redo and a failed step each leave every element as
// it stood, however the step wrote them.
TEST_F(ElementChangeTest, UndoRedoAndAFailedStepPutBackEveryElement) {
    const API_Guid a = host.AddElement(ElementSpec::Wall({0, 0}, {5, 0}, 0.3, 2.7));
    const API_Guid b = host.AddElement(ElementSpec::Wall({0, 2}, {5, 2}, 0.3, 2.7));
    API_Element mask = NoMarks();
    SetChangeMark(mask.wall.height);
    // Looks both walls up afresh on each call, so that no pointer is held across a step that adds
    // to the list or puts an earlier one back.
    auto heights = [&] { return std::make_pair(host.Element(a)->record.wall.height, host.Element(b)->record.wall.height); };
    // Calls ACAPI_ChangeElement without a step of its own, unlike Change, because it runs inside
    // the step the loop opens. That is how several writes come to share one undo entry.
    auto write = [&](const API_Guid& guid, double height) {
        API_Element wall = Get(guid);
        wall.wall.height = height;
        return ACAPI_ChangeElement(&wall, &mask, nullptr, 0);
    };
    // The body of one undoable step, with the heights of a and b expected once it has succeeded.
    struct Case {
        const char* name;
        std::function<GSErrCode()> step;
        std::pair<double, double> after;
    };
    // The cases run in order on the same project, each starting where the last one ended: the
    // heights go from (2.7, 2.7) to (5, 2.7), then (7, 6), then (8, 9).
    const Case cases[] = {
        {"one element written twice", [&] { write(a, 4); return write(a, 5); }, {5, 2.7}},
        {"both elements", [&] { write(b, 6); return write(a, 7); }, {7, 6}},
        {"an element written, then the whole project handed out and added to, then written again",
         [&] {
             write(a, 8);
             // The copy has b's guid and makes the list one longer, so the size checks in the loop
             // show that undo and a failed step take it out again.
             host.Setup().elements.push_back(*host.Element(b));
             return write(b, 9);
         },
         {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = heights();
        const std::size_t count = host.CurrentProject().elements.size();
        ASSERT_EQ(ACAPI_CallUndoableCommand("Step", c.step), NoError);
        EXPECT_EQ(heights(), c.after);
        ASSERT_EQ(host.Undo(), NoError);
        EXPECT_EQ(heights(), before);
        EXPECT_EQ(host.CurrentProject().elements.size(), count);
        ASSERT_EQ(host.Redo(), NoError);
        EXPECT_EQ(heights(), c.after);
        // A second round trip shows that what the step kept is not used up by the first undo and
        // redo.
        ASSERT_EQ(host.Undo(), NoError);
        ASSERT_EQ(host.Redo(), NoError);
        EXPECT_EQ(heights(), c.after);

        // A new baseline is needed here, because the last redo left the step's result in place.
        const auto now = heights();
        const std::size_t elements = host.CurrentProject().elements.size();
        EXPECT_EQ(ACAPI_CallUndoableCommand("Failing", [&] {
                      c.step();
                      return APIERR_CANCEL;
                  }),
                  APIERR_CANCEL);
        EXPECT_EQ(heights(), now) << "a failed step";
        EXPECT_EQ(host.CurrentProject().elements.size(), elements);
    }
}

// The project changed outside any step (a prepared project opened, elements added or
// taken away) after steps that kept only what they wrote: undo and redo still put
// back each step's whole list of elements, the redone step's the list as it stood
// when it was redone.
TEST_F(ElementChangeTest, UndoAfterTheProjectWasSetUpAgainPutsBackTheWholeList) {
    const API_Guid a = host.AddElement(ElementSpec::Wall({0, 0}, {5, 0}, 0.3, 2.7));
    host.AddElement(ElementSpec::Wall({0, 2}, {5, 2}, 0.3, 2.7));
    API_Element mask = NoMarks();
    SetChangeMark(mask.wall.height);
    // Each call goes through Change and so makes a step of its own: the height goes from 2.7 to 4,
    // then to 5, and the undo below brings it back to 4.
    auto step = [&](double height) {
        API_Element wall = Get(a);
        wall.wall.height = height;
        return Change(wall, &mask, nullptr, 0);
    };
    ASSERT_EQ(step(4), NoError);
    ASSERT_EQ(step(5), NoError);
    ASSERT_EQ(host.Undo(), NoError);  // one step to redo, one to undo
    // With no walls left, a redo that only wrote a height would have no element to write to. It
    // has to bring back both walls, with a at 5.
    host.Setup().elements.clear();
    ASSERT_EQ(host.Redo(), NoError);
    ASSERT_EQ(host.CurrentProject().elements.size(), 2u);
    EXPECT_EQ(host.Element(a)->record.wall.height, 5);
    ASSERT_EQ(host.Undo(), NoError);
    EXPECT_TRUE(host.CurrentProject().elements.empty()) << "the list as it stood when the step was redone";
    // The step from 2.7 to 4 is undone from an empty list, and still gives both walls back with
    // the first height.
    ASSERT_EQ(host.Undo(), NoError);
    ASSERT_EQ(host.CurrentProject().elements.size(), 2u);
    EXPECT_EQ(host.Element(a)->record.wall.height, 2.7);
}

TEST_F(ElementChangeTest, AMemoHoldsOnlyTheMaskedParts) {
    const API_Guid object = host.AddElement(ElementSpec::LibraryPart(
        API_ObjectID, 3, {0, 0, 0}, 1, 1, 1, {ElementSpec::Parameter("mat", APIParT_Material, 4)}));
    const API_Guid morph = host.AddElement(ElementSpec::Morph(ElementSpec::BoxMesh({0, 0, 0}, 1, 1, 1)));
    EXPECT_EQ(Get(object).header.hasMemo, 1);

    // Asks for everything except the parameters. A part that was not asked for shows as a null
    // pointer, so code using a memo must test the pointer first.
    API_ElementMemo memo = Memo(object, ~std::uint64_t(APIMemoMask_AddPars));
    EXPECT_EQ(memo.params, nullptr);
    memo = Memo(object, APIMemoMask_AddPars);
    ASSERT_NE(memo.params, nullptr);
    ASSERT_EQ(BMGetHandleCount(memo.params), 1u);
    EXPECT_EQ((*memo.params)[0].typeID, APIParT_Material);
    EXPECT_EQ((*memo.params)[0].value, 4);
    EXPECT_EQ(memo.morphBody, nullptr);

    API_ElementMemo morphMemo = Memo(morph, APIMemoMask_MorphBody);
    ASSERT_NE(morphMemo.morphBody, nullptr);
    EXPECT_EQ(morphMemo.morphBody->GetPolygonCount(), 6u);
    // The material table has its own mask bit and does not come along with the body it belongs to.
    EXPECT_EQ(morphMemo.morphMaterialMapTable, nullptr);
    ACAPI_DisposeElementMemo(&memo);
    ACAPI_DisposeElementMemo(&morphMemo);
}

TEST_F(ElementChangeTest, WritesOnlyTheMemoPartsTheMaskNames) {
    const API_Guid guid = host.AddElement(ElementSpec::LibraryPart(
        API_DoorID, 2, {0, 0, 0}, 1, 0.1, 2, {ElementSpec::Parameter("leaf", APIParT_Material, 4)}));
    API_Element door = Get(guid);
    API_ElementMemo memo = Memo(guid, APIMemoMask_AddPars);
    (*memo.params)[0].value = 9;
    // The memo holds an edited parameter, but the mask names another part: the call succeeds and
    // the stored value stays 4. The same memo under the parameter mask then writes 9.
    ASSERT_EQ(Change(door, nullptr, &memo, APIMemoMask_Polygon), NoError);
    EXPECT_EQ(host.Element(guid)->params[0].value, 4);
    ASSERT_EQ(Change(door, nullptr, &memo, APIMemoMask_AddPars), NoError);
    EXPECT_EQ(host.Element(guid)->params[0].value, 9);
    ACAPI_DisposeElementMemo(&memo);

    // Parameters come only from a handle this host handed out, whose size it knows.
    API_AddParType** own = BMAllocateHandleOf<API_AddParType>(1);
    **own = (*host.Element(guid)).params[0];
    (*own)[0].value = 11;
    API_ElementMemo foreign;
    ZeroRecord(foreign);
    foreign.params = own;
    // The contents are a copy of the door's own parameter, and the count of one fits too. Only the
    // origin of the handle is wrong, and that alone refuses the change.
    EXPECT_EQ(Change(door, nullptr, &foreign, APIMemoMask_AddPars), APIERR_BADPARS);
    EXPECT_EQ(host.Element(guid)->params[0].value, 9);
    // The test allocated this handle, so the test frees it; disposing of a memo is for parts the
    // host handed out.
    BMKillHandle(reinterpret_cast<GSHandle*>(&own));
}

TEST_F(ElementChangeTest, CurtainWallPartsAreWrittenUnderEitherMaskAndKeepTheirIdentity) {
    const API_Guid guid = host.AddElement(ElementSpec::CurtainWall({0, 0}, {3, 0}, 0, 3, 3, 2));
    // Refers to the host's own element, so the checks after each write see the stored lists
    // without another lookup. Look it up again if elements are ever added or removed in between.
    const StoredElement& stored = *host.Element(guid);
    ASSERT_EQ(stored.panels.size(), 3u);
    ASSERT_EQ(stored.subPanels.size(), 3u);
    ASSERT_EQ(stored.frames.size(), 3u);  // two mullions, one transom
    ASSERT_EQ(stored.boundaryFrames.size(), 4u);
    API_Element wall = Get(guid);
    EXPECT_EQ(wall.curtainWall.nPanels, 3);
    EXPECT_EQ(wall.curtainWall.nSubPanels, 3);

    // The clicked-part mask brings and writes the placed lists.
    constexpr std::uint64_t partsMask = 0x3C000000, wholeMask = 0x180000000E00000;
    API_ElementMemo memo = Memo(guid, partsMask);
    ASSERT_NE(memo.cWallPanels, nullptr);
    ASSERT_NE(memo.cWallFrames, nullptr);
    memo.cWallPanels[1].surface = {6, 0};
    memo.cWallPanels[1].head.guid = API_Guid{};  // identity stays the host's
    ASSERT_EQ(Change(wall, nullptr, &memo, partsMask), NoError);
    EXPECT_EQ(stored.panels[1].surface.material, 6);
    EXPECT_EQ(stored.panels[1].surface.fromWall, 0);
    // The same panel's new surface was taken while its zeroed guid was ignored, so a caller cannot
    // change or wipe a part's identity through a memo.
    EXPECT_NE(stored.panels[1].head.guid, API_Guid{});
    ACAPI_DisposeElementMemo(&memo);

    // The whole-wall mask brings all four lists.
    API_ElementMemo whole = Memo(guid, wholeMask);
    ASSERT_NE(whole.cWallSubPanels, nullptr);
    ASSERT_NE(whole.cWallBoundaryFrames, nullptr);
    whole.cWallSubPanels[2].surface = {7, 0};
    whole.cWallBoundaryFrames[0].surfaces[0] = {8, 0};
    // Named by neither mask part: not written.
    ASSERT_EQ(Change(wall, nullptr, &whole, APIMemoMask_CWallPanels), NoError);
    EXPECT_EQ(stored.subPanels[2].surface.material, 0);
    // The memo is the same as in the call before, edits included; only the wider mask lets the
    // subpanel and the boundary frame through.
    ASSERT_EQ(Change(wall, nullptr, &whole, wholeMask), NoError);
    EXPECT_EQ(stored.subPanels[2].surface.material, 7);
    EXPECT_EQ(stored.boundaryFrames[0].surfaces[0].material, 8);
    ACAPI_DisposeElementMemo(&whole);

    // A list the host did not hand out cannot be written: its size is unknown.
    API_CWPanelType own[3] = {stored.panels[0], stored.panels[1], stored.panels[2]};
    API_ElementMemo foreign;
    ZeroRecord(foreign);
    foreign.cWallPanels = own;
    EXPECT_EQ(Change(wall, nullptr, &foreign, partsMask), APIERR_BADPARS);
    // Disposing succeeds but skips the foreign list. It is an array on the stack, so freeing it
    // would be an error, and the pointer is left standing where the host's own parts would be set
    // to null.
    EXPECT_EQ(ACAPI_DisposeElementMemo(&foreign), NoError);
    EXPECT_EQ(foreign.cWallPanels, own) << "not the host's to free";
    // Nor from a block handed out for another kind of part, though of the same count.
    API_ElementMemo swapped = Memo(guid, partsMask);
    // Both lists have three entries here, so a check of origin and count alone would pass and
    // frames would be read as panels. The host also has to know which kind of part each block was
    // handed out as.
    API_CWFrameType* frames = swapped.cWallFrames;
    swapped.cWallFrames = reinterpret_cast<API_CWFrameType*>(swapped.cWallPanels);
    swapped.cWallPanels = reinterpret_cast<API_CWPanelType*>(frames);
    EXPECT_EQ(Change(wall, nullptr, &swapped, partsMask), APIERR_BADPARS);
    // The host handed out both blocks, so both are released even though each sits in the other's
    // field, and the count below comes to 0.
    ACAPI_DisposeElementMemo(&swapped);
    EXPECT_EQ(host.OpenMemoParts(), 0u);
}

TEST_F(ElementChangeTest, AMorphTableOfTheWrongSizeChangesNothing) {
    const API_Guid guid = host.AddElement(ElementSpec::Morph(ElementSpec::BoxMesh({0, 0, 0}, 1, 1, 1)));
    API_Element morph = Get(guid);
    morph.morph.surface = {3, 1};
    API_Element mask = NoMarks();
    SetChangeMark(mask.morph.surface.material);
    API_ElementMemo memo = Memo(guid, APIMemoMask_MorphMaterialMap);
    // The box has six polygons, so a seventh entry makes the table one too long for the mesh.
    memo.morphMaterialMapTable->Push({1, 1});
    EXPECT_EQ(Change(morph, &mask, &memo, APIMemoMask_MorphMaterialMap), APIERR_BADPARS);
    // The marked surface was a valid change by itself, yet it is not kept when the memo is
    // refused: record and memo are written together or not at all.
    EXPECT_EQ(host.Element(guid)->record.morph.surface.material, 0);
    ACAPI_DisposeElementMemo(&memo);
}

TEST_F(ElementChangeTest, CountsMemoPartsAndParameterHandlesNotDisposedOf) {
    const API_Guid morph = host.AddElement(ElementSpec::Morph(ElementSpec::GridMesh(2, 2, 1)));
    const Int32 part = host.AddLibPart(u"Chair", {ElementSpec::Parameter("seat", APIParT_Material, 2),
                                                  ElementSpec::Parameter("legs", APIParT_Material, 3)});
    API_ElementMemo memo = Memo(morph, APIMemoMask_All);
    EXPECT_EQ(host.OpenMemoParts(), 2u);  // the mesh and its table

    API_LibPart libPart;
    ZeroRecord(libPart);
    // The size counts the closing zero, six units of two bytes for "Chair", so the copied name is
    // terminated.
    std::memcpy(libPart.name, u"Chair", sizeof u"Chair");
    ASSERT_EQ(ACAPI_SearchLibPart(&libPart), NoError);
    EXPECT_EQ(libPart.index, part);
    API_AddParType** params = nullptr;
    ASSERT_EQ(ACAPI_GetLibPartParams(libPart.index, &params), NoError);
    ASSERT_EQ(BMGetHandleCount(params), 2u);
    EXPECT_STREQ((*params)[1].name, "legs");
    // The index in a parameter counts from 1, while its place in the array counts from 0.
    EXPECT_EQ((*params)[1].index, 2);
    // The mesh, its table and the parameter handle make three. The handle counts once, however
    // many parameters it holds.
    EXPECT_EQ(host.OpenMemoParts(), 3u);

    // Reading into a memo that still holds parts leaks them.
    memo = Memo(morph, APIMemoMask_MorphBody);
    // The mesh and table from the first read are still counted though nothing points to them now,
    // so with the handle and the new mesh the count is 2 + 1 + 1 = 4.
    EXPECT_EQ(host.OpenMemoParts(), 4u);
    ASSERT_EQ(ACAPI_DisposeElementMemo(&memo), NoError);
    EXPECT_EQ(memo.morphBody, nullptr);
    EXPECT_EQ(host.OpenMemoParts(), 3u) << "the overwritten mesh and table are lost to the caller";
    ASSERT_EQ(ACAPI_DisposeAddParHandle(&params), NoError);
    EXPECT_EQ(params, nullptr);
    // What remains is the mesh and table lost above. Disposing works through the pointers in the
    // memo, so it cannot reach them any more.
    EXPECT_EQ(host.OpenMemoParts(), 2u);

    // This name is as long as "Chair", so it replaces the old one completely, closing zero
    // included.
    std::memcpy(libPart.name, u"Table", sizeof u"Table");
    EXPECT_EQ(ACAPI_SearchLibPart(&libPart), APIERR_BADNAME);
    EXPECT_EQ(ACAPI_GetLibPartParams(part + 1, &params), APIERR_BADINDEX);
    API_AddParType** foreign = BMAllocateHandleOf<API_AddParType>(1);
    // A handle the host did not hand out is refused and not freed, which is why killing it on the
    // next line is not a second release.
    EXPECT_EQ(ACAPI_DisposeAddParHandle(&foreign), APIERR_BADPARS);
    BMKillHandle(reinterpret_cast<GSHandle*>(&foreign));
}

// What the element observer was told: the event and the element's type.
std::vector<std::string> told;
const char* EventName(API_ElementDBEventID event) {
    switch (event) {
        case APINotifyElement_New: return "New";
        case APINotifyElement_Change: return "Change";
        case APINotifyElement_Delete: return "Delete";
        case APINotifyElement_Undo_Created: return "Undo_Created";
        case APINotifyElement_Undo_Modified: return "Undo_Modified";
        case APINotifyElement_Undo_Deleted: return "Undo_Deleted";
        case APINotifyElement_Redo_Created: return "Redo_Created";
        case APINotifyElement_Redo_Modified: return "Redo_Modified";
        case APINotifyElement_Redo_Deleted: return "Redo_Deleted";
    }
    // Reached for an event without a case above; the "?" then turns up in the recorded line and
    // breaks the comparison with the expected list.
    return "?";
}

// The observer of an add-on that reads the element it is told of, as the add-on does:
// it must find the host out of any step and the element as the event says.
GSErrCode Observer(const API_NotifyElementType* event) {
    // An observer is a plain function with no way to see the fixture, so it reaches the host under
    // test as the current one.
    host::sim::Host& host = host::sim::Host::Current();
    const host::sim::StoredElement* element = host.Element(event->elemHead.guid);
    // After these three events the element must be absent from the host, and after the others it
    // must be present.
    const bool gone = event->notifID == APINotifyElement_Delete || event->notifID == APINotifyElement_Undo_Deleted ||
                      event->notifID == APINotifyElement_Redo_Deleted;
    std::string line = std::string(EventName(event->notifID)) + " ";
    if (host.InUndoableStep()) line += "(during a step) ";
    // Catches both mismatches: an element reported gone that is still there, and one reported
    // present that is not. The remark goes into the recorded line, so the test fails with the
    // reason in its output.
    if ((element == nullptr) != gone) line += "(the host does not hold what it says) ";
    told.push_back(line + std::to_string(event->elemHead.typeID));
    return NoError;
}

TEST_F(ElementChangeTest, TheElementObserverIsToldOfEachChangeAfterItIsMade) {
    host.Interface().SetPhase(host::sim::AddOnPhase::Running);
    ASSERT_EQ(ACAPI_InstallElementObserver(Observer), NoError);
    // The list is global and only grows, so it is emptied before each stage to compare that
    // stage's events alone.
    told.clear();
    const API_Guid wall = host.AddElement(ElementSpec::Wall({0, 0}, {5, 0}, 0.2, 2.7));
    const API_Guid door = host.AddElement(ElementSpec::OpeningInWall(API_DoorID, 1, *host.Element(wall), 1.5, 0, 0.9, 2.1, 0, {}));
    const API_Guid slab = host.AddElement(ElementSpec::Slab({0, -2, 5, 4}, 0, 0.25));
    const std::string W = std::to_string(API_WallID), D = std::to_string(API_DoorID), S = std::to_string(API_SlabID);
    // Elements added outside any step are reported too, at once and in the order they were added.
    EXPECT_EQ(told, (std::vector<std::string>{"New " + W, "New " + D, "New " + S}));

    // A step that writes the wall twice and the slab once: each told once, after it.
    told.clear();
    API_Element w = Get(wall), s = Get(slab), mask = NoMarks();
    SetChangeMark(mask.wall.surfaces[0].material);
    SetChangeMark(mask.wall.begC);
    SetChangeMark(mask.slab.level);
    ASSERT_EQ(ACAPI_CallUndoableCommand("Edit", [&] {
                  w.wall.surfaces[0].material = 3;
                  ACAPI_ChangeElement(&w, &mask, nullptr, 0);
                  // The record still holds material 3 from the first write, so this second write
                  // adds the new start point without losing the surface.
                  w.wall.begC.x = -1;
                  ACAPI_ChangeElement(&w, &mask, nullptr, 0);
                  s.slab.level = 1;
                  return ACAPI_ChangeElement(&s, &mask, nullptr, 0);
              }),
              NoError);
    // Three writes give two events: the wall's two are merged into one, told once the step has
    // ended.
    EXPECT_EQ(told, (std::vector<std::string>{"Change " + W, "Change " + S}));

    // A failed step changed nothing: nothing is told.
    told.clear();
    EXPECT_EQ(ACAPI_CallUndoableCommand("Failed", [&] {
                  ACAPI_ChangeElement(&w, &mask, nullptr, 0);
                  return APIERR_GENERAL;
              }),
              APIERR_GENERAL);
    EXPECT_TRUE(told.empty());

    // Undo and redo of a step that kept only what it wrote.
    EXPECT_EQ(host.Undo(), NoError);
    EXPECT_EQ(host.Redo(), NoError);
    EXPECT_EQ(told, (std::vector<std::string>{"Undo_Modified " + W, "Undo_Modified " + S, "Redo_Modified " + W,
                                              "Redo_Modified " + S}));

    // The user deletes the wall, and the door standing in it goes with it.
    told.clear();
    EXPECT_TRUE(host.RemoveElement(wall));
    EXPECT_EQ(host.Element(door), nullptr);
    // The second removal finds no such wall: it returns false and adds no event to the two checked
    // below.
    EXPECT_FALSE(host.RemoveElement(wall));
    EXPECT_EQ(told, (std::vector<std::string>{"Delete " + W, "Delete " + D}));

    // An undo that puts back the whole list tells what it brought back, changed or took away.
    told.clear();
    // The deletion was not a step, so this undoes the older "Edit" by restoring the whole list as
    // it stood before. Wall and door are missing from the present list and count as created, even
    // though "Edit" never touched the door; the slab is there with another level and counts as
    // modified.
    EXPECT_EQ(host.Undo(), NoError);
    EXPECT_EQ(told, (std::vector<std::string>{"Undo_Created " + W, "Undo_Created " + D, "Undo_Modified " + S}));
    told.clear();
    // The redo goes back to the list as it stood before that undo, after the deletion: the slab
    // has level 1 again, and the wall and its door disappear once more.
    EXPECT_EQ(host.Redo(), NoError);
    EXPECT_EQ(told, (std::vector<std::string>{"Redo_Modified " + S, "Redo_Deleted " + W, "Redo_Deleted " + D}));

    // Stopped, it is told nothing.
    told.clear();
    // Passing null removes the observer; with it still in place, the slab added next would be told
    // as "New".
    ASSERT_EQ(ACAPI_InstallElementObserver(nullptr), NoError);
    host.AddElement(ElementSpec::Slab({0, 0, 1, 1}, 0, 0.25));
    EXPECT_TRUE(told.empty());
}

}  // namespace
