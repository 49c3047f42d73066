// The colour manager's search texts: case folded and normalised, so a person's
// typing finds a colour whatever the case or the form of its letters.

#include "src/Dialogs/ColorSearch.hpp"

#include <gtest/gtest.h>

namespace {

using vinra::dialogs::ColorSearch;

TEST(ColorSearchTest, LettersOfEveryScriptFoldToOneForm) {
    struct Case {
        std::u16string typed, shown;
    };
    for (const Case& c :
         {Case{u"ØRKEN", u"ørken"}, Case{u"BLÅBÆR", u"Blåbær"}, Case{u"ROSÉ", u"rosé"},
          Case{u"ROSE\u0301", u"rosé"}, Case{u"STRASSE", u"Straße"}, Case{u"ΣΟΦΙΑ", u"σοφια"}})
        EXPECT_EQ(ColorSearch::Fold(c.typed), ColorSearch::Fold(c.shown))
            << std::string(c.typed.begin(), c.typed.end());
    EXPECT_NE(ColorSearch::Fold(u"rose"), ColorSearch::Fold(u"rosé"));
    EXPECT_EQ(ColorSearch::Fold(u""), u"");
}

TEST(ColorSearchTest, NumberNameAndNcsCodeAreSearchedButNotAcrossThem) {
    vinra::Color color;
    color.SetId(u"1035");
    color.SetName(u"Mose");
    color.ncs = u"S 4418-G60Y";
    ColorSearch search;
    for (const char16_t* found : {u"1035", u"mose", u"1035 MOSE", u"s 4418", u"g60y", u""})
        EXPECT_TRUE(search.Matches(color, ColorSearch::Fold(found)));
    for (const char16_t* missed : {u"mose s", u"1036", u"blå"})
        EXPECT_FALSE(search.Matches(color, ColorSearch::Fold(missed)));
}

}  // namespace
