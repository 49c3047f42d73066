// The paint command against the stand-in host: every kind of element in both paint
// methods, what changes exactly, the undo of each step, and how painting ends.

#include "src/Painting/PaintElements.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/sim/ElementSpec.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/SyncException.hpp"

#include "tests/src/Painting/HostFault.hpp"
#include "tests/src/Painting/PaintingFixture.hpp"

namespace {

using namespace vinra;
using host::sim::StoredElement;
using testing_support::CapturedErrors;
using testing_support::PaintingFixture;

// Only for the 30-degree roof slope and the heights derived from it.
constexpr double pi = 3.14159265358979323846;
constexpr API_AttributeIndex betong = 1, tre = 2, hvit = 3;  // as the fixture numbers them
// The second field is the overridden flag, so a painted surface is expected to carry both the
// material and the flag. Setting the material alone would fail the byte comparison of the record.
constexpr API_SurfaceOverride painted{hvit, 1};              // the white paint is current after the refresh
// The second field is fromWall. Panels and frames start out as {0, 1}, taking their surface from
// the curtain wall, and painting has to clear that flag as well as set the material.
constexpr API_PartMaterial paintedPart{hvit, 0};
// Compared word for word with what the host was asked to show, so a change of the command's prompt
// has to be made here too.
const char* const prompt = "Click an element to paint it!";

// The reference line runs from (0, y) to (4, y). Unflipped, the body lies between y and y + 0.3;
// flipped, between y - 0.3 and y. The click points of the tests rest on these numbers.
StoredElement Wall(bool flipped = false, double y = 0) {
    StoredElement e = testing_support::NewElement(API_WallID);
    e.record.wall.begC = {0, y};
    e.record.wall.endC = {4, y};
    e.record.wall.thickness = 0.3;
    e.record.wall.height = 3;
    e.record.wall.flipped = flipped ? 1 : 0;
    // Slot 2 starts with an override of its own, so painting the top or an end has to replace a
    // material and not just fill an empty slot.
    e.record.wall.surfaces[2] = {tre, 1};
    return e;
}

StoredElement Slab() {
    StoredElement e = testing_support::NewElement(API_SlabID);
    e.record.slab.outline = {0, 0, 5, 4};
    // The level is the top face: with a thickness of 0.2 the slab reaches from z = 0 to z = 0.2,
    // and its edge is clicked at 0.1.
    e.record.slab.level = 0.2;
    e.record.slab.thickness = 0.2;
    return e;
}

// A roof rising at 30 degrees to the left of its pivot line along +x, with an eaves
// overhang of 0.5 that counts only when the overhang kind is 1.
StoredElement Roof(bool overhang, double slope = pi / 6) {
    StoredElement e = testing_support::NewElement(API_RoofID);
    API_RoofType& r = e.record.roof;
    r.pivotBeg = {0, 0};
    r.pivotEnd = {6, 0};
    r.depth = 4;
    r.slopeAngle = slope;
    // The underside passes through the pivot line at this level; the thickness goes on top of it.
    r.pivotLevel = 3;
    r.thickness = 0.25;
    // Set even for roofs without an overhang, so those cases also show that the value is ignored
    // while the kind is 0: their eaves are clicked at y = 0, those of an overhanging roof at y =
    // -0.5.
    r.eavesOverhang = 0.5;
    r.roofClass = 1;
    r.overhangKind = overhang ? 1 : 0;
    return e;
}
// Height of the underside at distance d from the pivot line, for the default slope: d = 2 gives 3
// + 2 * 0.577 = 4.155. A negative d lies under the overhang: d = -0.2 gives 2.885.
double RoofUnderside(double d) { return 3 + d * std::tan(pi / 6); }
// The thickness is measured square to the slope, so straight up it is 0.25 / cos 30 = 0.289, and d
// = 2 gives 4.443. Both helpers assume the default slope, which is why the flat roof cases write
// their heights, 3 and 3.25, as plain numbers.
double RoofTop(double d) { return RoofUnderside(d) + 0.25 / std::cos(pi / 6); }

StoredElement Shell() {
    StoredElement e = testing_support::NewElement(API_ShellID);
    e.record.shell.outline = {0, 0, 3, 3};
    // The level is the underside here, unlike the slab's: the shell reaches from z = 1 up to 1.1.
    e.record.shell.level = 1;
    e.record.shell.thickness = 0.1;
    return e;
}

StoredElement Mesh(std::int16_t bodyKind) {
    StoredElement e = testing_support::NewElement(API_MeshID);
    e.record.mesh.outline = {0, 0, 4, 4};
    // The top lies at z = 2 and the skirt hangs 0.5 below it, so a solid mesh has its bottom at z
    // = 1.5.
    e.record.mesh.level = 2;
    e.record.mesh.skirt = 0.5;
    // The kind decides which slots painting the whole mesh writes: 1 top, skirt and bottom, 2 top
    // and skirt, 3 the top alone. Kind 4 takes a click on its top but cannot be painted as a
    // whole.
    e.record.mesh.bodyKind = bodyKind;
    return e;
}

StoredElement BeamSegment() {
    StoredElement e = testing_support::NewElement(API_BeamSegmentID);
    e.record.beamSegment.begC = {0, 0};
    e.record.beamSegment.endC = {5, 0};
    // The level is the beam's top: with a height of 0.4 the bottom is at z = 2.6. The width of 0.2
    // is centred on the axis, so the sides are at y = 0.1 and y = -0.1.
    e.record.beamSegment.level = 3;
    e.record.beamSegment.width = 0.2;
    e.record.beamSegment.height = 0.4;
    return e;
}

// A 0.4 x 0.4 column (type 2) or column segment about the origin, 3 high.
StoredElement Column(API_ElemTypeID type) {
    StoredElement e = testing_support::NewElement(type);
    if (type == API_ColumnID) {
        e.record.column.width = e.record.column.depth = 0.4;
        e.record.column.height = 3;
    } else {
        e.record.columnSegment.width = e.record.columnSegment.depth = 0.4;
        e.record.columnSegment.height = 3;
    }
    return e;
}

// The unit cube as the morph's own mesh: faces bottom, top, front (y = 0), back, left, right.
StoredElement Morph() {
    StoredElement e = testing_support::NewElement(API_MorphID);
    e.morphBody = testing_support::UnitCube();
    return e;
}

API_AddParType Parameter(API_AddParID type, double value) {
    API_AddParType parameter;
    // Zeroed first, so that the fields not set below hold a known value.
    ZeroRecord(parameter);
    parameter.typeID = type;
    // Values are doubles whatever the type of the parameter, so a material index is stored as one
    // and compared as one.
    parameter.value = value;
    return parameter;
}

// A library-part element, a 1 x 0.2 x 1.2 box at the origin whose faces show its
// material parameters in turn. With the default parameters the face at x = 0 shows
// Betong and the one at x = 1 shows Tre.
StoredElement LibraryPart(API_ElemTypeID type, std::vector<API_AddParType> parameters, Int32 libInd = 1) {
    StoredElement e = testing_support::NewElement(type);
    // Objects and lamps keep their size and library index in the object record; the other kinds
    // used here, windows, doors and skylights, share the window record.
    if (type == API_ObjectID || type == API_LampID) {
        e.record.object.width = 1, e.record.object.depth = 0.2, e.record.object.height = 1.2;
        e.record.object.libInd = libInd;
    } else {
        e.record.window.width = 1, e.record.window.depth = 0.2, e.record.window.height = 1.2;
        e.record.window.libInd = libInd;
    }
    e.params = std::move(parameters);
    return e;
}
// Betong is held twice, at 0 and 3, and Tre once, at 2. The length at 1 shifts the later
// materials, so code that mistook the count of material parameters for an index into the list
// would write the wrong one. It must also keep its 0.9 when the whole element is painted.
std::vector<API_AddParType> DefaultParameters() {
    return {Parameter(APIParT_Material, betong), Parameter(APIParT_Length, 0.9),
            Parameter(APIParT_Material, tre), Parameter(APIParT_Material, betong)};
}

// A panel is a box given by a corner and three edge vectors. Its surface starts as {0, 1}: no
// material of its own, taken from the wall.
API_CWPanelType Panel(API_Coord3D origin, API_Coord3D a, API_Coord3D b, API_Coord3D c) {
    API_CWPanelType panel;
    ZeroRecord(panel);
    panel.surface = {0, 1};
    panel.origin = origin, panel.edgeA = a, panel.edgeB = b, panel.edgeC = c;
    return panel;
}
API_CWFrameType Frame(API_Coord3D origin, API_Coord3D a, API_Coord3D b, API_Coord3D c) {
    API_CWFrameType frame;
    ZeroRecord(frame);
    // All three surfaces start as taken from the wall, so a painted frame differs from a fresh one
    // in every material and every flag.
    for (auto& surface : frame.surfaces) surface = {0, 1};
    frame.origin = origin, frame.edgeA = a, frame.edgeB = b, frame.edgeC = c;
    return frame;
}

// Two 2 x 3 panels side by side with a sub-panel above them, a frame at each end and
// a boundary frame on top; 5 cm deep, in the plane y = 0..0.05.
StoredElement CurtainWall() {
    StoredElement e = testing_support::NewElement(API_CurtainWallID);
    e.record.curtainWall.begC = {0, 0};
    e.record.curtainWall.endC = {4, 0};
    e.record.curtainWall.height = 3.6;
    // Materials of the wall itself, different from the white paint: a click on one part must leave
    // them alone, while painting the whole replaces them.
    e.record.curtainWall.surfaces[0] = {tre, 1};
    e.record.curtainWall.surfaces[1] = {betong, 1};
    const API_Coord3D deep{0, 0.05, 0};
    e.panels = {Panel({0, 0, 0}, {2, 0, 0}, deep, {0, 0, 3}), Panel({2, 0, 0}, {2, 0, 0}, deep, {0, 0, 3})};
    e.subPanels = {Panel({0, 0, 3}, {4, 0, 0}, deep, {0, 0, 0.5})};
    e.frames = {Frame({-0.1, 0, 0}, {0, 0, 3.5}, {0.1, 0, 0}, deep),
                Frame({4, 0, 0}, {0, 0, 3.5}, {0.1, 0, 0}, deep)};
    e.boundaryFrames = {Frame({-0.1, 0, 3.5}, {4.2, 0, 0}, {0, 0, 0.1}, deep)};
    return e;
}
// What painting a whole curtain wall is expected to leave behind: the wall's own surfaces, both
// panel lists and both frame lists, inner frame material included.
void PaintAllParts(StoredElement& e) {
    // Field by field: the record is compared byte for byte, padding included.
    for (API_SurfaceOverride& surface : e.record.curtainWall.surfaces) {
        surface.material = hvit;
        // Cleared, not set: the wall's own surfaces end up with the flag at 0, unlike the other
        // element kinds, whose painted surfaces have it at 1. The constant for those kinds cannot
        // be used here.
        surface.overridden = 0;
    }
    for (auto* list : {&e.panels, &e.subPanels})
        for (auto& panel : *list) panel.surface = paintedPart;
    for (auto* list : {&e.frames, &e.boundaryFrames})
        for (auto& frame : *list) {
            for (auto& surface : frame.surfaces) surface = paintedPart;
            // A plain index without a flag beside it, so it is set apart from the three surfaces.
            frame.innerMaterial = hvit;
        }
}

// The record is compared as a whole, but parameters, morph faces, panels and frames by their
// material fields alone. A change to the geometry of a panel, for example, would go unnoticed
// here.
void ExpectSameElement(const StoredElement& expected, const StoredElement& actual) {
    EXPECT_TRUE(testing_support::SameRecord(expected.record, actual.record)) << "the element record";
    // The sizes are asserted before each loop because the loops index both lists by the expected
    // one's length.
    ASSERT_EQ(expected.params.size(), actual.params.size());
    for (std::size_t i = 0; i < expected.params.size(); ++i) {
        EXPECT_EQ(expected.params[i].typeID, actual.params[i].typeID) << "parameter " << i;
        EXPECT_EQ(expected.params[i].value, actual.params[i].value) << "parameter " << i;
    }
    ASSERT_EQ(expected.morphMaterials.size(), actual.morphMaterials.size());
    for (std::size_t j = 0; j < expected.morphMaterials.size(); ++j) {
        EXPECT_EQ(expected.morphMaterials[j].material, actual.morphMaterials[j].material) << "face " << j;
        EXPECT_EQ(expected.morphMaterials[j].overridden, actual.morphMaterials[j].overridden) << "face " << j;
    }
    // A failed ASSERT in a lambda leaves just the lambda, so a mismatch in one list does not keep
    // the lists after it from being compared.
    auto panels = [](const std::vector<API_CWPanelType>& a, const std::vector<API_CWPanelType>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].surface.material, b[i].surface.material) << "panel " << i;
            EXPECT_EQ(a[i].surface.fromWall, b[i].surface.fromWall) << "panel " << i;
        }
    };
    auto frames = [](const std::vector<API_CWFrameType>& a, const std::vector<API_CWFrameType>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(a[i].surfaces[k].material, b[i].surfaces[k].material) << "frame " << i;
                EXPECT_EQ(a[i].surfaces[k].fromWall, b[i].surfaces[k].fromWall) << "frame " << i;
            }
            EXPECT_EQ(a[i].innerMaterial, b[i].innerMaterial) << "frame " << i;
        }
    };
    panels(expected.panels, actual.panels);
    panels(expected.subPanels, actual.subPanels);
    frames(expected.frames, actual.frames);
    frames(expected.boundaryFrames, actual.boundaryFrames);
}

