/*
 * Checks which slot number a face gets from its normal, for walls, slabs, shells, meshes, roofs
 * and beams. Walls, roofs and beams also need a direction in plan, since the normal alone can't
 * tell a side from an end. The numbers have a meaning only within one kind of element: 1 is the
 * top of a slab but the underside of a shell. The last test covers the small geometric questions
 * about normals, planes and boxes, near and beyond the tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tessel/geom/Normal.hpp"
#include "tessel/geom/SurfaceSlot.hpp"
#include "tessel/geom/Tolerance.hpp"

namespace {

using glm::dvec2;
using glm::dvec3;
using namespace tessel::geom;

constexpr double pi = 3.14159265358979323846;

TEST(SurfaceSlot, Wall) {
    // A wall along +x: its left side faces +y.
    struct Case {
        dvec3 normal;
        dvec2 direction;
        bool flipped;
        int slot;
    };
    // The normal is measured against the left of the direction, which is +y for (5, 0); flipped
    // swaps slots 1 and 2 and leaves 3 alone. Ends and level faces lean to neither side and get 3.
    // The two rows at eps use a direction of length 1, so the lean is eps itself, and they expect
    // 2.
    const Case cases[] = {
        {{0, 1, 0}, {5, 0}, false, 1},     {{0, -1, 0}, {5, 0}, false, 2},  {{0, 1, 0}, {5, 0}, true, 2},
        {{0, -1, 0}, {5, 0}, true, 1},     {{0, 0, 1}, {5, 0}, false, 3},   {{0, 0, -1}, {5, 0}, true, 3},
        {{1, 0, 0}, {5, 0}, false, 3},     {{-1, 0, 0}, {5, 0}, true, 3},    // ends
        {{-1, 0, 0}, {0, 3}, false, 1},    {{1, 0, 0}, {0, 3}, false, 2},    // along +y
        {{0, eps, 0}, {1, 0}, false, 2},   {{0, -eps, 0}, {1, 0}, true, 2},  // exactly +-eps
        {{0, 0.6, 0.8}, {1, 0}, false, 1},  // a sloped side face is still a side
    };
    for (const auto& c : cases)
        EXPECT_EQ(WallSlot(c.normal, c.direction, c.flipped), c.slot)
            << c.normal.x << ", " << c.normal.y << ", " << c.normal.z << " flipped " << c.flipped;
}

TEST(SurfaceSlot, SlabShellAndMesh) {
    EXPECT_EQ(SlabSlot({0, 0, 1}), 1);
    EXPECT_EQ(SlabSlot({0, 0, -1}), 3);
    EXPECT_EQ(SlabSlot({1, 0, 0}), 2);
    EXPECT_EQ(SlabSlot({0, 0.6, 0.8}), 2) << "only a level top is the top";

    // A shell counts from below, the reverse of a slab, and a sloped face that looks up is already
    // its upper side: the same normal gives 2 in SlabSlot.
    EXPECT_EQ(ShellSlot({0, 0.6, 0.8}), 3);
    EXPECT_EQ(ShellSlot({0, 0, -1}), 1);
    EXPECT_EQ(ShellSlot({0, 1, 0}), 2);

    struct Case {
        dvec3 normal;
        int bodyKind;
        int slot;
    };
    // Kinds 0 and 1 give a face that looks down slot 3, while kind 2 puts it in slot 1 with the
    // top. Kind 3 has slot 1 for sides as well.
    const Case cases[] = {
        {{0, 0, 1}, 1, 1}, {{0, 0, -1}, 1, 3}, {{1, 0, 0}, 1, 2}, {{0, 0, 1}, 2, 1},  {{0, 0, -1}, 2, 1},
        {{1, 0, 0}, 2, 2}, {{0, 0, -1}, 3, 1}, {{1, 0, 0}, 3, 1}, {{0, 0, -1}, 0, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(MeshSlot(c.normal, c.bodyKind), c.slot) << "kind " << c.bodyKind;
}

TEST(SurfaceSlot, RoofByTheNormalAgainstTheRoofPlane) {
    // Pivot lines along +x (rising towards +y) and along +y (rising towards -x).
    const double s = std::sin(pi / 6), c = std::cos(pi / 6);
    struct Case {
        const char* face;
        dvec3 normal;
        dvec2 pivot;
        double slope;
        int slot;
    };
    // With pivot (1, 0) and a slope of 30 degrees the roof's own normal is (0, -0.5, 0.866). A
    // face is top or underside only if its normal matches that or its opposite within eps; the
    // rest get 2. A level face is 0.5 off in y and so fails. The length of the pivot has no
    // effect.
    const Case cases[] = {
        {"flat top", {0, 0, 1}, {1, 0}, 0, 1},
        {"flat underside", {0, 0, -1}, {1, 0}, 0, 3},
        {"flat eaves", {0, -1, 0}, {1, 0}, 0, 2},
        {"flat gable", {1, 0, 0}, {1, 0}, 0, 2},
        {"pitched top", {0, -s, c}, {1, 0}, pi / 6, 1},
        {"pitched underside", {0, s, -c}, {1, 0}, pi / 6, 3},
        {"pitched eaves (plumb cut)", {0, -1, 0}, {1, 0}, pi / 6, 2},
        {"pitched eaves (square cut)", {0, -c, -s}, {1, 0}, pi / 6, 2},
        {"ridge end", {0, 1, 0}, {1, 0}, pi / 6, 2},
        {"gable", {-1, 0, 0}, {1, 0}, pi / 6, 2},
        {"a level face is no top of a pitched roof", {0, 0, 1}, {1, 0}, pi / 6, 2},
        {"nor is a level underside its bottom", {0, 0, -1}, {1, 0}, pi / 6, 2},
        {"pivot along +y, top", {s, 0, c}, {0, 3}, pi / 6, 1},
        {"pivot along +y, underside", {-s, 0, -c}, {0, 3}, pi / 6, 3},
        {"top within eps", {0, -s + 0.5e-5, c}, {2, 0}, pi / 6, 1},
        {"beyond eps", {0, -s + 2e-5, c}, {2, 0}, pi / 6, 2},
    };
    for (const auto& k : cases) EXPECT_EQ(RoofSlot(k.normal, k.pivot, k.slope), k.slot) << k.face;
}

TEST(SurfaceSlot, BeamLevelFacesBySideOfTheAxis) {
    struct Case {
        dvec3 normal;
        dvec2 axis;
        int slot;
    };
    // Left and right follow the axis: for (1, 0) the left is +y, for (0, 2) it is -x, so the
    // normal (1, 0, 0) is an end in one row and the right side in another.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0}, 2}, {{0, 0, -1}, {1, 0}, 4}, {{0, 1, 0}, {1, 0}, 1}, {{0, -1, 0}, {1, 0}, 3},
        {{1, 0, 0}, {1, 0}, 5}, {{-1, 0, 0}, {1, 0}, 5}, {{1, 0, 0}, {0, 2}, 3}, {{-1, 0, 0}, {0, 2}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BeamSlot(c.normal, c.axis), c.slot)
            << c.normal.x << ", " << c.normal.y << ", " << c.normal.z;
}

TEST(PolygonFacts, NormalPlaneBoxAndDirection) {
    EXPECT_EQ(OutwardNormal({0, 0, 1}, 3), dvec3(0, 0, 1));
    // Only the sign of the second argument counts, not its size. Zeros that become -0.0 in the
    // turn still compare equal.
    EXPECT_EQ(OutwardNormal({0, 0, 1}, -3), dvec3(0, 0, -1));

    // Only the distance along the normal matters, so 5 and 7 in x and y are no miss, while 0.0001
    // in z is.
    EXPECT_TRUE(InPlane({5, 7, 2}, {0, 0, 2}, {0, 0, 1}));
    EXPECT_FALSE(InPlane({5, 7, 2.0001}, {0, 0, 2}, {0, 0, 1}));

    EXPECT_TRUE(InsideBox({1, 1, 1}, {0, 0, 0}, {1, 1, 1})) << "on the box counts";
    EXPECT_TRUE(InsideBox({-0.000001, 0.5, 0.5}, {0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(InsideBox({0.5, 1.0001, 0.5}, {0, 0, 0}, {1, 1, 1}));

    EXPECT_TRUE(SameDirection({0, 0, 1}, {0, 0.000001, 1}));
    EXPECT_FALSE(SameDirection({0, 0, 1}, {0, 0, -1}));
}

}  // namespace
