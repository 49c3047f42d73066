/*
 * Feeds PolygonBuilder one segment after another and asks the Polygon it returns where points lie.
 * AddSegment extends the open ring, EndRing shuts it so that the next can start, and Finish shuts
 * the last and hands back the outer ring with its holes. Contains and WindingNumber then count
 * turns round a point, while OnBoundary and Holds allow a tolerance at the edges. The last test
 * covers the step from space to the plane.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tessel/TesselException.hpp"
#include "tessel/geom/GeometryException.hpp"
#include "tessel/geom/PolygonBuilder.hpp"
#include "tessel/geom/Projection.hpp"

namespace {

using glm::dvec2;
using glm::dvec3;
using tessel::geom::Polygon;
using tessel::geom::PolygonBuilder;

// A closed ring walked through the given corners, one segment per pair of neighbours.
void AddLoop(PolygonBuilder& builder, const std::vector<dvec2>& corners) {
    // The modulo leads the last corner back to the first, so four corners give four segments, the
    // closing one included.
    for (std::size_t i = 0; i < corners.size(); ++i)
        builder.AddSegment(corners[i], corners[(i + 1) % corners.size()]);
}

Polygon UnitSquare() {
    PolygonBuilder builder;
    AddLoop(builder, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return builder.Finish();
}

TEST(RingBuilder, JoinsSegmentsAndClosesTheRing) {
    PolygonBuilder builder;
    builder.AddSegment({0, 0}, {2, 0});
    builder.AddSegment({2, 0}, {2, 2});
    // Given end first: the end that meets the ring is the one kept.
    builder.AddSegment({0, 2}, {2, 2});
    // Only three edges were given. Finish adds the fourth by repeating the first point at the end,
    // so Points holds five entries for four corners while Segments counts four.
    Polygon polygon = builder.Finish();
    const std::vector<dvec2> expected{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    EXPECT_EQ(polygon.outer.Points(), expected);
    EXPECT_TRUE(polygon.holes.empty());
    EXPECT_EQ(polygon.outer.Segments().size(), 4u);
}

TEST(RingBuilder, DoesNotDoubleAClosingPointWithinTolerance) {
    PolygonBuilder builder;
    builder.AddSegment({0, 0}, {1, 0});
    builder.AddSegment({1, 0}, {1, 1});
    // This end misses the start (0, 0) by 1e-6, which counts as met, so four points stand and no
    // fifth is added to close the ring.
    builder.AddSegment({1, 1}, {0, 0.000001});
    EXPECT_EQ(builder.Finish().outer.Points().size(), 4u);
}

TEST(RingBuilder, SegmentThatMeetsNeitherEndThrows) {
    PolygonBuilder builder;
    builder.AddSegment({0, 0}, {1, 0});
    try {
        // The builder is used again after this throw: further down, 1.00002 is measured against
        // the same open end (1, 0) and misses it by 2e-5.
        builder.AddSegment({5, 5}, {6, 6});
        FAIL() << "no exception";
    } catch (const tessel::geom::PolyBuildException& e) {
        EXPECT_STREQ(e.what(), "Segment point mismatch!");
    }
    // A miss by more than the tolerance is a miss.
    EXPECT_THROW(builder.AddSegment({1.00002, 0}, {1, 1}), tessel::geom::GeometryException);
}

TEST(RingBuilder, RingOfFewerThanThreePointsThrows) {
    for (int ends : {0, 1}) {
        PolygonBuilder builder;
        if (ends == 1) {
            builder.AddSegment({0, 0}, {1, 0});
            try {
                // One segment gives two points, one short of a ring, so ending the ring throws
                // before Finish is reached.
                builder.EndRing();
                FAIL() << "no exception";
            } catch (const tessel::TesselException& e) {
                EXPECT_STREQ(e.what(), "Insufficient number of vertices in a polygon!");
            }
        } else {
            EXPECT_THROW(builder.Finish(), tessel::TesselException) << "a polygon without edges";
        }
    }
}

TEST(RingBuilder, LaterRingsAreHoles) {
    PolygonBuilder builder;
    AddLoop(builder, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // Without this call the next segment, from (1, 1) to (1, 3), would have to meet the ring just
    // walked, and AddSegment would throw.
    builder.EndRing();
    AddLoop(builder, {{1, 1}, {1, 3}, {3, 3}, {3, 1}});  // clockwise
    Polygon polygon = builder.Finish();
    ASSERT_EQ(polygon.holes.size(), 1u);
    EXPECT_EQ(polygon.holes[0].Points().front(), dvec2(1, 1));
    EXPECT_TRUE(polygon.Contains({0.5, 2}));
    EXPECT_FALSE(polygon.Contains({2, 2})) << "inside the hole";
    EXPECT_FALSE(polygon.Contains({5, 2}));

    // A ring ended just before the last edge leaves nothing for Finish to add.
    PolygonBuilder single;
    AddLoop(single, {{0, 0}, {1, 0}, {1, 1}});
    single.EndRing();
    EXPECT_TRUE(single.Finish().holes.empty());
}

TEST(Winding, LeftAndLowerEdgesInsideRightAndUpperOutside) {
    const Polygon square = UnitSquare();
    struct Case {
        dvec2 point;
        bool inside;
    };
    // The borders are half open: x = 0 is in and x = 1 is out, and likewise for y. Of two such
    // squares side by side, only one then claims a point on their common edge.
    const Case cases[] = {
        {{0.5, 0.5}, true}, {{0, 0.5}, true},     {{1, 0.5}, false},   {{0.5, 0}, true},
        {{0.5, 1}, false},  {{-0.5, 0.5}, false}, {{1.5, 0.5}, false}, {{0.5, 2}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(square.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_EQ(square.WindingNumber({0.5, 0.5}), 1);

    // Walked clockwise the count runs the other way and still says inside.
    PolygonBuilder builder;
    AddLoop(builder, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(builder.Finish().WindingNumber({0.5, 0.5}), -1);
}

TEST(Winding, EveryEdgeWithinEpsIsOnTheBoundaryHolesIncluded) {
    PolygonBuilder builder;
    AddLoop(builder, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    builder.EndRing();
    AddLoop(builder, {{0.4, 0.4}, {0.4, 0.6}, {0.6, 0.6}, {0.6, 0.4}});
    const Polygon frame = builder.Finish();
    struct Case {
        dvec2 point;
        bool onBoundary, holds;
    };
    // Holds takes in borders that Contains leaves out: (1, 0.5) is outside for Contains on the
    // same square, yet held here. The rim of the hole at (0.4, 0.5) is held too, its middle is
    // not.
    const Case cases[] = {
        {{0, 0.5}, true, true},          {{1, 0.5}, true, true},      {{0.5, 0}, true, true},
        {{0.5, 1}, true, true},          {{1, 1}, true, true},        {{1 + 0.5e-5, 0.5}, true, true},
        {{1 + 2e-5, 0.5}, false, false}, {{0.4, 0.5}, true, true},    {{0.5, 0.5}, false, false},
        {{0.2, 0.2}, false, true},       {{-0.5, 0.5}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frame.OnBoundary(c.point), c.onBoundary) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(frame.Holds(c.point), c.holds) << c.point.x << ", " << c.point.y;
    }
}

TEST(Projection, DropsTheAxisTheNormalLeansOnMost) {
    using tessel::geom::DroppedAxis;
    struct Case {
        dvec3 normal;
        DroppedAxis dropped;
    };
    // Size counts, not sign. Dropping the largest part keeps the image from collapsing: a face
    // with normal (1, 0, 0) has one x throughout, so dropping y or z would leave just a line.
    const Case cases[] = {
        {{1, 0, 0}, DroppedAxis::X},     {{-1, 0, 0}, DroppedAxis::X},
        {{0, 1, 0}, DroppedAxis::Y},     {{0, 0, 1}, DroppedAxis::Z},
        {{0.8, 0, 0.6}, DroppedAxis::X}, {{0.6, 0, 0.8}, DroppedAxis::Z},
        {{0, 0.8, 0.6}, DroppedAxis::Y}, {{0.7071, 0.7071, 0}, DroppedAxis::Y},  // a tie of x and y drops y
        {{0.6, 0.8, 0}, DroppedAxis::Y},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tessel::geom::ProjectionAxis(c.normal), c.dropped)
            << c.normal.x << ", " << c.normal.y << ", " << c.normal.z;
    EXPECT_EQ(tessel::geom::Project({1, 2, 3}, DroppedAxis::X), dvec2(2, 3));
    // The kept axes stay in the order x, y, z. With y dropped, a ring that runs counter-clockwise
    // about +y turns clockwise in the plane, and its winding number changes sign.
    EXPECT_EQ(tessel::geom::Project({1, 2, 3}, DroppedAxis::Y), dvec2(1, 3));
    EXPECT_EQ(tessel::geom::Project({1, 2, 3}, DroppedAxis::Z), dvec2(1, 2));
}

}  // namespace