// What a click does to the element as it was.
using Change = std::function<void(StoredElement&)>;

struct PaintCase {
    const char* name;
    // A factory and not an element, so each check puts a fresh one into the project and a case
    // carries nothing over from the one before.
    std::function<StoredElement()> make;
    API_Coord3D point;
    PaintMethod method;
    // Applied to a copy of the element as the host stored it before the click; everything it does
    // not touch is thereby expected to stay the same.
    Change change;  // none: the step changes nothing
};

// Most tests here are tables run through Check. Those about how painting stops queue their clicks
// by hand and call the command directly, because they need to see which clicks are left over.
class PaintElementsTest : public PaintingFixture {
protected:
    // Paints one element of a fresh project beside a wall that must stay as it is,
    // then checks the change, the undo step, that nothing leaked, and the undo.
    void Check(const PaintCase& c) {
        SCOPED_TRACE(c.name);
        // The project is shared by the cases of one table, so the elements of the previous case
        // have to go first. The undo history and the prompts are kept, which is why they are
        // compared with the counts taken below.
        host.Setup().elements.clear();
        // Ten metres off to the side, out of reach of the click points, so any change to it means
        // that the command wrote to an element nobody clicked.
        const API_Guid bystander = host.AddElement(Wall(false, 10));
        const API_Guid guid = host.AddElement(c.make());
        // Read back from the host and not taken from the factory: the records are compared byte
        // for byte, so the starting point must be what the host actually stored.
        const StoredElement before = Stored(guid), bystanderBefore = Stored(bystander);
        const std::size_t steps = host.UndoHistory().size(), prompts = host.PointPrompts().size();

        PaintAt(guid, c.point, c.method);
        // With no change given, the expected element is simply the one before the click.
        StoredElement expected = before;
        if (c.change) c.change(expected);
        ExpectSameElement(expected, Stored(guid));
        ExpectSameElement(bystanderBefore, Stored(bystander));
        // Memo parts the command got from the host have to be handed back on every path, also when
        // nothing was written.
        EXPECT_EQ(host.OpenMemoParts(), 0u);
        // One prompt for the click, one for the next click the user cancels.
        EXPECT_EQ(host.PointPrompts().size(), prompts + 2);
        EXPECT_EQ(host.PointPrompts().back(), prompt);
        if (!c.change) {
            // Nothing to write: no step, which an undo would take back with nothing to
            // show for it, and the report says why nothing was painted.
            EXPECT_EQ(host.UndoHistory().size(), steps);
            ASSERT_FALSE(host.SessionReport().empty());
            // Finding the text from the back, starting at position 0, can only match at the very
            // start, so 0 means that the report begins with these words.
            EXPECT_EQ(
                std::string(host.SessionReport().back().text.ToCStr(CC_UTF8)).rfind("Nothing painted: ", 0),
                0u);
            return;
        }
        // Asserted, since the next line reads the last step. Exactly one is wanted even where many
        // surfaces or parts change, so the user takes a click back with one undo.
        ASSERT_EQ(host.UndoHistory().size(), steps + 1);
        EXPECT_EQ(host.UndoHistory().back(), "RePaint surface");
        // The same click again changes nothing, so it makes no step.
        PaintAt(guid, c.point, c.method);
        ExpectSameElement(expected, Stored(guid));
        EXPECT_EQ(host.UndoHistory().size(), steps + 1);

        // One undo has to restore everything, parameters and parts as well as the record.
        ASSERT_EQ(host.Undo(), NoError);
        ExpectSameElement(before, Stored(guid));
    }
    void CheckAll(const std::vector<PaintCase>& cases) {
        // A failed ASSERT returns from Check alone, so the remaining cases still run, and the
        // trace tells which one failed.
        for (const PaintCase& c : cases) Check(c);
    }
};

