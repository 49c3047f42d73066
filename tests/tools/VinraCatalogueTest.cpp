// The catalogue checker run as its maintainers run it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <iterator>
#include <utility>

#include "host/sim/Host.hpp"
#include "tests/support/Scratch.hpp"
#include "tests/support/ToolRun.hpp"
#include "tools/catalogue-gen/CatalogueGenerator.hpp"

namespace {

using testing_support::ToolRun;

// Runs the catalogue tool as a command and checks its exit status and the text it prints. A test
// hands an argument string to this wrapper, which adds the tool's path, and then compares the
// captured output whole, by its start or by a fragment. The statuses form the contract: 0 for an
// answered request, 1 for a catalogue that was read but did not load, 2 for an unreadable file or
// a refused command line. Small inputs are written to a scratch folder by the fixture, while
// shipped and pinned catalogues are read from their own folders. Captured text includes the usage
// and error messages.
ToolRun RunTool(const std::string& arguments) {
    return testing_support::RunTool(VINRA_CATALOGUE_TOOL, arguments);
}

// GoogleTest builds a new fixture for each test, so files written by one test are not shared with
// the next through these members.
class VinraCatalogueTest : public ::testing::Test {
protected:
    // Returns the full path, ready to go into an argument string. The stream is a temporary,
    // closed at the end of its statement, so the content is on disk before the tool is started.
    // Binary mode keeps the bytes as given.
    std::string Write(const std::string& name, const std::string& content) {
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    testing_support::ScratchFolder scratch;
    // Refers into scratch, so it must stay declared after it: members are initialised in
    // declaration order.
    const boost::filesystem::path& folder = scratch.path;
};

TEST_F(VinraCatalogueTest, ShippedCatalogueLoads) {
    ToolRun run = RunTool(host::sim::InstalledAddOnFolder() + "/vinra_product_db.xml");
    EXPECT_EQ(run.status, 0) << run.out;
    // rfind with position 0 can match only at the start, so this is a prefix test. The counts
    // themselves are left out, and the shipped catalogue can grow without breaking it.
    EXPECT_EQ(run.out.rfind("loaded: true\nlocalized strings: ", 0), 0u) << run.out;
    // The leading newline ties each label to the start of a line.
    for (const char* line :
         {"\ntextures: ", "\ncolor charts: ", "\ncolors: ", "\nglosses: ", "\nproducts: ", "\nvariations: "})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

TEST_F(VinraCatalogueTest, DumpsRecordsLayoutsAndVariations) {
    // The values are positional, in the order of the trailing comment, so swapping two still
    // compiles but changes the catalogue.
    const tools::CatalogueSize size{6, 2, 1,
                                    1, 2, 6};  // colours, charts, products, glosses, textures, elements
    const std::string path = Write("generated.xml", tools::GenerateCatalogue(size));
    ToolRun run = RunTool("--dump " + path);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string expectedTail =
        "color charts: 2\nlayout cells: a colour id, _ the blank of a withheld colour, . empty\n"
        "CC1 (Fargekart 1)\n\t interior\n\ttextures: T1 T2\nrow 1: 1000 1002 1004\n"
        "CC2 (Fargekart 2)\n\t exterior\n\ttextures: no\nrow 1: 1001 1003 1005\ncolors: 6\n1000 (Lin 0)\n";
    // One contiguous block, so the order of the sections and the absence of anything between them
    // are checked too. The six colours alternate between the two charts: even ids in CC1, odd ids
    // in CC2.
    EXPECT_NE(run.out.find(expectedTail), std::string::npos) << run.out;
    // Variation names are joined by no-break spaces, not plain ones. The escape takes exactly four
    // hex digits, so the 1000 after it is the colour id.
    EXPECT_NE(run.out.find("variations: 9\nP1\u00A0TT1\u00A01000\u00A0Lin 0\u00A0"), std::string::npos)
        << run.out;
    // Ties the 9 above to the generator's own count: three colours in two textures give 6, and
    // three colours in the texture "no" give 3.
    EXPECT_EQ(tools::ExpectedVariations(size), 9u);
}

TEST_F(VinraCatalogueTest, ReportsAFailedLoad) {
    // Both entries have id 1. The first, "En", is kept and the second is reported, hence one
    // localized string in the summary.
    const std::string path = Write("broken.xml", R"(<Root><Localization>
        <Localization id="1" no="En"/><Localization id="1" no="To"/></Localization></Root>)");
    // Here --dump follows the file, elsewhere it comes first; both orders have to work.
    ToolRun run = RunTool(path + " --dump");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(
        run.out.rfind("report: Error! Duplicate in localized string dictionary (ID: 1, Value already in "
                      "dictionary: En)!\nalert: An error has occured while reading the database! See "
                      "'Session Report' for further details!\nloaded: false\nlocalized strings: 1\n",
                      0),
        0u)
        << run.out;
}

// The dumps of catalogues with a fault in the middle of their variations, pinned:
// what a load keeps before its failure, every record's text and every variation
// name, in order.
TEST_F(VinraCatalogueTest, DumpsAreThePinnedOnes) {
    // Each name selects an .xml input and its .dump, paired with the exit status expected for it.
    const std::pair<const char*, int> catalogues[] = {
        {"catalogue-complete", 0},       {"catalogue-bad-gloss", 1},    {"catalogue-bad-chart", 1},
        {"catalogue-bad-color", 1},      {"catalogue-bad-position", 1}, {"catalogue-missing-bases", 1},
        {"catalogue-malformed-text", 2},
    };
    const std::string folder = std::string(VINRA_SOURCE_DIR) + "/tests/tools/expected/";
    for (const auto& [name, status] : catalogues) {
        std::ifstream in(folder + name + ".dump", std::ios::binary);
        // Stops the test when a pinned dump is missing; the comparisons below carry on, so one run
        // shows each catalogue that differs.
        ASSERT_TRUE(in.is_open()) << name;
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ToolRun run = RunTool(folder + name + ".xml --dump");
        EXPECT_EQ(run.status, status) << name;
        EXPECT_EQ(run.out, expected) << name;
    }
}

TEST_F(VinraCatalogueTest, ExitsWithTwoWhenTheFileCannotBeRead) {
    const std::string missing = (folder / "missing.xml").string();
    ToolRun run = RunTool(missing);
    EXPECT_EQ(run.status, 2);
    // The whole output is compared: an unreadable file gives its error alone, without the usage.
    EXPECT_EQ(run.out, "error: File not found: " + missing + "\n");

    run = RunTool(Write("cut.xml", "<Root><Colors>"));
    EXPECT_EQ(run.status, 2);
    // Only the prefix is pinned; the parser's own wording follows it.
    EXPECT_EQ(run.out.rfind("error: Xml ImportError: ", 0), 0u) << run.out;

    run = RunTool("");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("usage: vinra-catalogue FILE [--dump]"), std::string::npos);
}

}  // namespace

// --nearest on the small catalogue of the nearest-colour search: 1035 and 1050 share
// their RGB with the target, 1035 in two charts; 1060 is offered but displaced from its
// cell, and 1080 is in no chart, so neither is sold.
TEST_F(VinraCatalogueTest, ListsTheNearestSoldColours) {
    const std::string file = std::string(VINRA_SOURCE_DIR) + "/tests/e2e/catalogues/nearest.xml";
    // The quotes keep the colour one argument in the shell, which would otherwise act on the
    // spaces and parentheses, or take a leading # as a comment.
    ToolRun run = RunTool("--nearest 'rgb(129, 155, 75)' --count 6 " + file);
    EXPECT_EQ(run.status, 0) << run.out;
    // A colour has one row per chart that sells it, so 1035 appears twice. 1090 has no NCS code,
    // and its column stays, empty.
    EXPECT_EQ(run.out,
              "nearest to rgb(129, 155, 75): sRGB 129 155 75, CIELAB (D65) 60.44 -22.29 38.60\n"
              "0.00 | 1035 | Mose | S 4418-G60Y | Interiør Klassisk | Innevegg (Helmatt, Matt)\n"
              "0.00 | 1035 | Mose | S 4418-G60Y | Eksteriør Kyst | Fasade (Matt)\n"
              "0.00 | 1050 | Oliven | S 4418-G60Y | Interiør Natur | Innevegg (Matt)\n"
              "1.96 | 1036 | Lys mose | S 4020-G60Y | Interiør Klassisk | Innevegg (Matt)\n"
              "22.44 | 1061 | Sand | S 1515-Y20R | Interiør Klassisk | Innevegg (Helmatt)\n"
              "30.86 | 1090 | Skog |  | Interiør Natur | Innevegg (Helmatt)\n");

    // Five lines by default; the same target as hex, and as the NCS code of 1036.
    run = RunTool("--nearest '#819B4B' " + file);
    EXPECT_EQ(run.status, 0) << run.out;
    // Six newlines are the heading and five rows.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6) << run.out;
    EXPECT_NE(run.out.find("\n0.00 | 1035 | Mose | S 4418-G60Y | Interiør Klassisk"), std::string::npos);
    // White's b* comes out a hair below zero, and is written as 0.00.
    run = RunTool("--nearest '#FFF' --count 1 " + file);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "nearest to #FFF: sRGB 255 255 255, CIELAB (D65) 100.00 0.00 0.00");
    run = RunTool("--nearest 's 4020-g60y' --count 2 " + file);
    // --count limits rows, not colours: 1035 is cut after its first chart. The distance is not the
    // straight line in CIELAB, which would be about 3.11 between these two colours instead of
    // 1.96. The heading shows the code in capitals although it was typed in small letters.
    EXPECT_EQ(run.out,
              "nearest to S 4020-G60Y (colour 1036): sRGB 136 160 84, CIELAB (D65) 62.52 -21.01 36.67\n"
              "0.00 | 1036 | Lys mose | S 4020-G60Y | Interiør Klassisk | Innevegg (Matt)\n"
              "1.96 | 1035 | Mose | S 4418-G60Y | Interiør Klassisk | Innevegg (Helmatt, Matt)\n");
}

