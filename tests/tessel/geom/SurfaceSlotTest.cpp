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

    EXPECT_EQ(ShellSlot({0, 0.6, 0.8}), 3);
    EXPECT_EQ(ShellSlot({0, 0, -1}), 1);
    EXPECT_EQ(ShellSlot({0, 1, 0}), 2);

    struct Case {
        dvec3 normal;
        int bodyKind;
        int slot;
    };
    const Case cases[] = {
        {{0, 0, 1}, 1, 1}, {{0, 0, -1}, 1, 3}, {{1, 0, 0}, 1, 2}, {{0, 0, 1}, 2, 1},  {{0, 0, -1}, 2, 1},
        {{1, 0, 0}, 2, 2}, {{0, 0, -1}, 3, 1}, {{1, 0, 0}, 3, 1}, {{0, 0, -1}, 0, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(MeshSlot(c.normal, c.bodyKind), c.slot) << "kind " << c.bodyKind;
}

TEST(SurfaceSlot, RoofByHeightOfTheClickedPoint) {
    RoofShape roof;
    roof.slopeAngle = pi / 6;
    roof.lengthA = 3;
    roof.lengthB = 0.3;
    roof.lengthC = 2;
    const double height = 0.3 / std::cos(pi / 6) + 3;
    EXPECT_NEAR(RoofSlotHeight(roof), height, 1e-12);
    EXPECT_EQ(RoofSlot(roof, {0, 0.5, 0.866}, height - 0.1), 2) << "below the top surface";
    EXPECT_EQ(RoofSlot(roof, {0, 0.5, 0.866}, height), 1);
    EXPECT_EQ(RoofSlot(roof, {0, 0, -1}, height + 1), 3);
    EXPECT_EQ(RoofSlot(roof, {1, 0, 0}, height + 1), 3);

    roof.classValue = 1;
    EXPECT_NEAR(RoofSlotHeight(roof), height, 1e-12) << "class alone changes nothing";
    roof.kindValue = 1;
    const double lowered = height - 2 * std::tan(pi / 6);
    EXPECT_NEAR(RoofSlotHeight(roof), lowered, 1e-12);
    EXPECT_EQ(RoofSlot(roof, {0, 0.5, 0.866}, lowered + 0.01), 1);
}

TEST(SurfaceSlot, BeamLevelFacesBySideOfTheAxis) {
    struct Case {
        dvec3 normal;
        dvec2 axis;
        int slot;
    };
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
    EXPECT_EQ(OutwardNormal({0, 0, 1}, -3), dvec3(0, 0, -1));

    EXPECT_TRUE(InPlane({5, 7, 2}, {0, 0, 2}, {0, 0, 1}));
    EXPECT_FALSE(InPlane({5, 7, 2.0001}, {0, 0, 2}, {0, 0, 1}));

    EXPECT_TRUE(InsideBox({1, 1, 1}, {0, 0, 0}, {1, 1, 1})) << "on the box counts";
    EXPECT_TRUE(InsideBox({-0.000001, 0.5, 0.5}, {0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(InsideBox({0.5, 1.0001, 0.5}, {0, 0, 0}, {1, 1, 1}));

    EXPECT_TRUE(SameDirection({0, 0, 1}, {0, 0.000001, 1}));
    EXPECT_FALSE(SameDirection({0, 0, 1}, {0, 0, -1}));
}

}  // namespace
