// The flat index of list positions on its own: colliding hashes, growth, and the
// first entry of each key staying.

#include "src/Catalogue/FlatIndex.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vinra::FlatIndex;

// Keys in a list, indexed by a hash the test chooses.
struct Indexed {
    std::uint32_t Insert(const std::string& key, std::uint32_t hash) {
        keys.push_back(key);
        const auto position = static_cast<std::uint32_t>(keys.size() - 1);
        return index.Insert(hash, position, [&](std::uint32_t p) { return keys[p] == key; });
    }
    std::uint32_t Find(const std::string& key, std::uint32_t hash) const {
        return index.Find(hash, [&](std::uint32_t p) { return keys[p] == key; });
    }
    std::vector<std::string> keys;
    FlatIndex index;
};

TEST(FlatIndexTest, CollidingHashesGrowingTablesAndFirstEntries) {
    for (const bool reserved : {false, true}) {
        Indexed table;
        if (reserved) table.index.Reserve(1000);
        // Every key shares its hash with nine others, and the slots run into each other.
        auto hashOf = [](int i) { return static_cast<std::uint32_t>(i % 100) * 16; };
        for (int i = 0; i < 1000; ++i)
            EXPECT_EQ(table.Insert("k" + std::to_string(i), hashOf(i)), FlatIndex::none) << i;
        // A key entered again finds the first entry and enters nothing.
        for (int i = 0; i < 1000; i += 7)
            EXPECT_EQ(table.Insert("k" + std::to_string(i), hashOf(i)), static_cast<std::uint32_t>(i)) << i;
        EXPECT_EQ(table.index.Size(), 1000u);
        for (int i = 0; i < 1000; ++i)
            EXPECT_EQ(table.Find("k" + std::to_string(i), hashOf(i)), static_cast<std::uint32_t>(i)) << i;
        EXPECT_EQ(table.Find("k5", hashOf(6)), FlatIndex::none);
        EXPECT_EQ(table.Find("missing", 0), FlatIndex::none);
    }
    EXPECT_EQ(FlatIndex().Find(0, [](std::uint32_t) { return true; }), FlatIndex::none);
}

}  // namespace