// Slot 1 is the face on the reference line and slot 0 the one a wall's thickness away from it,
// whichever side the body is on: unflipped these are y = 0 and y = 0.3, flipped y = 0 and y =
// -0.3. Top and ends share slot 2.
TEST_F(PaintElementsTest, WallsBySideOfTheirReferenceLine) {
    CheckAll({
        {"left face",
         [] { return Wall(); },
         {2, 0.3, 1.5},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.wall.surfaces[0] = painted; }},
        {"right face",
         [] { return Wall(); },
         {2, 0, 1.5},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.wall.surfaces[1] = painted; }},
        {"top",
         [] { return Wall(); },
         {2, 0.15, 3},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.wall.surfaces[2] = painted; }},
        {"end",
         [] { return Wall(); },
         {0, 0.15, 1.5},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.wall.surfaces[2] = painted; }},
        {"flipped, right face",
         [] { return Wall(true); },
         {2, -0.3, 1.5},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.wall.surfaces[0] = painted; }},
        {"flipped, left face",
         [] { return Wall(true); },
         {2, 0, 1.5},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.wall.surfaces[1] = painted; }},
        {"whole",
         [] { return Wall(); },
         {2, 0, 1.5},
         PaintWholeElement,
         [](StoredElement& e) {
             for (auto& s : e.record.wall.surfaces) s = painted;
         }},
    });
}

// Slabs and shells number their faces in opposite order: slot 0 is the top of a slab but the
// underside of a shell, slot 2 the reverse, and the edge is slot 1 in both. Roofs go like slabs.
TEST_F(PaintElementsTest, SlabsShellsAndRoofs) {
    // The underside is clicked at z = 3.058 near the eaves and at z = 4.732 high up. Both must
    // give the underside's slot, although the eaves face is clicked at z = 3.1, between the two:
    // height alone does not tell the faces apart.
    const double roofZ = RoofUnderside(0.1), roofHigh = RoofUnderside(3);
    CheckAll({
        {"slab top",
         Slab,
         {1, 1, 0.2},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.slab.surfaces[0] = painted; }},
        {"slab edge",
         Slab,
         {0, 1, 0.1},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.slab.surfaces[1] = painted; }},
        {"slab bottom",
         Slab,
         {1, 1, 0},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.slab.surfaces[2] = painted; }},
        {"slab whole",
         Slab,
         {1, 1, 0},
         PaintWholeElement,
         [](StoredElement& e) {
             for (auto& s : e.record.slab.surfaces) s = painted;
         }},
        {"shell top",
         Shell,
         {1, 1, 1.1},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.shell.surfaces[2] = painted; }},
        {"shell edge",
         Shell,
         {0, 1, 1.05},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.shell.surfaces[1] = painted; }},
        {"shell underside",
         Shell,
         {1, 1, 1},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.shell.surfaces[0] = painted; }},
        {"shell whole",
         Shell,
         {1, 1, 1},
         PaintWholeElement,
         [](StoredElement& e) {
             for (auto& s : e.record.shell.surfaces) s = painted;
         }},
        // The slot follows the clicked face's normal against the roof plane: top 1,
        // underside 3, eaves, gables and ridge end 2, with and without an overhang.
        {"roof top",
         [] { return Roof(false); },
         {3, 2, RoofTop(2)},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[0] = painted; }},
        {"roof underside near the eaves",
         [] { return Roof(false); },
         {3, 0.1, roofZ},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[2] = painted; }},
        {"roof underside high up",
         [] { return Roof(false); },
         {3, 3, roofHigh},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[2] = painted; }},
        {"overhanging roof underside",
         [] { return Roof(true); },
         {3, -0.2, RoofUnderside(-0.2)},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[2] = painted; }},
        {"overhanging roof top over the overhang",
         [] { return Roof(true); },
         {3, -0.2, RoofTop(-0.2)},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[0] = painted; }},
        {"roof eaves",
         [] { return Roof(false); },
         {3, 0, 3.1},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[1] = painted; }},
        {"overhanging roof eaves",
         [] { return Roof(true); },
         {3, -0.5, RoofUnderside(-0.5) + 0.1},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[1] = painted; }},
        {"roof ridge end",
         [] { return Roof(false); },
         {3, 4, RoofUnderside(4) + 0.1},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[1] = painted; }},
        {"roof upper gable",
         [] { return Roof(false); },
         {0, 3.5, (RoofUnderside(3.5) + RoofTop(3.5)) / 2},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[1] = painted; }},
        {"flat roof underside",
         [] { return Roof(false, 0); },
         {3, 2, 3},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[2] = painted; }},
        {"flat roof top",
         [] { return Roof(false, 0); },
         {3, 2, 3.25},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[0] = painted; }},
        {"flat roof edge",
         [] { return Roof(true, 0); },
         {6, 2, 3.1},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.roof.surfaces[1] = painted; }},
        {"roof whole",
         [] { return Roof(true); },
         {3, 2, RoofTop(2)},
         PaintWholeElement,
         [](StoredElement& e) {
             for (auto& s : e.record.roof.surfaces) s = painted;
         }},
    });
}

