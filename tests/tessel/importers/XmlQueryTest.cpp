// The XML query helpers over documents parsed in memory.

#include "tessel/importers/XmlQuery.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <locale>
#include <random>
#include <sstream>

namespace {

using namespace tessel::importers;

// The test framework builds a new fixture for each test, so no test sees a document another has
// used. The item is a handle into the document's tree and is of use only while the document lives.
class XmlQueryTest : public ::testing::Test {
protected:
    // The first Item carries one attribute for each way a value can be odd: empty, a dot in the
    // name, digits followed by letters, letters alone. By default the parser drops text that is
    // white space only, so the indentation adds no nodes.
    XmlQueryTest() {
        document.load_string(R"(<Root>
            <Item id="7" empty="" std.nr="1024" number="12abc" word="abc" real="92.5" dup="1">Tekst<b/>mer</Item>
            <Item id="8"><![CDATA[data]]></Item>
            <Bare/>
        </Root>)");
        item = document.child("Root").child("Item");
    }

    // Turns the outcome of an action into text, so that one comparison checks both that it throws
    // and what it says. Only PugiXmlImportException is caught; another exception escapes and fails
    // the test.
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
    // The whole text is compared, the two spaces after "No" included. The type is named as the
    // compiler knows it, so std::uint16_t appears as "unsigned short". The tests of the catalogue
    // check expect the same words for a colour without @r.
    EXPECT_EQ(What([&] { ReadValue<double>(item, "@luminance"); }),
              "Xml ImportError: No  result for query: @luminance(looking for double)");
    EXPECT_EQ(What([&] { ReadValue<std::uint16_t>(item, "@r"); }),
              "Xml ImportError: No  result for query: @r(looking for unsigned short)");
    EXPECT_EQ(What([&] { ReadValue<std::string>(item, "Missing"); }),
              "Xml ImportError: No  result for query: Missing(looking for std::string)");
    // A default xpath_node is what a query without a match returns, so this is the message for a
    // caller that passes such a result straight on.
    EXPECT_EQ(What([&] { NodeText(pugi::xpath_node()); }),
              "Xml ImportError: Empty node! Maybe empty query result?");
}

TEST_F(XmlQueryTest, ValuesAsTheTextGivesThem) {
    EXPECT_EQ(ReadValue<std::string>(item, "@empty"), "");  // present but empty is not missing
    EXPECT_EQ(ReadValue<double>(item, "@empty"), 0.0);
    EXPECT_EQ(ReadValue<std::uint16_t>(item, "@empty"), 0);
    EXPECT_EQ(ReadValue<std::u16string>(item, "@std.nr"), u"1024");
    // Reading stops at the first character that can't belong to the number: "12abc" gives 12, and
    // "abc" on the next line gives 0 rather than an exception.
    EXPECT_EQ(ReadValue<std::uint16_t>(item, "@number"), 12);
    EXPECT_EQ(ReadValue<std::uint16_t>(item, "@word"), 0);
    EXPECT_EQ(ReadValue<double>(item, "@real"), 92.5);
    // An element reads as its first character-data child.
    EXPECT_EQ(ReadValue<std::string>(document.child("Root"), "Item"), "Tekst");
    // A CDATA section counts as character data just as plain text does. In the next line the
    // element is there but has no text, which reads as empty and is not a missing result.
    EXPECT_EQ(ReadValue<std::string>(document.child("Root"), "Item[2]"), "data");
    EXPECT_EQ(ReadValue<std::string>(document.child("Root"), "Bare"), "");
    // Where ReadValue would throw for an absent attribute, ReadOptional returns an empty string.
    EXPECT_EQ(ReadOptional<std::string>(item, "@gsm"), "");
    EXPECT_EQ(ReadOptional<std::u16string>(item, "@id"), u"7");
}

TEST_F(XmlQueryTest, DirectAttributeStepsSelectWhatXPathSelects) {
    pugi::xml_node root = document.child("Root");
    // Besides an element with attributes, the contexts include ones that have none: the document,
    // a text node and a null node. Each must give an empty result and not fail.
    const pugi::xml_node nodes[] = {item, root, document, item.first_child(), pugi::xml_node()};
    // Plain attribute names are mixed with a wildcard, child steps and a predicate, so both kinds
    // of query are compared. The query @Id must miss, since names in XML are case-sensitive.
    const char* queries[] = {"@id", "@std.nr", "@empty",   "@missing", "@dup", "@_x-y.z",
                             "@*",  "Item",    "Item/@id", "Item[2]",  "@Id"};
    for (pugi::xml_node node : nodes) {
        for (const char* query : queries) {
            pugi::xpath_node expected = node.select_node(query);
            pugi::xpath_node actual = SelectNode(node, query);
            // All three parts are needed. For an attribute, pugixml leaves node() empty and gives
            // the owning element as parent(); for an element, attribute() is the empty one.
            EXPECT_EQ(actual.attribute(), expected.attribute()) << query;
            EXPECT_EQ(actual.node(), expected.node()) << query;
            EXPECT_EQ(actual.parent(), expected.parent()) << query;
        }
    }
}

// What a classic-locale input stream extracts from the text, as numbers were read before.
template <typename T>
T StreamValue(const std::string& text) {
    std::istringstream in(text);
    // A new stream takes the global locale, which could bring a decimal comma or digit grouping;
    // the classic locale fixes the point.
    in.imbue(std::locale::classic());
    // The initial zero matters: for "" or " " the stream fails while skipping white space and
    // never writes to the value. The fail state is not looked at, so "65536" read as std::uint16_t
    // returns the 65535 that the stream stores on overflow.
    T value{};
    in >> value;
    return value;
}

// Comparing bits tells -0.0 from 0.0, which == would call equal, and shows a difference in the
// last digit. Copying with memcpy is the defined way to read the bytes of a double as an integer.
std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Texts at the edges of what the stream takes: signs, white space, points, exponents
// without digits, leading zeros, values beyond range, more digits than a double holds,
// halfway cases of rounding, and words that other readers take as numbers.
const char* const numberEdgeCases[] = {"",
                                       " ",
                                       "0",
                                       "-0",
                                       "+0",
                                       "00",
                                       "007",
                                       "12",
                                       " 12",
                                       "\t\n\v\f\r12",
                                       "12 ",
                                       "12abc",
                                       "abc",
                                       "+",
                                       "-",
                                       "--1",
                                       "+-1",
                                       "-5",
                                       "-65535",
                                       "-65536",
                                       "65535",
                                       "65536",
                                       "99999",
                                       "0065535",
                                       "000000000000000065536",
                                       "4294967296",
                                       "18446744073709551616",
                                       "1,5",
                                       "1.5",
                                       ".5",
                                       "5.",
                                       ".",
                                       "-.",
                                       "+.5",
                                       "-.5",
                                       "1.2.3",
                                       "1..2",
                                       "1e",
                                       "1e+",
                                       "1e-",
                                       "1E5",
                                       "1e5",
                                       "1e+5",
                                       "1e-5",
                                       "1.e5",
                                       ".e5",
                                       "e5",
                                       "1e5e",
                                       "1e5.3",
                                       "1e+-5",
                                       "0e0",
                                       "-0e5",
                                       "0.0000",
                                       "0.05",
                                       "00.5",
                                       "93.81",
                                       "79.97",
                                       "63.36",
                                       "-63.36",
                                       "123456789012345678",
                                       "9007199254740993",
                                       "9007199254740992.5",
                                       "1234567890123456789012345",
                                       "0.1234567890123456789012",
                                       "1e22",
                                       "1e23",
                                       "4.5e15",
                                       "1e-22",
                                       "1e-23",
                                       "1e308",
                                       "1.7976931348623157e308",
                                       "1.8e308",
                                       "1e400",
                                       "-1e400",
                                       "1e-400",
                                       "4.9e-324",
                                       "2.4703282292062327e-324",
                                       "2.4703282292062328e-324",
                                       "1e99999999999",
                                       "1e-99999999999",
                                       "0e99999999999",
                                       "inf",
                                       "-inf",
                                       "nan",
                                       "infinity",
                                       "0x1A",
                                       "0x1p3",
                                       "1\xc2\xa0",
                                       "\xc2\xa0"
                                       "1",
                                       "1 2"};

TEST(NumberText, ReadsEveryTextAsTheClassicStreamDoes) {
    for (const char* text : numberEdgeCases) {
        EXPECT_EQ(XmlValue<std::uint16_t>::Convert(text), StreamValue<std::uint16_t>(text))
            << '"' << text << '"';
        // The expected value comes from the stream at run time and is written down nowhere, so a
        // text can be added to the list without working out its result.
        EXPECT_EQ(Bits(XmlValue<double>::Convert(text)), Bits(StreamValue<double>(text)))
            << '"' << text << '"';
    }
    // The text is read up to its end only: the view's end need not be a terminator.
    EXPECT_EQ(XmlValue<std::uint16_t>::Convert(std::string_view("1234", 2)), 12);
    // The view ends after "1.25", so the exponent behind it must not be read, or the result would
    // be 1250. In the next line the view is "1e", an exponent without digits: the whole number
    // fails and gives 0, not 1.
    EXPECT_EQ(XmlValue<double>::Convert(std::string_view("1.25e3", 4)), 1.25);
    EXPECT_EQ(XmlValue<double>::Convert(std::string_view("1e5", 2)), 0.0);
}

TEST(NumberText, ReadsGeneratedNumbersAsTheClassicStreamDoes) {
    // Numbers as a catalogue writes them and beyond: any digits, point and exponent,
    // with the fast exact conversion and the library's both reached.
    std::mt19937_64 random(20261218);
    const char alphabet[] = "0123456789.eE+-";
    // Even rounds write a real number through a stream, odd rounds string random characters
    // together. The seed is fixed, so a failing run can be repeated.
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (i % 2 == 0) {
            std::ostringstream out;
            out.imbue(std::locale::classic());
            out.precision(static_cast<int>(random() % 20) + 1);
            // The shift leaves 53 bits, as many as a double holds exactly, so the cast loses
            // nothing. The power of two runs from -120 to 79, which gives both tiny and huge
            // values and, through the default format, texts with and without an exponent.
            const double value =
                std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 120);
            out << (random() % 4 == 0 ? -value : value);
            text = out.str();
        } else {
            const std::size_t length = random() % 12;
            // Lengths run from 0 to 11, so the empty text occurs too. The 1 taken off the size
            // keeps the terminating zero of the array out of the choice.
            for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % (sizeof alphabet - 1)];
        }
        // Stops at the first text that differs, where thousands of rounds could otherwise report
        // the same cause.
        ASSERT_EQ(XmlValue<std::uint16_t>::Convert(text), StreamValue<std::uint16_t>(text))
            << '"' << text << '"';
        ASSERT_EQ(Bits(XmlValue<double>::Convert(text)), Bits(StreamValue<double>(text)))
            << '"' << text << '"';
    }
}

}  // namespace
