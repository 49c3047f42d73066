// The session's elements: a window or door placed in a wall by in=NAME, and what an
// `add` line that cannot place it is told.

#include "tools/vinra-sim/Elements.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using tools::session::ElementValues;
using tools::session::Elements;

// The add line gives the door no depth, angle or base height: the wall it names has to supply
// them.
TEST(ElementsTest, AnOpeningInAWallStandsOnItsReferenceLineAcrossItsThickness) {
    host::sim::Host host;
    Elements elements;
    elements.Add(host, "wall", "W", {{"from", "0,0"}, {"to", "0,5"}, {"thickness", "0.3"}, {"height", "2.7"}});
    // at= is the middle of the opening on the reference line: 2 m up the wall less half of the 1 m
    // width puts the door's start at y = 1.5.
    const API_Guid door =
        elements.Add(host, "door", "D", {{"in", "W"}, {"at", "0,2"}, {"width", "1"}, {"height", "2"}}).guid;
    const API_OpeningType& o = host.Element(door)->record.door;
    EXPECT_EQ(o.owner, elements.Find("W")->guid);
    EXPECT_NEAR(o.depth, 0.3, 1e-12);
    // The wall runs up y and lies to its left (towards -x): the box from (0, 1.5) up y,
    // 0.3 deep towards -x, from the wall's bottom.
    EXPECT_NEAR(o.pos.x, 0, 1e-12);
    EXPECT_NEAR(o.pos.y, 1.5, 1e-12);
    EXPECT_NEAR(o.pos.z, 0, 1e-12);
    // The door takes the wall's direction. From (0,0) to (0,5) the wall runs straight up y, a
    // quarter turn from the x axis.
    EXPECT_NEAR(o.angle, 3.14159265358979323846 / 2, 1e-12);
}

// One refused opening: its kind and values go to Add, message is the exact text expected back, and
// name only labels a failure.
struct RefusedCase {
    const char* name;
    const char* kind;
    ElementValues values;
    std::string message;
};

TEST(ElementsTest, AnOpeningThatCannotStandInTheNamedWallIsRefused) {
    // The wall runs from x = 0 to x = 5. At x = 6 the point is past its end, while at 4.8 it lies
    // on the line but a 1 m opening would reach from 4.3 to 5.3.
    const RefusedCase cases[] = {
        {"no such wall", "door", {{"in", "X"}, {"at", "1,0"}, {"width", "1"}, {"height", "2"}},
         "in= names no wall of the project: X"},
        {"not a wall", "door", {{"in", "S"}, {"at", "1,0"}, {"width", "1"}, {"height", "2"}},
         "in= names no wall of the project: S"},
        {"off the line", "door", {{"in", "W"}, {"at", "1,0.1"}, {"width", "1"}, {"height", "2"}},
         "at= lies off the reference line of wall W"},
        {"beyond its end", "window", {{"in", "W"}, {"at", "6,0"}, {"width", "1"}, {"height", "1"}},
         "at= lies off the reference line of wall W"},
        {"too wide for it", "window", {{"in", "W"}, {"at", "4.8,0"}, {"width", "1"}, {"height", "1"}},
         "the opening leaves less than 1 mm of wall at an end of the wall"},
        {"a skylight", "skylight", {{"in", "W"}, {"at", "1,0"}, {"width", "1"}, {"height", "1"}},
         "only a window or a door stands in a wall (in=)"},
    };
    // Host and elements are new for each case, so nothing an earlier case added can affect the
    // next.
    for (const RefusedCase& c : cases) {
        host::sim::Host host;
        Elements elements;
        elements.Add(host, "wall", "W", {{"from", "0,0"}, {"to", "5,0"}, {"thickness", "0.2"}, {"height", "2.7"}});
        elements.Add(host, "slab", "S", {{"from", "0,0"}, {"to", "5,5"}, {"level", "0"}, {"thickness", "0.2"}});
        try {
            elements.Add(host, c.kind, "O", c.values);
            ADD_FAILURE() << c.name << ": placed";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        // A refusal must leave no element behind under the name O.
        EXPECT_EQ(elements.Find("O"), nullptr) << c.name;
    }
}

}  // namespace
