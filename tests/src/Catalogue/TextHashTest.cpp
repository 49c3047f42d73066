// The hash of texts made from the hashes of their pieces: a text cut anywhere hashes
// as a whole, and names that differ little still spread over a table's slots.

#include "src/Catalogue/TextHash.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using vinra::TextHash;

TEST(TextHashTest, ATextCutAnywhereHashesAsTheWhole) {
    // Lengths around the four units hashed at a time, texts beyond ASCII and surrogates.
    const std::u16string texts[] = {
        u"",
        u"a",
        u"ab",
        u"abc",
        u"abcd",
        u"abcde",
        u"abcdefghi",
        u"P12 - T3 - 1001 - Hvit - S 0500-N - Lum88.3 - Maling - G10",
        u"\u00e6\u00f8\u00e5\u00c6\u00d8\u00c5 \u2013 \U0001F3A8\U0001F3A8 \uffff\u0001"};
    for (const std::u16string& text : texts) {
        const TextHash whole(text);
        EXPECT_EQ(whole.Folded(), TextHash::FoldedOf(text));
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            const std::u16string_view view(text);
            const TextHash head(view.substr(0, cut)), rest(view.substr(cut));
            EXPECT_EQ(head.Then(rest), whole) << cut;
            EXPECT_EQ(head.Then(rest).Folded(), whole.Folded()) << cut;
            // Three pieces join the same whichever two are joined first.
            for (std::size_t second = cut; second <= text.size(); ++second) {
                const TextHash a(view.substr(0, cut)), b(view.substr(cut, second - cut)),
                    c(view.substr(second));
                EXPECT_EQ(a.Then(b).Then(c), whole) << cut << " " << second;
                EXPECT_EQ(a.Then(b.Then(c)), whole) << cut << " " << second;
            }
        }
    }
    EXPECT_EQ(TextHash().Then(TextHash(u"x")), TextHash(u"x"));
}

TEST(TextHashTest, NamesThatDifferLittleSpreadOverTheSlots) {
    // Names as a catalogue composes them, differing in a digit or two, and texts
    // that differ only in the order of their units or in one unit's high bits.
    std::set<std::uint32_t> hashes, lowBits;
    constexpr int count = 10000;
    for (int i = 0; i < count; ++i) {
        const std::u16string name =
            u"P" + std::u16string(1, u'0' + i % 7) + u" - T1 - " +
            std::u16string(1, char16_t(u'0' + i / 1000)) + std::u16string(1, char16_t(u'0' + i / 100 % 10)) +
            std::u16string(1, char16_t(u'0' + i / 10 % 10)) + std::u16string(1, char16_t(u'0' + i % 10)) +
            u" - Hvit - Lum50 - G" + std::u16string(1, u'0' + i % 5);
        const std::uint32_t hash = TextHash::FoldedOf(name);
        hashes.insert(hash);
        lowBits.insert(hash & 0xFFFF);  // the slot in a table of 65 536
    }
    EXPECT_GE(hashes.size(), count - 2u);
    // 10 000 keys thrown at random into 65 536 slots fill about 9 270 of them.
    EXPECT_GE(lowBits.size(), 9000u);
    EXPECT_NE(TextHash::FoldedOf(u"ab"), TextHash::FoldedOf(u"ba"));
    EXPECT_NE(TextHash::FoldedOf(u"\u0041"), TextHash::FoldedOf(u"\u8041"));
    EXPECT_NE(TextHash::FoldedOf(u""), TextHash::FoldedOf(std::u16string(1, u'\0')));
}

}  // namespace