TEST_F(VinraCatalogueTest, RefusesWhatNamesNoColour) {
    const std::string nearestUsage =
        "       vinra-catalogue --nearest COLOUR --passing-against COLOUR [--rule tek17|bs8300|as1428] [--count N] "
        "FILE\n";
    const std::string file = std::string(VINRA_SOURCE_DIR) + "/tests/e2e/catalogues/nearest.xml";
    // Mose is a colour's name in this catalogue and is still refused, as names are not accepted. A
    // bad count gets an error and the usage, a missing file the usage alone. The 2x case requires
    // the whole value to be a number, not just its start.
    const std::pair<std::string, std::string> cases[] = {
        {"--nearest 'S 1050-Y90R' " + file,
         "error: NCS codes are matched only by their text: S 1050-Y90R names no colour of the catalogue\n"},
        {"--nearest Mose " + file,
         "error: not a colour: Mose (give a colour id, #RRGGBB, #RGB, three numbers 0 to 255 or an NCS code)\n"},
        {"--nearest '#fff' --count 0 " + file,
         "error: --count takes a whole number from 1\nusage: vinra-catalogue --nearest COLOUR [--count N] "
         "FILE\n" + nearestUsage},
        {"--nearest '#fff' --count 2x " + file,
         "error: --count takes a whole number from 1\nusage: vinra-catalogue --nearest COLOUR [--count N] "
         "FILE\n" + nearestUsage},
        {"--nearest '#fff'", "usage: vinra-catalogue --nearest COLOUR [--count N] FILE\n" + nearestUsage},
    };
    for (const auto& [arguments, output] : cases) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, output) << arguments;
    }
    // A catalogue that does not load lists nothing.
    const ToolRun run = RunTool("--nearest '#fff' " + std::string(VINRA_SOURCE_DIR) +
                                "/tests/e2e/catalogues/inconsistent.xml");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("\nloaded: false\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("nearest to"), std::string::npos) << run.out;
}

