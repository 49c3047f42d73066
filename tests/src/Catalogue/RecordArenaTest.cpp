// The arena that a load's variation records, their control blocks and their texts
// share: everything stays valid while any record made in it lives, whatever the
// sizes and the order of release.

#include "src/Catalogue/RecordArena.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using vinra::MakeRecord;
using vinra::RecordArena;

struct Small {
    explicit Small(int n) : number(n), text("record " + std::to_string(n) + std::string(40, '.')) {}
    int number;
    std::string text;  // owns memory of its own, freed by the record's destructor
};

struct Large {
    std::array<char, 100000> bytes{};  // larger than a block
};

TEST(RecordArenaTest, RecordsAndTextsStayValidUntilTheLastRecordIsReleased) {
    RecordArena* arena = RecordArena::Open();
    std::vector<std::shared_ptr<Small>> records;
    std::vector<std::u16string_view> texts;
    for (int i = 0; i < 2000; ++i) {
        records.push_back(MakeRecord<Small>(*arena, i));
        texts.push_back(arena->KeepText(u"text " + std::u16string(i % 50, u'x')));
    }
    auto large = MakeRecord<Large>(*arena);
    large->bytes.back() = 'L';
    const std::u16string_view empty = arena->KeepText(u"");
    arena->Close();  // the records keep it now

    EXPECT_TRUE(empty.empty());
    // Released from both ends towards the two in the middle, one of them checked every time.
    for (std::size_t done = 0; done + 1 < records.size() / 2; ++done) {
        records[done].reset();
        records[records.size() - 1 - done].reset();
        const std::size_t probe = records.size() / 2;
        ASSERT_EQ(records[probe]->number, static_cast<int>(probe));
        ASSERT_EQ(records[probe]->text.substr(0, 11), "record " + std::to_string(probe));
    }
    EXPECT_EQ(texts[1999], u"text " + std::u16string(1999 % 50, u'x'));
    EXPECT_EQ(large->bytes.back(), 'L');
    large.reset();
    EXPECT_EQ(texts[7], u"text xxxxxxx");
    records.clear();  // the last record: the arena goes with it
}

// Memory handed to the arena (a released document's text) takes the first records;
// the ones that do not fit go to blocks of the arena's own, and it is freed with them.
TEST(RecordArenaTest, AdoptedMemoryTakesTheFirstRecords) {
    RecordArena* arena = RecordArena::Open();
    constexpr std::size_t bytes = 4096;
    char* block = static_cast<char*>(::operator new(bytes));
    arena->Adopt(block, bytes);
    std::vector<std::shared_ptr<Small>> records;
    for (int i = 0; i < 200; ++i) records.push_back(MakeRecord<Small>(*arena, i));
    arena->Close();
    auto inBlock = [&](const void* p) {
        return static_cast<const char*>(p) >= block && static_cast<const char*>(p) < block + bytes;
    };
    EXPECT_TRUE(inBlock(records.front().get()));
    EXPECT_FALSE(inBlock(records.back().get()));
    records.erase(records.begin(), records.begin() + 100);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(records[i]->number, i + 100);
    records.clear();  // the adopted memory goes with the last record, as a leak check would notice otherwise
}

// Records are aligned as their types need, between texts of odd lengths that leave
// the next record on any even address.
TEST(RecordArenaTest, RecordsAreAlignedAsTheirTypesNeed) {
    struct alignas(32) Wide {
        double values[4] = {1, 2, 3, 4};
    };
    RecordArena* arena = RecordArena::Open();
    std::vector<std::shared_ptr<Small>> small;
    std::vector<std::shared_ptr<Wide>> wide;
    for (int i = 0; i < 300; ++i) {
        arena->KeepText(std::u16string(i % 7, u't'));
        if (i % 3 == 0)
            wide.push_back(MakeRecord<Wide>(*arena));
        else
            small.push_back(MakeRecord<Small>(*arena, i));
    }
    arena->Close();
    for (const auto& record : small)
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(record.get()) % alignof(Small), 0u) << record->number;
    for (const auto& record : wide) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(record.get()) % 32, 0u);
        ASSERT_EQ(record->values[3], 4);
    }
}

TEST(RecordArenaTest, AnArenaWithoutRecordsGoesWhenClosed) {
    RecordArena* arena = RecordArena::Open();
    EXPECT_EQ(arena->KeepText(u"kept").size(), 4u);
    arena->Close();  // nothing refers to it: freed now, as a leak check would notice otherwise
}

}  // namespace
