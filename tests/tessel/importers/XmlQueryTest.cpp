// The XML query helpers over documents parsed in memory.

#include "tessel/importers/XmlQuery.hpp"

#include <gtest/gtest.h>

namespace {

using namespace tessel::importers;

class XmlQueryTest : public ::testing::Test {
protected:
    XmlQueryTest() {
        document.load_string(R"(<Root>
            <Item id="7" empty="" std.nr="1024" number="12abc" word="abc" real="92.5" dup="1">Tekst<b/>mer</Item>
            <Item id="8"><![CDATA[data]]></Item>
            <Bare/>
        </Root>)");
        item = document.child("Root").child("Item");
    }

    std::string What(const std::function<void()>& action) {
        try {
            action();
        } catch (const PugiXmlImportException& e) {
            return e.what();
        }
        return "no exception";
    }

    pugi::xml_document document;
    pugi::xml_node item;
};

TEST_F(XmlQueryTest, MissingResultNamesQueryAndType) {
    EXPECT_EQ(What([&] { ReadValue<double>(item, "@luminance"); }),
              "Xml ImportError: No  result for query: @luminance(looking for double)");
    EXPECT_EQ(What([&] { ReadValue<std::uint16_t>(item, "@r"); }),
              "Xml ImportError: No  result for query: @r(looking for unsigned short)");
    EXPECT_EQ(What([&] { ReadValue<std::string>(item, "Missing"); }),
              "Xml ImportError: No  result for query: Missing(looking for std::string)");
    EXPECT_EQ(What([&] { NodeText(pugi::xpath_node()); }),
              "Xml ImportError: Empty node! Maybe empty query result?");
}

TEST_F(XmlQueryTest, ValuesAsTheTextGivesThem) {
    EXPECT_EQ(ReadValue<std::string>(item, "@empty"), "");  // present but empty is not missing
    EXPECT_EQ(ReadValue<double>(item, "@empty"), 0.0);
    EXPECT_EQ(ReadValue<std::uint16_t>(item, "@empty"), 0);
    EXPECT_EQ(ReadValue<std::u16string>(item, "@std.nr"), u"1024");
    EXPECT_EQ(ReadValue<std::uint16_t>(item, "@number"), 12);
    EXPECT_EQ(ReadValue<std::uint16_t>(item, "@word"), 0);
    EXPECT_EQ(ReadValue<double>(item, "@real"), 92.5);
    // An element reads as its first character-data child.
    EXPECT_EQ(ReadValue<std::string>(document.child("Root"), "Item"), "Tekst");
    EXPECT_EQ(ReadValue<std::string>(document.child("Root"), "Item[2]"), "data");
    EXPECT_EQ(ReadValue<std::string>(document.child("Root"), "Bare"), "");
    EXPECT_EQ(ReadOptional<std::string>(item, "@gsm"), "");
    EXPECT_EQ(ReadOptional<std::u16string>(item, "@id"), u"7");
}

TEST_F(XmlQueryTest, DirectAttributeStepsSelectWhatXPathSelects) {
    pugi::xml_node root = document.child("Root");
    const pugi::xml_node nodes[] = {item, root, document, item.first_child(), pugi::xml_node()};
    const char* queries[] = {"@id", "@std.nr", "@empty",   "@missing", "@dup", "@_x-y.z",
                             "@*",  "Item",    "Item/@id", "Item[2]",  "@Id"};
    for (pugi::xml_node node : nodes) {
        for (const char* query : queries) {
            pugi::xpath_node expected = node.select_node(query);
            pugi::xpath_node actual = SelectNode(node, query);
            EXPECT_EQ(actual.attribute(), expected.attribute()) << query;
            EXPECT_EQ(actual.node(), expected.node()) << query;
            EXPECT_EQ(actual.parent(), expected.parent()) << query;
        }
    }
}

}  // namespace
