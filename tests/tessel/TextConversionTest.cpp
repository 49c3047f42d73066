// Text and file helpers.

#include "tessel/TextConversion.hpp"

#include <gtest/gtest.h>

#include <utf8.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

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