TEST_F(PaintElementsTest, MeshesByBodyKind) {
    auto surfaces = [](std::initializer_list<int> slots) {
        // The captured list does not own its numbers: they last until the end of the statement in
        // which the braces stand. So the calls have to stay inside the CheckAll call below; a
        // change stored in a variable first would read numbers that are gone.
        return [slots](StoredElement& e) {
            for (int slot : slots) e.record.mesh.surfaces[slot] = painted;
        };
    };
    // A click on the top of kind 4 paints like any other mesh. Its whole-element case is missing
    // from this table because it ends painting, which Check does not expect; the next test covers
    // it.
    CheckAll({
        {"solid, bottom", [] { return Mesh(1); }, {1, 1, 1.5}, PaintClickedSurface, surfaces({2})},
        {"solid, skirt", [] { return Mesh(1); }, {0, 1, 1.8}, PaintClickedSurface, surfaces({1})},
        {"solid, top", [] { return Mesh(1); }, {1, 1, 2}, PaintClickedSurface, surfaces({0})},
        {"skirted, skirt", [] { return Mesh(2); }, {0, 1, 1.8}, PaintClickedSurface, surfaces({1})},
        {"surface, top", [] { return Mesh(3); }, {1, 1, 2}, PaintClickedSurface, surfaces({0})},
        {"kind 4, top", [] { return Mesh(4); }, {1, 1, 2}, PaintClickedSurface, surfaces({0})},
        {"solid, whole", [] { return Mesh(1); }, {1, 1, 2}, PaintWholeElement, surfaces({0, 1, 2})},
        {"skirted, whole", [] { return Mesh(2); }, {1, 1, 2}, PaintWholeElement, surfaces({0, 1})},
        {"surface, whole", [] { return Mesh(3); }, {1, 1, 2}, PaintWholeElement, surfaces({0})},
    });
}

TEST_F(PaintElementsTest, AMeshOfBodyKind4AsAWholeStopsPainting) {
    const API_Guid guid = host.AddElement(Mesh(4));
    const StoredElement before = Stored(guid);
    host.ClickElement(guid, {1, 1, 2});
    // A second click that the command must not take: it is still pending afterwards only if
    // painting stopped by itself and did not just skip the element.
    host.ClickElement(guid, {1, 1, 2});
    controller.SetPaintMethod(PaintWholeElement);
    PaintElements(controller, Ask());
    ExpectSameElement(before, Stored(guid));
    EXPECT_TRUE(host.UndoHistory().empty());
    EXPECT_EQ(host.PendingPointAnswers(), 1u) << "painting stopped after the first click";
    EXPECT_EQ(host.OpenMemoParts(), 0u);
}

TEST_F(PaintElementsTest, BeamAndColumnSegmentsAndUnlistedKinds) {
    // Slots 0 to 3 run left, top, right, bottom, and 4 takes the end. Left and right are seen
    // along the axis from begin to end, so left is the side at y = 0.1.
    auto beam = [](int slot) {
        return [slot](StoredElement& e) { e.record.beamSegment.surfaces[slot] = painted; };
    };
    // The cases that end in nullptr have an empty change: Check then wants no undo step and a
    // report that begins with "Nothing painted: ". A column segment is painted in the same slot by
    // both methods.
    CheckAll({
        {"beam left side", BeamSegment, {2, 0.1, 2.8}, PaintClickedSurface, beam(0)},
        {"beam top", BeamSegment, {2, 0, 3}, PaintClickedSurface, beam(1)},
        {"beam right side", BeamSegment, {2, -0.1, 2.8}, PaintClickedSurface, beam(2)},
        {"beam bottom", BeamSegment, {2, 0, 2.6}, PaintClickedSurface, beam(3)},
        {"beam end", BeamSegment, {5, 0, 2.8}, PaintClickedSurface, beam(4)},
        {"beam whole",
         BeamSegment,
         {5, 0, 2.8},
         PaintWholeElement,
         [](StoredElement& e) {
             for (auto& s : e.record.beamSegment.surfaces) s = painted;
         }},
        {"column segment side",
         [] { return Column(API_ColumnSegmentID); },
         {0.2, 0, 1},
         PaintClickedSurface,
         [](StoredElement& e) { e.record.columnSegment.surfaces[0] = painted; }},
        {"column segment top, whole",
         [] { return Column(API_ColumnSegmentID); },
         {0, 0, 3},
         PaintWholeElement,
         [](StoredElement& e) { e.record.columnSegment.surfaces[0] = painted; }},
        {"column", [] { return Column(API_ColumnID); }, {0.2, 0, 1}, PaintClickedSurface, nullptr},
        {"column, whole", [] { return Column(API_ColumnID); }, {0.2, 0, 1}, PaintWholeElement, nullptr},
        {"window without parameters",
         [] { return LibraryPart(API_WindowID, {}); },
         {0, 0.1, 0.6},
         PaintWholeElement,
         nullptr},
        {"object without library part",
         [] { return LibraryPart(API_ObjectID, DefaultParameters(), -1); },
         {0, 0.1, 0.6},
         PaintWholeElement,
         nullptr},
    });
}

// Face numbers follow the cube's own list of faces: 1 is the top and 5 the right side.
TEST_F(PaintElementsTest, MorphsFaceByFace) {
    CheckAll({
        {"top face",
         Morph,
         {0.5, 0.5, 1},
         PaintClickedSurface,
         [](StoredElement& e) { e.morphMaterials[1] = painted; }},
        {"right face",
         Morph,
         {1, 0.5, 0.5},
         PaintClickedSurface,
         [](StoredElement& e) { e.morphMaterials[5] = painted; }},
        {"whole",
         Morph,
         {1, 0.5, 0.5},
         PaintWholeElement,
         [](StoredElement& e) {
             // Painting the whole also sets the morph's own surface in the record. A click on a
             // single face leaves that alone.
             e.record.morph.surface = painted;
             for (auto& face : e.morphMaterials) face = painted;
         }},
    });
}

TEST_F(PaintElementsTest, LibraryPartElementsByTheirMaterialParameters) {
    // Windows, doors and skylights use one record and objects and lamps another, but all of them
    // keep their materials in the parameter list, so the same three cases hold for each.
    for (API_ElemTypeID type : {API_WindowID, API_DoorID, API_ObjectID, API_LampID, API_SkylightID}) {
        SCOPED_TRACE(type);
        auto make = [type] { return LibraryPart(type, DefaultParameters()); };
        // Parameters 0 and 3 both hold Betong, so a click on that face is ambiguous; both change
        // because the fixture's answer is "Alle". Tre is held by parameter 2 alone. The length at
        // 1 must keep its value in all three cases.
        CheckAll({
            {"face showing Betong",
             make,
             {0, 0.1, 0.6},
             PaintClickedSurface,
             [](StoredElement& e) { e.params[0].value = e.params[3].value = hvit; }},
            {"face showing Tre",
             make,
             {1, 0.1, 0.6},
             PaintClickedSurface,
             [](StoredElement& e) { e.params[2].value = hvit; }},
            {"whole",
             make,
             {1, 0.1, 0.6},
             PaintWholeElement,
             [](StoredElement& e) { e.params[0].value = e.params[2].value = e.params[3].value = hvit; }},
        });
    }
}

TEST_F(PaintElementsTest, APaintMaterialWhoseNameTheModelCutsIsFoundAmongThePainters) {
    // White is the current paint at first, and the clicked face shows white already. Painting it
    // white would change nothing and make no step, so another paint is needed.
    controller.SelectMaterial(controller.materials[1]);  // the black paint
    CheckAll({
        {"face showing the white paint",
         [] {
             return LibraryPart(API_WindowID,
                                {Parameter(APIParT_Material, hvit), Parameter(APIParT_Material, betong)});
         },
         {0, 0.1, 0.6},
         PaintClickedSurface,
         [](StoredElement& e) { e.params[0].value = sort; }},
    });
}