namespace {

// --contrast and --passing-against on the shipped catalogue: the demo's door colour in
// its wall colour, typed colours, and the nearest colours that pass against a wall.
TEST_F(VinraCatalogueTest, ComparesTwoColoursByEveryRule) {
    const std::string file = std::string(VINRA_SOURCE_DIR) + "/data/vinra_product_db.xml";
    ToolRun run = RunTool("--contrast 1385 1035 " + file);
    EXPECT_EQ(run.status, 0) << run.out;
    // The figures follow from the two LRVs: (44.71 - 28.62) / 44.71 = 0.36, 44.71 - 28.62 = 16.09,
    // and 125 * 16.09 / (44.71 + 28.62 + 25) = 20.5.
    EXPECT_EQ(run.out,
              "contrast: 1385 Dyp honning, LRV 44.71, against 1035 Mose, LRV 28.62\n"
              "TEK17: 0.36 (at least 0.40): fail\n"
              "BS 8300: 16.09 points (at least 30): fail\n"
              "AS 1428.1: 20.5 % (at least 30): fail\n");
    // A typed colour's LRV is computed; an NCS code stands for its colour.
    run = RunTool("--contrast '#808080' 'S 4418-G60Y' " + file);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "contrast: #808080, LRV 21.59 (from sRGB), against 1035 Mose, LRV 28.62");
    run = RunTool("--contrast '#FFFFFF' '#000' " + file);
    // White against black is the top of all three scales.
    EXPECT_NE(run.out.find("\nTEK17: 1.00 (at least 0.40): pass\nBS 8300: 100.00 points (at least 30): pass\n"
                           "AS 1428.1: 100.0 % (at least 30): pass\n"),
              std::string::npos)
        << run.out;

