// A record's text that the records of a load share: a copy reads the same text and
// keeps it when the holder it came from is gone or given another text.

#include "src/Catalogue/SharedText.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vinra::SharedText;

TEST(SharedTextTest, CopiesShareTheTextAndKeepItWhenTheFirstHolderChangesOrGoes) {
    auto first = std::make_unique<SharedText<char16_t>>(u"B999");
    std::vector<SharedText<char16_t>> copies(5, *first);
    SharedText<char16_t> moved(std::move(copies[4]));
    EXPECT_TRUE(copies[4].empty());
    EXPECT_EQ(&copies[0].str(), &first->str());  // one text, not five
    *first = u"other";
    EXPECT_EQ(*first, u"other");
    EXPECT_EQ(copies[0], u"B999");
    first.reset();
    copies[1] = copies[2];  // a holder given the text it has
    copies[2] = std::u16string(3, u'x');
    copies[3] = std::move(moved);
    EXPECT_EQ(copies[0], u"B999");
    EXPECT_EQ(copies[1], u"B999");
    EXPECT_EQ(copies[2], u"xxx");
    EXPECT_EQ(copies[3], u"B999");
    EXPECT_EQ(copies[0], copies[3]);
    EXPECT_NE(copies[0], copies[2]);
    // Equal texts held apart compare equal.
    EXPECT_EQ(copies[2], SharedText<char16_t>(u"xxx"));
}

TEST(SharedTextTest, NoTextReadsAsTheEmptyString) {
    const SharedText<char> none, emptied("");
    for (const SharedText<char>* text : {&none, &emptied}) {
        EXPECT_TRUE(text->empty());
        EXPECT_EQ(text->str(), "");
        EXPECT_EQ(*text, "");
        EXPECT_NE(*text, "a");
    }
    EXPECT_EQ(none, emptied);
    SharedText<char> icon;
    icon = std::string("p1.png");
    const std::string& asString = icon;
    std::ostringstream written;
    written << icon;
    EXPECT_EQ(asString, "p1.png");
    EXPECT_EQ(written.str(), "p1.png");
    icon = "";
    EXPECT_TRUE(icon.empty());
}

}  // namespace