TEST_F(PaintElementsTest, AMaterialWhoseNameTheModelCutsIsFoundByTheParameterThatHoldsIt) {
    // The 3D model cuts the name to 31 bytes; the parameter's own material, cut so, is it.
    const API_AttributeIndex long_ = AddMaterial(u"Lasur for utvendig kledning, mørk brun");
    CheckAll({
        {"face showing the long name",
         [long_] {
             // The second parameter holds Betong and must keep it: the match has to pick out the
             // one with the long name.
             return LibraryPart(API_DoorID,
                                {Parameter(APIParT_Material, long_), Parameter(APIParT_Material, betong)});
         },
         {0, 0.1, 0.6},
         PaintClickedSurface,
         [](StoredElement& e) { e.params[0].value = hvit; }},
    });
}

// The question which part to paint answered "Alle", as the fixture answers it.
TEST_F(PaintElementsTest, TwoParametersOfOneMaterialArePaintedTogether) {
    // Both faces show the same material, so the click says nothing about which parameter is meant.
    // One click and one undo step cover both of them.
    CheckAll({
        {"both hold Tre",
         [] {
             return LibraryPart(API_WindowID,
                                {Parameter(APIParT_Material, tre), Parameter(APIParT_Material, tre)});
         },
         {1, 0.1, 0.6},
         PaintClickedSurface,
         [](StoredElement& e) { e.params[0].value = e.params[1].value = hvit; }},
        {"a fresh part: both hold no material",
         [] {
             StoredElement e =
                 LibraryPart(API_DoorID, {Parameter(APIParT_Material, 0), Parameter(APIParT_Material, 0)});
             // The element's own material is cleared too, so the clicked face shows no material at
             // all and both parameters, at 0, match it.
             e.baseMaterial = 0;
             return e;
         },
         {1, 0.1, 0.6},
         PaintClickedSurface,
         [](StoredElement& e) { e.params[0].value = e.params[1].value = hvit; }},
    });
}

// A material parameter as a library part names it for a person ("Ramme").
API_AddParType Named(const std::string& name, double value, const std::u16string& description = {}) {
    // Without a description the question falls back on the parameter's name, so "frameMaterial" is
    // asked about where "Ramme" would otherwise be.
    return host::sim::ElementSpec::Parameter(name, APIParT_Material, value, description);
}

// A door of the given library part whose frame "Ramme" and leaf "Dørblad" hold the materials.
StoredElement Door(double frame, double leaf, Int32 libInd = 1) {
    // The frame is parameter 0 and the leaf parameter 1, in the same order as the parts of the
    // question, so an answer of 1 paints the leaf. The library index tells one part from another
    // when the last answer is remembered.
    return LibraryPart(API_DoorID, {Named("frameMaterial", frame, u"Ramme"), Named("fillMaterial", leaf, u"Dørblad")},
                       libInd);
}

// Which parts a click on a library part paints when several parameters show the
// clicked material: the user is asked and only the answer is painted.
struct QuestionCase {
    const char* name;
    std::function<StoredElement()> make;
    PaintMethod method;
    std::optional<std::size_t> answer;     // allParts for "Alle", nothing for cancel
    std::vector<std::u16string> asked;     // the parts of the question; empty: nothing asked
    // A negative entry means the value from before the click. It is needed where the factory adds
    // the material itself and its index is not known when the table is written.
    std::vector<double> values;            // the two material parameters afterwards
};

// Each case clicks the face at x = 0, which shows the frame. With Betong on the frame and Tre on
// the leaf there is one match and no question; with Tre on both there are two, and the user
// decides.
TEST_F(PaintElementsTest, SeveralParametersShowingTheClickedMaterialAreAskedAbout) {
    const std::vector<std::u16string> doorParts{u"Ramme", u"Dørblad"};
    const std::vector<QuestionCase> cases{
        {"one parameter holds it: nothing is asked", [] { return Door(betong, tre); }, PaintClickedSurface,
         allParts, {}, {hvit, tre}},
        {"both hold it: the frame chosen", [] { return Door(tre, tre); }, PaintClickedSurface, 0, doorParts,
         {hvit, tre}},
        {"both hold it: the leaf chosen", [] { return Door(tre, tre); }, PaintClickedSurface, 1, doorParts,
         {tre, hvit}},
        {"both hold it: \"Alle\"", [] { return Door(tre, tre); }, PaintClickedSurface, allParts, doorParts,
         {hvit, hvit}},
        {"cancelled: nothing painted", [] { return Door(tre, tre); }, PaintClickedSurface, std::nullopt,
         doorParts, {tre, tre}},
        {"a fresh part: both hold no material",
         [] {
             StoredElement e = Door(0, 0);
             e.baseMaterial = 0;
             return e;
         },
         PaintClickedSurface, 1, doorParts, {0, hvit}},
        // Two materials the 3D model cannot tell apart: one name in the first 31 bytes,
        // the same colour and shine.
        {"two materials the model cannot tell apart",
         [this] {
             // The names agree up to the G, the 32nd character, and differ from the 33rd on, so
             // both look the same once cut to 31 bytes. The ordinary space after the first word
             // keeps them out of the painter's list.
             const API_AttributeIndex a = AddMaterial(u"Vinra Dyp mose, innvendig vegg G20-40");
             const API_AttributeIndex b = AddMaterial(u"Vinra Dyp mose, innvendig vegg G40");
             return Door(a, b);
         },
         PaintClickedSurface, 0, doorParts, {hvit, -1}},
        {"a part that gives no names is asked by the parameters' own",
         [] {
             return LibraryPart(API_WindowID, {Named("frameMaterial", tre), Named("fillMaterial", tre)});
         },
         PaintClickedSurface, 1, {u"frameMaterial", u"fillMaterial"}, {tre, hvit}},
        {"the whole element: nothing is asked", [] { return Door(tre, tre); }, PaintWholeElement, 0, {},
         {hvit, hvit}},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.Setup().elements.clear();
        // The doors share library part 1, so an answer kept from the case before would be
        // preselected: after "the leaf chosen" the next question would start at 1 and not at
        // "Alle".
        controller.partAnswers.clear();
        asked.clear();
        // Has to be in place before the click, since the question is answered while the command
        // runs.
        answer = c.answer;
        const API_Guid guid = host.AddElement(c.make());
        const StoredElement before = Stored(guid);
        const std::size_t steps = host.UndoHistory().size(), reports = host.SessionReport().size();
        PaintAt(guid, {0, 0.1, 0.6}, c.method);
        if (c.asked.empty()) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].parts, c.asked);
            // "Alle" comes after the last part, so with two parts its position is 2.
            EXPECT_EQ(asked[0].preselected, c.asked.size()) << "\"Alle\" until the user answers otherwise";
        }
        const std::vector<API_AddParType>& params = Stored(guid).params;
        ASSERT_EQ(params.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(params[i].value, c.values[i] < 0 ? before.params[i].value : c.values[i]) << "parameter " << i;
        // Worked out from the stored values and not from the case, so the step is expected exactly
        // when something differs, also for the cancelled question.
        const bool changed = params[0].value != before.params[0].value || params[1].value != before.params[1].value;
        EXPECT_EQ(host.UndoHistory().size(), steps + (changed ? 1 : 0));
        // A cancel differs from the other clicks that change nothing: those explain themselves in
        // the report, while here the user knows why.
        if (!c.answer) {
            EXPECT_EQ(host.SessionReport().size(), reports) << "a cancel says nothing and checks nothing";
            EXPECT_EQ(host.OpenMemoParts(), 0u);
        }
    }
}

