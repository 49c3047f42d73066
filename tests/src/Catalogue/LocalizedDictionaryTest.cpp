// The dictionary of localized strings on its own: texts found by key after the
// growth of the one text that holds them, the first text of a key staying, and the
// entries visited in the order they were added.

#include "src/Catalogue/LocalizedDictionary.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tessel/TextConversion.hpp"

namespace {

using vinra::LocalizedDictionary;

std::u16string Key(int i) { return tessel::ToUtf16(std::to_string(1000 + i)); }
std::u16string Text(int i) { return tessel::ToUtf16("Farge nr. " + std::to_string(i) + " \xC3\xA5"); }

TEST(LocalizedDictionaryTest, FindsEveryTextAfterGrowingAndKeepsTheFirstOfAKey) {
    for (const bool reserved : {false, true}) {
        LocalizedDictionary dictionary;
        if (reserved) dictionary.Reserve(3000);
        for (int i = 0; i < 3000; ++i) EXPECT_TRUE(dictionary.Add(Key(i), Text(i))) << i;
        // A key added again keeps its text, and adds nothing.
        EXPECT_FALSE(dictionary.Add(Key(17), u"other"));
        EXPECT_EQ(dictionary.size(), 3000u);
        for (int i = 0; i < 3000; ++i) {
            std::u16string_view text;
            ASSERT_TRUE(dictionary.Find(Key(i), text)) << i;
            EXPECT_EQ(text, Text(i)) << i;
            EXPECT_EQ(dictionary.at(Key(i)), Text(i)) << i;
        }
        std::u16string_view text = u"unchanged";
        EXPECT_FALSE(dictionary.Find(u"999", text));
        EXPECT_EQ(text, u"unchanged");
        EXPECT_THROW(dictionary.at(u"10000"), std::out_of_range);
    }
}

// A lookup first tries the entry after the one found last: lookups in the order of
// the entries, backwards, repeated, in steps and after a missing key all find the
// key's own text.
TEST(LocalizedDictionaryTest, LookupsInAnyOrderFindTheKeysText) {
    LocalizedDictionary dictionary;
    for (int i = 0; i < 50; ++i) dictionary.Add(Key(i), Text(i));
    std::vector<int> order;
    for (int i = 0; i < 50; ++i) order.push_back(i);
    for (int i = 49; i >= 0; --i) order.push_back(i);
    for (int i : {7, 7, 8, 8, 10, 9, 49, 0, 1, 3, 2, -1, 4, 5, 100, 6}) order.push_back(i);
    for (int i : order) {
        std::u16string_view text;
        const bool present = i >= 0 && i < 50;
        EXPECT_EQ(dictionary.Find(Key(i), text), present) << i;
        if (present) EXPECT_EQ(text, Text(i)) << i;
    }
    // A key that is the next entry's key with more after it is no key.
    std::u16string_view text;
    ASSERT_TRUE(dictionary.Find(Key(3), text));
    EXPECT_FALSE(dictionary.Find(Key(4) + u"0", text));
}

TEST(LocalizedDictionaryTest, EmptyKeysTextsAndPrefixesAreEntriesOfTheirOwn) {
    // A key that is another key's start, or the key and text of another entry
    // joined, is a different key: the keys and texts lie side by side in one text.
    LocalizedDictionary dictionary;
    EXPECT_TRUE(dictionary.Add(u"", u"empty key"));
    EXPECT_TRUE(dictionary.Add(u"10", u""));
    EXPECT_TRUE(dictionary.Add(u"1", u"0"));
    EXPECT_TRUE(dictionary.Add(u"100", u"hundred"));
    EXPECT_EQ(dictionary.at(u""), u"empty key");
    EXPECT_EQ(dictionary.at(u"10"), u"");
    EXPECT_EQ(dictionary.at(u"1"), u"0");
    EXPECT_EQ(dictionary.at(u"100"), u"hundred");
    EXPECT_THROW(dictionary.at(u"10empty key"), std::out_of_range);
}

TEST(LocalizedDictionaryTest, VisitsTheEntriesInTheOrderAdded) {
    LocalizedDictionary dictionary;
    EXPECT_TRUE(dictionary.empty());
    for (int i : {5, 3, 9, 1}) dictionary.Add(Key(i), Text(i));
    dictionary.Add(Key(3), u"again");
    std::vector<std::pair<std::u16string, std::u16string>> seen;
    for (const auto& [key, text] : dictionary) seen.emplace_back(key, text);
    const std::vector<std::pair<std::u16string, std::u16string>> expected = {
        {Key(5), Text(5)}, {Key(3), Text(3)}, {Key(9), Text(9)}, {Key(1), Text(1)}};
    EXPECT_EQ(seen, expected);
}

}  // namespace
