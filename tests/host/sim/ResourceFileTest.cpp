// The stand-in host's reader of the add-on's string resources.

#include "host/sim/ResourceFile.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/Scratch.hpp"

namespace {

using namespace host::sim;

// Feeds small resource texts to ReadStringResources through a real file in a scratch folder. Good
// input is checked against the table it yields, keyed by list id and string index, and bad input
// against the exact text of the exception. The folder member stands before the path because
// members are initialised in declaration order and the path is built from the folder.
class ResourceFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& content) {
        // Binary mode keeps "\r\n" and "\n" as given on any platform. The temporary stream closes
        // at the end of the statement, so the content is on disk before the path is returned, and
        // a later call replaces it.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    testing_support::ScratchFolder scratch;
    const std::string path = (scratch.path / "strings.txt").string();
};

TEST_F(ResourceFileTest, ReadsListsEscapesAndComments) {
    // Mixes both line endings, indentation, a blank line, no space before a quote and a space
    // after one. The id 00032 is read as decimal 32.
    const StringTable table =
        ReadStringResources(Write("# comment\r\nlist 17779\r\n  1 \"\\u00A0\"\r\n\r\nlist 00032\n"
                                  "32767\"a \\\"b\\\" \\\\ \\n\\t\"\n2 \"Interiør\" \n"));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at({17779, 1}), u"\u00A0");
    EXPECT_EQ(table.at({32, 32767}), u"a \"b\" \\ \n\t");
    EXPECT_EQ(table.at({32, 2}), u"Interiør");
}

// Every malformed line is named by file and line, and no number, however long,
// ends the read with anything but that message.
TEST_F(ResourceFileTest, MalformedLinesNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"list 1\n2222222222 \"x\"", "2: string index 2222222222 is out of range (1 to 32767)"},
        {"list 1\n99999999999999999999999 \"x\"",
         "2: string index 99999999999999999999999 is out of range (1 to 32767)"},
        {"list 1\n32768 \"x\"", "2: string index 32768 is out of range (1 to 32767)"},
        {"list 1\n0 \"x\"", "2: string index 0 is out of range (1 to 32767)"},
        {"list 1\n-1 \"x\"", "2: bad string index"},
        {"list 1\n1x \"x\"", "2: bad string index"},
        {"list 2222222222", "1: list id 2222222222 is out of range (1 to 32767)"},
        {"list 0", "1: list id 0 is out of range (1 to 32767)"},
        {"list -3", "1: bad list id"},
        {"list", "1: bad list id"},
        {"list 3 4", "1: bad list id"},
        {"1 \"x\"", "1: string outside a list"},
        {"list 1\n1", "2: missing text"},
        {"list 1\n1 x\"", "2: text must be quoted"},
        {"list 1\n1 \"a\"b\"", "2: unescaped quote"},
        {"list 1\n1 \"a\\\"", "2: dangling escape"},
        {"list 1\n1 \"\\q\"", "2: unknown escape"},
        {"list 1\n1 \"\\u12\"", "2: bad \\u escape"},
        {"list 1\n1 \"\\uD800\"", "2: surrogate in \\u escape"},
        {"list 1\n1 \"\xC3\"", "2: text is not UTF-8"},
        {"list 1\n1 \"a\"\n# again\n1 \"b\"", "4: string defined twice"},
    };
    for (const auto& [content, message] : cases) {
        try {
            ReadStringResources(Write(content));
            // Reached when the reader accepts a malformed text; it records the failure and the
            // loop goes on.
            ADD_FAILURE() << content;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), path + ":" + message) << content;
        }
    }
}

TEST_F(ResourceFileTest, AMissingFileIsNamed) {
    try {
        // Nothing has called Write here, so the path names a file that does not exist.
        ReadStringResources(path);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot open resource file " + path);
    }
}

}  // namespace