// The order of the clicks matters, as each one leaves behind the answer that the next click on the
// same library part finds preselected.
TEST_F(PaintElementsTest, TheLastAnswerIsPreselectedOnTheSameLibraryPartOnly) {
    controller.SetPaintMethod(PaintClickedSurface);
    const API_Guid first = host.AddElement(Door(tre, tre, 1));
    const API_Guid second = host.AddElement(Door(tre, tre, 1));
    const API_Guid other = host.AddElement(Door(tre, tre, 2));
    auto click = [&](const API_Guid& guid, std::optional<std::size_t> given) {
        answer = given;
        PaintAt(guid, {0, 0.1, 0.6}, PaintClickedSurface);
        EXPECT_FALSE(asked.empty());
        // The lambda returns a value, so it cannot use ASSERT. If nothing was asked, 99 matches no
        // expected position and the caller's comparison fails too, without reading from an empty
        // list.
        return asked.empty() ? std::size_t(99) : asked.back().preselected;
    };
    // The numbers are positions in the question: 0 the frame, 1 the leaf, 2 "Alle".
    EXPECT_EQ(click(first, 1), 2u) << "nothing answered yet: \"Alle\"";
    EXPECT_EQ(Stored(first).params[1].value, hvit);
    EXPECT_EQ(click(second, std::nullopt), 1u) << "the leaf, answered on the same part";
    EXPECT_EQ(click(other, 0), 2u) << "another library part has its own answer";
    // The cancel before this left the second door with Tre in both parameters, so it can be
    // clicked again and still raises the question.
    EXPECT_EQ(click(second, allParts), 1u) << "a cancel leaves the answer as it was";
    EXPECT_EQ(Stored(second).params[0].value, hvit);
    EXPECT_EQ(Stored(second).params[1].value, hvit);
    // A new door, because the ones painted so far no longer hold Tre in both parameters.
    const API_Guid third = host.AddElement(Door(tre, tre, 1));
    EXPECT_EQ(click(third, 0), 2u) << "\"Alle\" given last";
    const API_Guid fourth = host.AddElement(Door(tre, tre, 2));
    EXPECT_EQ(click(fourth, 0), 0u) << "the frame, answered on the other part";
}

TEST_F(PaintElementsTest, ACancelledQuestionMakesNoStepAndPaintingGoesOn) {
    const API_Guid door = host.AddElement(Door(tre, tre));
    const API_Guid wall = host.AddElement(Wall(false, 10));
    const StoredElement before = Stored(door);
    answer = std::nullopt;
    // Both clicks are queued before the command starts, so the wall is painted only if the
    // cancelled question leaves the command running.
    host.ClickElement(door, {0, 0.1, 0.6});
    host.ClickElement(wall, {2, 10, 1.5});
    controller.SetPaintMethod(PaintClickedSurface);
    PaintElements(controller, Ask());
    EXPECT_EQ(asked.size(), 1u);
    ExpectSameElement(before, Stored(door));
    EXPECT_EQ(host.PointPrompts().size(), 3u) << "the door, the wall, and the click the user cancels";
    ASSERT_EQ(host.UndoHistory().size(), 1u) << "the wall's step only";
    // The door is compared again after the undo: the one step must belong to the wall, with
    // nothing of the door in it.
    ASSERT_EQ(host.Undo(), NoError);
    ExpectSameElement(before, Stored(door));
    EXPECT_TRUE(host.UndoHistory().empty());
}

// Nobody to ask (a caller without a window): the click cannot say which part, so
// nothing is painted.
TEST_F(PaintElementsTest, WithoutAnyoneToAskAnAmbiguousClickPaintsNothing) {
    const API_Guid door = host.AddElement(Door(tre, tre));
    const StoredElement before = Stored(door);
    host.ClickElement(door, {0, 0.1, 0.6});
    controller.SetPaintMethod(PaintClickedSurface);
    // An empty question in place of the fixture's. With both parameters on Tre the command would
    // have to ask, and it must do without calling what is not there.
    PaintElements(controller, {});
    ExpectSameElement(before, Stored(door));
    EXPECT_TRUE(host.UndoHistory().empty());
}

TEST_F(PaintElementsTest, AClickedSurfaceWhoseMaterialNoParameterHoldsStopsPaintingAndSaysWhy) {
    // The frame's material is gone: the 3D model shows the element's own (Betong) there,
    // which no parameter holds.
    const API_AttributeIndex gone = AddMaterial(u"Eik");
    // The slot is kept and marked as deleted, so the parameter still holds an index that no longer
    // leads to a material. Indices start at 1, hence the subtraction.
    host.Setup().materials[static_cast<std::size_t>(gone - 1)].deleted = true;
    const API_Guid guid = host.AddElement(
        LibraryPart(API_DoorID, {Parameter(APIParT_Material, gone), Parameter(APIParT_Material, tre)}));
    const StoredElement before = Stored(guid);
    host.ClickElement(guid, {0, 0.1, 0.6});
    // This face shows Tre, which a parameter does hold, so the click could be painted. That it
    // stays pending shows that painting stopped and did not merely pass over the first click.
    host.ClickElement(guid, {1, 0.1, 0.6});
    controller.SetPaintMethod(PaintClickedSurface);
    PaintElements(controller, Ask());
    ExpectSameElement(before, Stored(guid));
    EXPECT_TRUE(host.UndoHistory().empty()) << "no step that changes nothing";
    EXPECT_EQ(host.PendingPointAnswers(), 1u) << "painting stopped at the first click";
    ASSERT_EQ(host.SessionReport().size(), 1u);
    EXPECT_EQ(host.SessionReport()[0].text.ToCStr(CC_UTF8),
              std::string("Painting stopped: the clicked surface shows a material that none of the element's "
                          "material parameters holds, so nothing was painted. Paint the whole element "
                          "(\"Hele elementet\") instead."));
    EXPECT_EQ(host.OpenMemoParts(), 0u);
}

// The points lie on one part each: x = 3 in the second panel (2 to 4), z = 3.2 in the sub-panel (3
// to 3.5), x = 4.05 in the second frame (4 to 4.1) and z = 3.55 in the boundary frame (3.5 to
// 3.6). A clicked frame gets all its surfaces and its inner material.
TEST_F(PaintElementsTest, CurtainWallPanelsAndFrames) {
    CheckAll({
        {"second panel",
         CurtainWall,
         {3, 0, 1.5},
         PaintClickedSurface,
         [](StoredElement& e) { e.panels[1].surface = paintedPart; }},
        {"sub-panel",
         CurtainWall,
         {1, 0.05, 3.2},
         PaintClickedSurface,
         [](StoredElement& e) { e.subPanels[0].surface = paintedPart; }},
        {"second frame",
         CurtainWall,
         {4.05, 0, 1},
         PaintClickedSurface,
         [](StoredElement& e) {
             for (auto& s : e.frames[1].surfaces) s = paintedPart;
             e.frames[1].innerMaterial = hvit;
         }},
        {"boundary frame",
         CurtainWall,
         {1, 0, 3.55},
         PaintClickedSurface,
         [](StoredElement& e) {
             for (auto& s : e.boundaryFrames[0].surfaces) s = paintedPart;
             e.boundaryFrames[0].innerMaterial = hvit;
         }},
        {"whole", CurtainWall, {3, 0, 1.5}, PaintWholeElement, PaintAllParts},
    });
}

TEST_F(PaintElementsTest, ACurtainWallPartWhoseBodyIsDeletedIsSkipped) {
    const API_Guid guid = host.AddElement(CurtainWall());
    // The part's guid is taken from the host's stored copy, as the factory leaves it zero.
    host.DeleteBodies(Stored(guid).panels[0].head.guid);
    // Taken after the body is gone, so the comparison covers what the click does and nothing else.
    StoredElement expected = Stored(guid);
    // The point is on the second panel. The search meets the first one before it and has to go on
    // past its missing body.
    PaintAt(guid, {3, 0, 1.5}, PaintClickedSurface);
    expected.panels[1].surface = paintedPart;
    ExpectSameElement(expected, Stored(guid));
    EXPECT_EQ(host.UndoHistory().back(), "RePaint surface");
}

