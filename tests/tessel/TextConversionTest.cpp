// Text and file helpers.

#include "tessel/TextConversion.hpp"

#include <gtest/gtest.h>

#include <utf8.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <iostream>
#include <sstream>
#include <typeinfo>

#include "tessel/Files.hpp"
#include "tests/support/Scratch.hpp"

namespace {

using namespace tessel;

TEST(TextConversionTest, SplitTokensDropsWhiteSpaceAndPunctuation) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"1024, 1025;1026", {"1024", "1025", "1026"}},
        {"A-B", {"A", "B"}},
        {"  no\tse\n", {"no", "se"}},
        {"", {}},
        {" ,;.- ", {}},
        {"FIN GROV", {"FIN", "GROV"}},
        {"Grå_struktur", {"Grå", "struktur"}},  // '_' is punctuation; bytes above ASCII are not
    };
    for (const Case& c : cases) EXPECT_EQ(SplitTokens(c.text), c.tokens) << c.text;
}

TEST(TextConversionTest, Utf8AndUtf16RoundTrip) {
    const std::string text =
        "Grå \xC2\xA0 \xF0\x9F\x8E\xA8";  // å, no-break space, a character beyond the basic plane
    const std::u16string wide = ToUtf16(text);
    EXPECT_EQ(wide, u"Grå \u00A0 \U0001F3A8");
    EXPECT_EQ(wide.size(), 8u);  // the last character is a surrogate pair
    EXPECT_EQ(ToUtf8(wide), text);

    EXPECT_THROW(ToUtf16("S \xC3\x28"), utf8::invalid_utf8);
    EXPECT_THROW(ToUtf8(std::u16string(1, char16_t(0xD800))), utf8::invalid_utf16);
}

// Texts beyond ASCII convert, or fail, as the UTF-8 decoder converts them, whatever
// sequences they hold and wherever a broken one lies.
TEST(TextConversionTest, Utf16IsTheDecodersForEverySequence) {
    const std::string sequences[] = {
        "\xC2\x80", "\xDF\xBF", "\xC3\xA5", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF",
        "\xEF\xBF\xBE", "\xE2\x80\x93", "\xF0\x9F\x8E\xA8", "\xF4\x8F\xBF\xBF",
        // broken: stray or missing continuation, overlong, surrogate, beyond U+10FFFF
        "\x80", "\xC3", "\xC3\x28", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xED\xA0\x80",
        "\xED\xBF\xBF", "\xE2\x80", "\xE2\x28\x93", "\xF0\x80\x80\x80", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xFF"};
    auto decoded = [](const std::string& text, std::u16string& result) -> std::string {
        try {
            utf8::utf8to16(text.begin(), text.end(), std::back_inserter(result));
            return "";
        } catch (const std::exception& e) {
            return typeid(e).name();
        }
    };
    for (const std::string& sequence : sequences)
        for (const std::string& text :
             {sequence, "Hvit " + sequence, sequence + " 12", "\xC3\xB8" + sequence + "x"}) {
            std::u16string expected;
            const std::string expectedFailure = decoded(text, expected);
            std::string failure;
            std::u16string converted;
            try {
                converted = ToUtf16(text);
            } catch (const std::exception& e) {
                failure = typeid(e).name();
            }
            EXPECT_EQ(failure, expectedFailure) << testing::PrintToString(text);
            if (expectedFailure.empty()) EXPECT_EQ(converted, expected) << testing::PrintToString(text);
        }
}

TEST(TextConversionTest, TextsForPeopleReplaceUnpairedSurrogates) {
    const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    const Case cases[] = {
        {u"Grå \U0001F3A8", "Grå \xF0\x9F\x8E\xA8"},  // well formed: as ToUtf8 gives it
        {std::u16string(u"a") + char16_t(0xD800) + u"b", "a" + replacement + "b"},
        {std::u16string(u"a") + char16_t(0xDC00), "a" + replacement},
        {std::u16string(1, char16_t(0xDBFF)), replacement},
        // A high surrogate followed by a pair: only the first is alone.
        {std::u16string{char16_t(0xD83C), char16_t(0xD83C), char16_t(0xDFA8)},
         replacement + "\xF0\x9F\x8E\xA8"},
        {std::u16string{char16_t(0xDFA8), char16_t(0xD83C)}, replacement + replacement},
    };
    for (const Case& c : cases) EXPECT_EQ(ToUtf8Lossy(c.text), c.utf8) << c.utf8;
}

TEST(TextConversionTest, Windows1252BestFitsFollowThePlatformsTable) {
    struct Case {
        char16_t unit;
        const char* bytes;
    };
    const Case cases[] =
        {
            {0x0110, "\xD0"},  // capital D with stroke: the code page's capital eth
            {0x0111, "d"},    {0x0180, "b"},    {0x2212, "-"},  // minus sign
            {0x221E, "8"},                                      // infinity
            {0x03B2, "\xDF"},                                   // beta: sharp s
            {0xFF01, "!"},  // the full-width forms are their ASCII characters
            {0xFF02, "\""},   {0xFF0F, "/"},    {0xFF21, "A"},
            {0xFF3C, "\\"},   {0xFF41, "a"},    {0xFF5A, "z"},
            {0xFF5E, "~"},    {0x0081, "\x81"},  // the five bytes the code page leaves undefined map to
                                                 // themselves
            {0x008D, "\x8D"}, {0x008F, "\x8F"}, {0x0090, "\x90"},
            {0x009D, "\x9D"}, {0x02BA, "\""},                   // modifier letter double prime
            {0x2000, " "},    {0x2006, " "},    {0x2007, "?"},  // figure space
            {0x2008, "?"},    {0x2009, "?"},    {0x200A, "?"},
            {0x2010, "-"},    {0x2011, "-"},    {0x2032, "'"},
            {0x2033, "?"},  // double prime: no best fit
            {0x20AC, "\x80"}, {0x0160, "\x8A"}, {0x0141, "L"},
        };
    for (const Case& c : cases)
        EXPECT_EQ(ToWindows1252(std::u16string(1, c.unit)), c.bytes) << std::hex << int(c.unit);
}

TEST(TextConversionTest, ToLowerChangesAsciiLetters) {
    EXPECT_EQ(ToLower("INTERIOR Exterior 12"), "interior exterior 12");
}

class ReadWholeFileTest : public ::testing::Test {
protected:
    // The text written to std::cerr while reading path.
    std::string Read(const std::string& path, std::unique_ptr<std::byte[]>& buffer, std::size_t& length) {
        testing_support::CapturedErrors errors;
        ReadWholeFile(path, buffer, length);
        return errors.Text();
    }

    testing_support::ScratchFolder scratch;
    const boost::filesystem::path& folder = scratch.path;
};

TEST_F(ReadWholeFileTest, ReadsTheBytesOrReportsTheFileAsNotFound) {
    const std::string full = (folder / "icon.png").string();
    std::ofstream(full, std::ios::binary) << std::string("\x89PNG\0\x01", 6);
    std::unique_ptr<std::byte[]> buffer;
    std::size_t length = 0;
    EXPECT_EQ(Read(full, buffer, length), "");
    ASSERT_EQ(length, 6u);
    EXPECT_EQ(std::memcmp(buffer.get(), "\x89PNG\0\x01", 6), 0);

    const std::string empty = (folder / "empty.png").string();
    std::ofstream(empty, std::ios::binary).flush();
    for (const std::string& path : {empty, (folder / "missing.png").string()}) {
        EXPECT_EQ(Read(path, buffer, length), "NOT FOUND: " + path + "\n");
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(buffer, nullptr);
    }
}

}  // namespace