    const std::pair<std::string, std::string> refused[] = {
        {"--contrast 1385 Mose " + file,
         "error: not a colour: Mose (give a colour id, #RRGGBB, #RGB, three numbers 0 to 255 or an NCS code)\n"},
        {"--contrast 1385 " + file, "usage: vinra-catalogue --contrast COLOUR COLOUR FILE\n"},
        {"--nearest 1385 --passing-against 1035 --rule k " + file, "error: --rule takes tek17, bs8300 or as1428\n"},
    };
    for (const auto& [arguments, output] : refused) {
        run = RunTool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        // Compares only as much as is expected, so further usage lines may follow.
        EXPECT_EQ(run.out.substr(0, output.size()), output) << arguments;
    }
}

TEST_F(VinraCatalogueTest, ListsTheNearestColoursThatPassAgainstAnother) {
    const std::string file = std::string(VINRA_SOURCE_DIR) + "/data/vinra_product_db.xml";
    // The unfiltered list is the reference for order. It must be long enough to contain the
    // passing rows found below, so a changed catalogue may need a larger count.
    const ToolRun all = RunTool("--nearest 1385 --count 40 " + file);
    for (const char* rule : {"tek17", "bs8300", "as1428"}) {
        const ToolRun run =
            RunTool("--nearest 1385 --passing-against 1035 --rule " + std::string(rule) + " --count 3 " + file);
        ASSERT_EQ(run.status, 0) << run.out;
        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "nearest to colour 1385 Dyp honning: sRGB 222 170 69, CIELAB (D65) 72.70 9.01 57.42");
        std::getline(lines, line);
        EXPECT_EQ(line.rfind("passing ", 0), 0u) << line;
        EXPECT_NE(line.find(" against 1035 Mose, LRV 28.62"), std::string::npos) << line;
        int listed = 0;
        std::size_t before = 0;
        // After the two heading lines, what remains are rows. The id is the four characters after
        // the first separator, so "0.00 | 1035 | Mose" gives 1035; ids of another length would be
        // cut wrongly.
        while (std::getline(lines, line)) {
            ++listed;
            // Each listed colour passes against 1035, and the list keeps --nearest's order.
            const std::string id = line.substr(line.find(" | ") + 3, 4);
            const ToolRun pair = RunTool("--contrast " + id + " 1035 " + file);
            // The std::string is needed because comparing two char pointers would compare
            // addresses, not text.
            const std::string name = rule == std::string("tek17") ? "TEK17" : rule == std::string("bs8300") ? "BS 8300" : "AS 1428.1";
            EXPECT_NE(pair.out.find("\n" + name + ": "), std::string::npos);
            EXPECT_NE(pair.out.find(": pass\n", pair.out.find("\n" + name + ": ")), std::string::npos) << pair.out;
            // The newlines on both sides demand a whole row, identical to the unfiltered one.
            const std::size_t at = all.out.find("\n" + line + "\n");
            EXPECT_NE(at, std::string::npos) << line;
            // Positions in the reference may only grow from row to row, which shows that filtering
            // leaves the order alone.
            EXPECT_GE(at, before) << line;
            before = at;
        }
        EXPECT_EQ(listed, 3) << rule;
    }
}

}  // namespace
