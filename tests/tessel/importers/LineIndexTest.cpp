// Places of byte offsets as an editor shows them.

#include <gtest/gtest.h>

#include "tessel/importers/LineIndex.hpp"

namespace {

using tessel::importers::LineIndex;

TEST(LineIndexTest, PlacesCountLinesAndBytesFromOne) {
    const LineIndex index("ab\ncd\r\n\nø=x");
    const std::pair<std::size_t, std::pair<std::size_t, std::size_t>> cases[] = {
        {0, {1, 1}},  {1, {1, 2}},   {2, {1, 3}},  // the line end belongs to its line
        {3, {2, 1}},  {5, {2, 3}},   {6, {2, 4}},  // CR LF: the CR is a byte of the line
        {7, {3, 1}},                               // an empty line
        {8, {4, 1}},  {10, {4, 3}},                // columns count bytes: ø is two
        {12, {4, 5}}, {99, {4, 92}},               // the end and beyond lie on the last line
    };
    for (const auto& [offset, place] : cases) {
        EXPECT_EQ(index.PlaceOf(offset).line, place.first) << offset;
        EXPECT_EQ(index.PlaceOf(offset).column, place.second) << offset;
    }
    EXPECT_EQ(LineIndex("").PlaceOf(0).line, 1u);
}

}  // namespace
