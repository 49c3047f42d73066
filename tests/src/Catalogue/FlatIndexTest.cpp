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

// Entering many entries at once gives the table one entry after the other would: the
// first of each key, whatever the hashes (shared, at the table's last slot so that
// the slots run round to its start), into an empty table or one holding entries.
TEST(FlatIndexTest, EnteringAllAtOnceKeepsTheFirstOfEachKey) {
    for (const std::size_t before : {std::size_t(0), std::size_t(300)}) {
        Indexed one, all;
        std::vector<std::uint32_t> hashes;
        for (int i = 0; i < 3000; ++i) {
            const int key = i % 1700;  // the keys from 1700 on are entered again
            const std::uint32_t hash = key % 3 == 0   ? 0xFFFFFFFFu - static_cast<std::uint32_t>(key % 5)
                                       : key % 3 == 1 ? static_cast<std::uint32_t>(key % 40)
                                                      : static_cast<std::uint32_t>(key) * 2654435761u;
            hashes.push_back(hash);
            one.keys.push_back("k" + std::to_string(key));
        }
        all.keys = one.keys;
        std::vector<FlatIndex::Entry> entries;
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            const auto position = static_cast<std::uint32_t>(i);
            auto equal = [&](std::uint32_t p) { return one.keys[p] == one.keys[i]; };
            if (i < before) {
                one.index.Insert(hashes[i], position, equal);
                all.index.Insert(hashes[i], position, equal);
            } else {
                one.index.Insert(hashes[i], position, equal);
                entries.push_back({hashes[i], position});
            }
        }
        all.index.InsertAll(entries, [&](std::uint32_t listed, std::uint32_t entering) {
            return all.keys[listed] == all.keys[entering];
        });
        EXPECT_EQ(all.index.Size(), 1700u);
        EXPECT_EQ(all.index.Size(), one.index.Size());
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            EXPECT_EQ(all.Find(all.keys[i], hashes[i]), i % 1700) << i;
            EXPECT_EQ(one.Find(one.keys[i], hashes[i]), i % 1700) << i;
        }
    }
}

}  // namespace