TEST_F(PaintElementsTest, ACurtainWallClickOnNoPartStopsPainting) {
    const API_Guid guid = host.AddElement(CurtainWall());
    const StoredElement before = Stored(guid);
    std::string errors;
    {
        // The host finds no 3D body for any part: no part holds the point.
        testing_support::HostFault fault(host, "GetElement3DInfo", 0, APIERR_GENERAL);
        CapturedErrors captured;
        host.ClickElement(guid, {3, 0, 1.5});
        host.ClickElement(guid, {3, 0, 1.5});
        PaintElements(controller, Ask());
        // Read while the capture is still alive, as it ends with the block.
        errors = captured.Text();
    }
    EXPECT_EQ(errors, "Could not detect the clicked polygon of a curtain wall element!\n");
    ExpectSameElement(before, Stored(guid));
    EXPECT_TRUE(host.UndoHistory().empty());
    // One of the two clicks is left over on purpose: it is the one the second half of this test
    // runs on.
    EXPECT_EQ(host.PendingPointAnswers(), 1u);
    EXPECT_EQ(host.OpenMemoParts(), 0u);

    // Any other error stops painting without a word.
    {
        testing_support::HostFault fault(host, "GetElement3DInfo", 0, APIERR_NO3D);
        CapturedErrors captured;
        // No new click is queued here; the command takes the one left from above, so none is
        // pending at the end.
        PaintElements(controller, Ask());
        errors = captured.Text();
    }
    EXPECT_EQ(errors, "");
    ExpectSameElement(before, Stored(guid));
    EXPECT_EQ(host.PendingPointAnswers(), 0u);
}

TEST_F(PaintElementsTest, AMalformedPolygonLeavesTheCommandWithTheHostPutBack) {
    const API_Guid guid = host.AddElement(CurtainWall());
    const StoredElement before = Stored(guid);
    // A section window, so the command has to switch to the floor plan to paint. Being back in
    // section 4 afterwards can then be told from never having returned.
    host.SetCurrentDatabase(APIWind_SectionID, 4);
    {
        // With an error code of NoError the call itself succeeds, but every polygon edge of even
        // index reads as a contour end. The polygon falls apart into rings too short to be one,
        // which raises the exception expected below.
        testing_support::HostFault fault(host, "GetComponent3D", 0, NoError);
        controller.SetPaintMethod(PaintClickedSurface);
        host.ClickElement(guid, {3, 0, 1.5});
        try {
            PaintElements(controller, Ask());
            ADD_FAILURE() << "no exception";
        } catch (const tessel::TesselException& e) {
            EXPECT_STREQ(e.what(), "Insufficient number of vertices in a polygon!");
        }
    }
    ExpectSameElement(before, Stored(guid));
    EXPECT_TRUE(host.UndoHistory().empty());
    // The exception leaves the command halfway, so database, group suspension and memo have to be
    // put back on the way out and not just at its normal end.
    EXPECT_EQ(host.CurrentDatabase().typeID, APIWind_SectionID);
    EXPECT_EQ(host.CurrentDatabase().index, 4);
    EXPECT_FALSE(host.GroupsSuspended());
    EXPECT_EQ(host.OpenMemoParts(), 0u);
}

TEST_F(PaintElementsTest, HowPaintingEnds) {
    const API_Guid wall = host.AddElement(Wall());
    const API_Guid slab = host.AddElement(Slab());

    // Without a current material nothing is asked.
    PaletteController empty;
    host.ClickElement(wall, {2, 0, 1.5});
    PaintElements(empty, Ask());
    EXPECT_TRUE(host.PointPrompts().empty());
    // The click was not taken. It stays at the head of the queue and is the first one the next run
    // gets.
    EXPECT_EQ(host.PendingPointAnswers(), 1u);

    // Clicks on two elements, then into empty space: two steps, then the end.
    host.ClickElement(slab, {1, 1, 0.2});
    host.ClickEmptySpace({20, 20, 0});
    host.ClickElement(wall, {2, 0, 1.5});
    PaintElements(controller, Ask());
    EXPECT_EQ(host.UndoHistory(), (std::vector<std::string>{"RePaint surface", "RePaint surface"}));
    // Three prompts: the wall click left from above, the slab, and the empty space, which ends
    // painting before the last wall click is asked for.
    EXPECT_EQ(host.PointPrompts(), (std::vector<std::string>{prompt, prompt, prompt}));
    EXPECT_EQ(host.PendingPointAnswers(), 1u);
    EXPECT_EQ(Stored(wall).record.wall.surfaces[1].material, hvit);
    EXPECT_EQ(Stored(slab).record.slab.surfaces[0].material, hvit);

    // The wall clicked last, then the user cancels the click. The slab shows the
    // material already: no step.
    host.CancelPointInput();
    host.ClickElement(slab, {1, 1, 0.2});
    PaintElements(controller, Ask());
    // The run takes the wall click left over, on a face that is white already, and then the
    // cancel. Neither adds to the two steps, and the slab click stays pending.
    EXPECT_EQ(host.UndoHistory().size(), 2u);
    EXPECT_EQ(host.PendingPointAnswers(), 1u);
}

// Here the input itself is cancelled while the command waits for it. In the test after this one
// the click is still delivered, and the command has to notice on its own that painting was
// switched off.
TEST_F(PaintElementsTest, APaletteButtonPressDuringTheClickEndsPainting) {
    const API_Guid wall = host.AddElement(Wall());
    const StoredElement before = Stored(wall);
    // The paint button's second press: painting off, the pending input cancelled.
    host.ClickElement(wall, {2, 0, 1.5}, [] {
        paintingActive = false;
        ACAPI_InterfaceCommand(APIIo_CancelInputID, nullptr, nullptr);
    });
    host.ClickElement(wall, {2, 0, 1.5});
    PaintElements(controller, Ask());
    ExpectSameElement(before, Stored(wall));
    EXPECT_TRUE(host.UndoHistory().empty());
    EXPECT_EQ(host.PointPrompts().size(), 1u);
    EXPECT_EQ(host.PendingPointAnswers(), 1u) << "no second click asked for";
    EXPECT_FALSE(host.WaitingForPoint());
}

TEST_F(PaintElementsTest, PaintingSwitchedOffDuringTheClickPaintsNothing) {
    const API_Guid wall = host.AddElement(Wall());
    const StoredElement before = Stored(wall);
    // The click still comes through, but painting has ended meanwhile.
    host.ClickElement(wall, {2, 0, 1.5}, [] { paintingActive = false; });
    PaintElements(controller, Ask());
    ExpectSameElement(before, Stored(wall));
    EXPECT_TRUE(host.UndoHistory().empty());
}

TEST_F(PaintElementsTest, AMaterialChosenDuringTheClickIsTheOnePainted) {
    const API_Guid wall = host.AddElement(Wall());
    // The choice is made while the command waits for the point, so the current material has to be
    // read after the click arrives. Read before, it would still be the white one.
    host.ClickElement(wall, {2, 0, 1.5}, [this] { controller.SelectMaterial(controller.materials[1]); });
    PaintElements(controller, Ask());
    EXPECT_EQ(Stored(wall).record.wall.surfaces[1].material, sort);

    // No material chosen any more: the click paints nothing and painting ends.
    const StoredElement before = Stored(wall);
    // The face at y = 0.3 has not been painted yet, so a command that went on with the material it
    // had before would show up as a change.
    host.ClickElement(wall, {2, 0.3, 1.5}, [this] { controller.SelectMaterial(nullptr); });
    host.ClickElement(wall, {2, 0.3, 1.5});
    PaintElements(controller, Ask());
    ExpectSameElement(before, Stored(wall));
    EXPECT_EQ(host.UndoHistory().size(), 1u);
    EXPECT_EQ(host.PendingPointAnswers(), 1u);
}

TEST_F(PaintElementsTest, TheFloorPlanAndSuspendedGroupsNeedNoSwitching) {
    const API_Guid wall = host.AddElement(Wall());
    host.RecordCalls(true);
    // Groups are suspended already and the project is on its floor plan, so neither the database
    // nor the groups need switching and neither call may appear in the log.
    host.SetGroupsSuspended(true);
    PaintAt(wall, {2, 0, 1.5}, PaintClickedSurface);
    for (const std::string& call : host.CallLog()) {
        // Matched by its beginning, as the log line may go on after the command; the group call
        // below is compared whole.
        EXPECT_NE(call.rfind("DatabaseCommand CDAT", 0), 0u) << call;
        EXPECT_NE(call, "ElementToolCommand SUSP");
    }
    EXPECT_TRUE(host.GroupsSuspended());
    EXPECT_EQ(Stored(wall).record.wall.surfaces[1].material, hvit);

    // From a section with groups free: painted on the floor plan, and everything put back.
    host.SetCurrentDatabase(APIWind_SectionID, 2);
    host.SetGroupsSuspended(false);
    // The other face of the wall, still unpainted, so this run has something to write as well.
    PaintAt(wall, {2, 0.3, 1.5}, PaintClickedSurface);
    EXPECT_EQ(Stored(wall).record.wall.surfaces[0].material, hvit);
    EXPECT_EQ(host.CurrentDatabase().typeID, APIWind_SectionID);
    EXPECT_EQ(host.CurrentDatabase().index, 2);
    EXPECT_FALSE(host.GroupsSuspended());
}

TEST(PromptCut, CHTruncateKeepsWholeCharacters) {
    struct Case {
        const char* text;
        Int32 size;
        GSCharCode code;
        const char* result;
    };
    // The size counts the closing zero: 4 leaves room for "Cli". With 3, two bytes fit, which
    // would cut the two-byte å of UTF-8 in half, so it is dropped whole; in the Western code page
    // it is one byte and stays. A size of 1 holds the zero alone.
    const Case cases[] = {
        {"Click", 256, CC_Default, "Click"},   {"Click", 4, CC_Default, "Cli"},
        {"a\xC3\xA5", 3, CC_UTF8, "a"},        {"a\xC3\xA5", 4, CC_UTF8, "a\xC3\xA5"},
        {"a\xE5z", 3, CC_WinWestern, "a\xE5"}, {"abc", 1, CC_Default, ""},
    };
    for (const Case& c : cases) {
        char buffer[256];
        // Filled with x first, so a closing zero that was never written shows up as extra
        // characters in the comparison.
        std::memset(buffer, 'x', sizeof buffer);
        CHTruncate(c.text, buffer, c.size, c.code);
        EXPECT_STREQ(buffer, c.result) << c.text << " in " << c.size;
    }
}

}  // namespace

// The current material is taken away behind the palette's back (no refresh told it):
// before each step the command finds it gone, writes nothing, reads the list again
// and says why in the session report.
TEST_F(PaintElementsTest, AMaterialGoneFromTheProjectIsNeverWritten) {
    struct Case {
        const char* name;
        std::function<void(host::sim::Project&)> change;
    };
    const Case cases[] = {
        {"deleted", [](host::sim::Project& p) { p.materials[hvit - 1].deleted = true; }},
        {"another material in its slot",
         [](host::sim::Project& p) { p.materials[hvit - 1].name = GS::UniString(u"Hvit gammel"); }},
    };
    // Each case damages the project, so it is kept here as it was and put back before the next
    // one.
    const host::sim::Project scene = host.CurrentProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.Setup() = scene;
        host.ClearSessionReport();
        // Comes after the project is put back: the previous case left the controller with the one
        // paint that remained, and the white one has to be in its list again to be selected.
        controller.Refresh();
        for (const auto& material : controller.materials)
            if (material->index == hvit) controller.SelectMaterial(material);
        ASSERT_EQ(controller.currentMaterial->index, hvit);
        const API_Guid wall = host.AddElement(Wall());
        const StoredElement before = Stored(wall);
        // Done after the selection and without a refresh, so the controller still holds the white
        // paint while the project no longer does. In the second case the index is still in use, so
        // checking the index alone would not be enough.
        c.change(host.Setup());
        host.ClickElement(wall, {2, 0, 1.5});
        host.ClickElement(wall, {2, 0, 1.5});
        controller.SetPaintMethod(PaintClickedSurface);
        PaintElements(controller, Ask());
        ExpectSameElement(before, Stored(wall));
        EXPECT_TRUE(host.UndoHistory().empty());
        EXPECT_EQ(host.PendingPointAnswers(), 1u) << "painting stopped";
        // The black paint is the one that remains: the white slot is deleted, or holds a name that
        // is no paint material. The selection moves on to it, but nothing is painted with it until
        // the user presses the button again.
        ASSERT_EQ(controller.materials.size(), 1u) << "the list was read again";
        EXPECT_EQ(controller.currentMaterial, controller.materials[0]);
        ASSERT_EQ(host.SessionReport().size(), 1u);
        // The report gives the name the user had chosen, not the one now found in the slot.
        EXPECT_EQ(host.SessionReport()[0].text.ToCStr(CC_UTF8),
                  "Painting stopped: the material \"" + tessel::ToUtf8(testing_support::hvitPaint) +
                      "\" is no longer in the project (an undo or the colour manager took it away). Choose a "
                      "material in the painter list and press \"Male\" again.");
        // Clicks a stopped pass did not take are answered to nobody.
        API_GetPointType point;
        // Takes the click that is still pending. Left in the queue, it would be the first the next
        // case gets, and two would be pending at its end where one is expected.
        ZeroRecord(point);
        ACAPI_InterfaceCommand(APIIo_GetPointID, &point, nullptr);
    }
}

// The reason is in the report even when reading the list again then fails (a paint
// material whose fill the project lacks), so the user learns why painting stopped.
TEST_F(PaintElementsTest, AMaterialGoneIsReportedBeforeTheListIsReadAgain) {
    for (const auto& material : controller.materials)
        if (material->index == hvit) controller.SelectMaterial(material);
    ASSERT_EQ(controller.currentMaterial->index, hvit);
    const API_Guid wall = host.AddElement(Wall());
    const StoredElement before = Stored(wall);
    host.Setup().materials[hvit - 1].deleted = true;
    // The paint that remains names a fill the project does not have, so reading the list again
    // throws. The white one has to be deleted as well, or the command would have no reason to read
    // the list.
    host.Setup().materials[sort - 1].record.material.ifill = 200;
    host.ClickElement(wall, {2, 0, 1.5});
    controller.SetPaintMethod(PaintClickedSurface);
    EXPECT_THROW(PaintElements(controller, Ask()), tessel::ac::interop::SyncException);
    ExpectSameElement(before, Stored(wall));
    EXPECT_TRUE(host.UndoHistory().empty());
    // The report must have been written before the exception, since nothing after the failed
    // reading would get to run.
    ASSERT_EQ(host.SessionReport().size(), 1u);
    // The compared beginning is 31 characters long, up to and including the space before the
    // material's name.
    EXPECT_EQ(host.SessionReport()[0].text.ToCStr(CC_UTF8).substr(0, 31),
              std::string("Painting stopped: the material "));
}
