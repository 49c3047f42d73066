// vinra-catalogue --check on the shipped catalogue and on realistic edits of it, as a
// maintainer makes them: each fault is told on its line, as an error or a warning,
// in words that name what is wrong.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "src/Catalogue/CatalogueLoader.hpp"
#include "tests/support/Scratch.hpp"
#include "tests/support/ToolRun.hpp"
#include "tools/catalogue-gen/CatalogueGenerator.hpp"

namespace {

namespace fs = boost::filesystem;
using testing_support::ToolRun;

// Binary mode and the buffer iterators keep every byte, line ends included, so line numbers and
// texts found later are those of the file. A file that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path.string(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const fs::path shippedFolder = fs::path(VINRA_SOURCE_DIR) / "data";

std::string Shipped() { return ReadFile(shippedFolder / "vinra_product_db.xml"); }

// The line (from 1) on which text first occurs in content; 0 when it does not.
std::size_t LineOf(const std::string& content, const std::string& text) {
    const std::size_t at = content.find(text);
    if (at == std::string::npos) return 0;
    return 1 + static_cast<std::size_t>(std::count(content.begin(), content.begin() + at, '\n'));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // std::getline takes off the line end, and a final line end does not produce an extra empty
    // line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A catalogue folder as the add-on ships it, with its own catalogue file.
struct CatalogueFolder {
    // Sets up a full folder for one run of the tool, so a test can change the catalogue without
    // touching the shipped one. The scratch member is constructed before this body runs, and so
    // its path can be used here.
    explicit CatalogueFolder(const std::string& catalogue) {
        // The check looks for images and templates beside the catalogue. Left out, each would give
        // a warning of its own and bury the finding a test is after. Only the files directly in
        // the two folders are copied.
        for (const char* sub : {"Icons", "CineRenderMaterials"}) {
            fs::create_directories(scratch.path / sub);
            for (const fs::directory_entry& entry : fs::directory_iterator(shippedFolder / sub))
                fs::copy_file(entry.path(), scratch.path / sub / entry.path().filename());
        }
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before Check starts the tool on it.
        std::ofstream(File(), std::ios::binary) << catalogue;
    }
    std::string File() const { return (scratch.path / "vinra_product_db.xml").string(); }
    ToolRun Check() const { return testing_support::RunTool(VINRA_CATALOGUE_TOOL, "--check " + File()); }

    testing_support::ScratchFolder scratch;
};

// The findings of a check, with the file name taken off: "LINE:COLUMN: kind: text".
std::vector<std::string> Findings(const ToolRun& run, const std::string& file) {
    std::vector<std::string> findings;
    // Only lines that begin with the file's path are findings; the summary lines don't and are
    // passed over. Cutting the path and its colon makes findings from two folders comparable and
    // leaves the line number in front, where std::stoul can read it. A finding without a place, as
    // for a missing file, has no number there.
    for (const std::string& line : Lines(run.out))
        if (line.rfind(file + ":", 0) == 0) findings.push_back(line.substr(file.size() + 1));
    return findings;
}

// One finding that must be there. The anchor is looked up in the edited text and its first
// occurrence counts, so it has to be long enough not to match an earlier line. All of the words
// must be in the same finding, in whatever order.
struct Expected {
    const char* anchor;  // a text of the edited catalogue; the finding is on its first line
    // Needed when the line meant has no text of its own, as with the second of two identical
    // elements, or when the finding belongs to the row after the edited one.
    int lineDelta;       // ... or this many lines below it
    const char* kind;    // "error" or "warning"
    std::vector<const char*> words;
};

// A replacement of text, not of XML, so it can also break the syntax. A replacement that holds a
// line break moves all lines after it down by one.
struct Edit {
    const char* from;  // its first occurrence in the shipped catalogue is replaced
    const char* to;
};

// One way to damage the catalogue, with the findings it must cause. The edits are applied in turn,
// each to the result of the one before.
struct Fault {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<Edit> edits;
    std::vector<Expected> expected;
};

// The test framework prints a parameter through this operator; without it a failure would show the
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Fault& fault) { return out << fault.name; }

class CheckFaultTest : public ::testing::TestWithParam<Fault> {};

// Applies the edits, runs the check on the untouched and on the edited catalogue, and looks for
// each expected finding in the second run only. Findings beyond the expected ones are tolerated,
// except that an unexpected error changes the exit status and fails the last line.
TEST_P(CheckFaultTest, IsToldOnItsLine) {
    const Fault& fault = GetParam();
    std::string edited = Shipped();
    for (const Edit& edit : fault.edits) {
        const std::size_t at = edited.find(edit.from);
        // A change to the shipped catalogue can remove the text an edit relies on. The test then
        // stops here and names that text, where it would otherwise check a catalogue without the
        // fault.
        ASSERT_NE(at, std::string::npos) << "the shipped catalogue no longer holds " << edit.from;
        edited.replace(at, std::strlen(edit.from), edit.to);
    }

    CatalogueFolder shipped(Shipped()), folder(edited);
    // The baseline: what the check says about the catalogue without the edit. It is compared as
    // whole findings, line and column included.
    const std::vector<std::string> before = Findings(shipped.Check(), shipped.File());
    const ToolRun run = folder.Check();
    const std::vector<std::string> findings = Findings(run, folder.File());

    bool anyError = false;
    for (const Expected& expected : fault.expected) {
        const std::size_t anchorLine = LineOf(edited, expected.anchor);
        ASSERT_NE(anchorLine, 0u) << expected.anchor;
        const std::string prefix = std::to_string(anchorLine + expected.lineDelta) + ":";
        // Collects over all expected findings whether one is an error, since a single error
        // decides the exit status whatever number of warnings stand beside it.
        anyError = anyError || std::string(expected.kind) == "error";
        const auto found = std::find_if(findings.begin(), findings.end(), [&](const std::string& finding) {
            if (finding.rfind(prefix, 0) != 0) return false;
            // The kind is searched with its colons, as in "12:5: warning: text", so the word
            // "error" inside a message does not pass for the kind.
            if (finding.find(std::string(": ") + expected.kind + ": ") == std::string::npos) return false;
            for (const char* word : expected.words)
                if (finding.find(word) == std::string::npos) return false;
            return true;
        });
        // Has to stop the test, because the next check reads through the iterator, which must not
        // be done at the end of the list.
        ASSERT_NE(found, findings.end())
            << "no " << expected.kind << " on line " << prefix << " with the words "
            << ::testing::PrintToString(expected.words) << "\n"
            << run.out;
        // A finding of the edit, not one the shipped catalogue has anyway.
        EXPECT_EQ(std::find(before.begin(), before.end(), *found), before.end()) << *found;
    }
    // The status is 2 as soon as there is an error and 1 for warnings alone. It is never 0 here,
    // since the shipped catalogue has warnings of its own.
    EXPECT_EQ(run.status, anyError ? 2 : 1) << run.out;
}

// The attributes of one variation, byte for byte as they stand in the shipped catalogue. Several
// faults use this as the text to replace and change a single attribute in it.
const char* const shippedComma =
    R"(pos="4.2" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="1385" produkter="P110")";
// A whole element, used both as the text to replace and as the anchor. After the edit it stands
// twice; the anchor finds the first copy, and a lineDelta of 1 points to the repeated one.
const char* const shippedRow470 =
    R"(<ProductVariation pos="3.2" colorchart="INT-KL" baser="C" glansgrader="G05" std.nr="1357" produkter="P110"/>)";

// One chart more than the colour manager's chart popup can hold, after the shipped ones.
const std::string tooManyCharts = [] {
    std::string charts;
    for (int i = 0; i < 32768; ++i) charts += "<ColorChart id=\"X" + std::to_string(i) + "\" no=\"K\" texture=\"no\"/>";
    return charts + "\n  </ColorCharts>";
}();

// As many colours more as the colour grid holds cells, after the shipped ones (so one
// past its limit and more), each with its name; and the names.
const std::string tooManyColours = [] {
    std::string colours;
    for (std::size_t i = 0; i < vinra::maxColorRecords; ++i)
        colours += "<Color id=\"Y" + std::to_string(i) + "\" r=\"1\" g=\"2\" b=\"3\" ncs=\"\" luminance=\"0\"/>";
    return colours + "\n  </Colors>";
}();
const std::string tooManyColourNames = [] {
    std::string names;
    for (std::size_t i = 0; i < vinra::maxColorRecords; ++i)
        names += "<Localization id=\"Y" + std::to_string(i) + "\" no=\"F\"/>";
    return names + "\n  </Localization>";
}();

INSTANTIATE_TEST_SUITE_P(
    Shipped, CheckFaultTest,
    ::testing::Values(
        // Numbers the load reads otherwise than they are written: told with what it reads.
        Fault{"ComponentsOutOfRange",
              {{R"(<Color id="1007" r="248" g="248" b="247")", R"(<Color id="1007" r="65536" g="-1" b="0x10")"}},
              {{R"(r="65536")", 0, "warning", {"r=\"65536\" is read as 257.0", "baseR = 65535"}},
               {R"(r="65536")", 0, "warning", {"g=\"-1\" is read as 257.0"}},
               {R"(r="65536")", 0, "warning", {"b=\"0x10\" is read as 0.0", "whole decimal number from 0 to 255"}}}},
        Fault{"ComponentJustBeyond",
              {{R"(<Color id="1007" r="248")", R"(<Color id="1007" r="256")"}},
              {{R"(r="256")", 0, "warning", {"r=\"256\" is read as 1.0039", "baseR = 256"}}}},
        Fault{"LuminanceWithADecimalComma",
              {{R"(luminance="93.81")", R"(luminance="93,81")"}},
              {{R"(luminance="93,81")", 0, "warning", {"luminance=\"93,81\" is read as 93.0", "decimal point"}}}},
        Fault{"LuminanceNotANumber",
              {{R"(luminance="93.81")", R"(luminance="nan")"}, {R"(luminance="79.97")", R"(luminance="1e309")"}},
              {{R"(luminance="nan")", 0, "warning", {"luminance=\"nan\" is read as 0.0"}},
               {R"(luminance="1e309")", 0, "warning", {"luminance=\"1e309\" is read as 1.798e+308"}}}},
        Fault{"LuminanceAboveAHundred",
              {{R"(luminance="93.81")", R"(luminance="193.81")"}},
              {{R"(luminance="193.81")", 0, "warning", {"is read as 193.81", "from 0 to 100"}}}},
        // The textured material would be named "Sort ? ?" beside its sibling's "Sort Ω ✓".
        Fault{"NameAScriptCannotCarry",
              {{R"(<Localization id="1007" no="Hvit"/>)", R"(<Localization id="1007" no="Hvit Ω ✓"/>)"}},
              {{R"(<Color id="1007")", 0, "warning", {"Hvit Ω ✓", "letters a master script cannot carry (Ω✓)"}}}},
        // Loaded and checked clean, then the colour manager failed on row -32768.
        Fault{"MoreChartsThanAPopupHolds",
              {{"\n  </ColorCharts>", tooManyCharts.c_str()}},
              {{R"(<ColorChart id="X32761")", 0, "error", {"Too many records in the catalogue: 32774 colour charts", "at most 32767", "ColorChart id=\"X32761\""}}}},
        // Colours are cells of the grid, not rows of a list: they are told at the grid's limit.
        Fault{"MoreColoursThanTheGridHolds",
              {{"\n  </Localization>", tooManyColourNames.c_str()}, {"\n  </Colors>", tooManyColours.c_str()}},
              {{R"(<Color id="Y196422")", 0, "error", {"Too many records in the catalogue: 196782 colours", "at most 196602", "Color id=\"Y196422\""}}}},
        // Faults that load but hide or damage colours.
        Fault{
            "PositionWithAComma",
            {{shippedComma,
              R"(pos="4,2" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="1385" produkter="P110")"}},
            {{R"(pos="4,2")", 0, "warning", {"std.nr=\"1385\"", "position without a dot", "column 4, row 4"}},
             {R"(pos="4,2")",
              1,
              "warning",
              {"colour 1385 is at 4.4 of chart INT-KL already", "4.2 is ignored"}},
             {R"(glansgrader="G05" std.nr="1945" produkter="P110")",
              0,
              "warning",
              {"cell 4.4 of chart INT-KL taken twice", "colour 1945 replaces colour 1385", "vanishes"}}}},
        Fault{"TwoColoursInOneCell",
              {{R"(pos="4.4" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="1945")",
                R"(pos="3.2" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="1945")"}},
              {{R"(pos="3.2" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="1945")",
                0,
                "warning",
                {"cell 3.2 of chart INT-KL taken twice", "colour 1945 replaces colour 1357", "vanishes"}}}},
        // A second position outside the layout, which grows only for a colour it places.
        Fault{
            "SecondPositionBeyondTheLayout",
            {{R"(pos="1.1" colorchart="INT-KL" baser="A" glansgrader="G05" std.nr="1007" produkter="P120")",
              R"(pos="9.9" colorchart="INT-KL" baser="A" glansgrader="G05" std.nr="1007" produkter="P120")"}},
            {{R"(pos="9.9")",
              0,
              "warning",
              {"colour 1007 is at 1.1 of chart INT-KL already", "9.9 is ignored"}}}},
        Fault{"EmptyProductName",
              {{R"(<Localization id="P110" no="Innevegg Helmatt"/>)", R"(<Localization id="P110" no=""/>)"}},
              {{R"(<Product id="P110")", 0, "warning", {"Product id=\"P110\"", "empty name"}}}},
        Fault{
            "RepeatedVariation",
            {{shippedRow470,
              R"(<ProductVariation pos="3.2" colorchart="INT-KL" baser="C" glansgrader="G05" std.nr="1357" produkter="P110"/>
    <ProductVariation pos="3.2" colorchart="INT-KL" baser="C" glansgrader="G05" std.nr="1357" produkter="P110"/>)"}},
            {{shippedRow470, 1, "warning", {"std.nr=\"1357\"", "repeats the element on line", "dropped"}}}},
        Fault{"NcsCodeOutOfForm",
              {{R"(ncs="S 3435-Y20R")", R"(ncs="S 34355-Y2OR")"}},
              {{R"(<Color id="1385")", 0, "warning", {"ncs=\"S 34355-Y2OR\"", "not in the NCS notation"}}}},
        Fault{"ChartWithNoColours",
              {{R"(<ColorChart id="INT-NA")",
                R"(<ColorChart id="INT-NY" no="Interiør Ny" type="interior" texture="no"/>
    <ColorChart id="INT-NA")"}},
              {{R"(<ColorChart id="INT-NY")", 0, "warning", {"ColorChart id=\"INT-NY\"", "no colours"}}}},
        Fault{
            "ColourWithoutVariations",
            {{R"(texture="FIN GROV PUSS")", R"(texture="")"}},
            {{R"(<ColorChart id="INT-ST")", 0, "warning", {"no textures", "skipped"}},
             {R"(<Color id="1063")", 0, "warning", {"Color id=\"1063\"", "none of its variations remain"}}}},
        Fault{"ChartTypeNeitherInteriorNorExterior",
              {{R"(type="Interior")", R"(type="Innvendig")"}},
              {{R"(type="Innvendig")",
                0,
                "warning",
                {"ColorChart id=\"INT-NA\" type=\"Innvendig\"", "neither interior nor exterior"}}}},
        Fault{"WithheldGlossStillUsed",
              {{R"(<Gloss id="G40" no="Silkematt"/>)", R"(<Gloss id="G40" no="Silkematt" exclude="no"/>)"}},
              {{R"(<Gloss id="G40")", 0, "warning", {"withheld, yet", "they give no variations"}}}},
        // The paint's quantities: values the schedule cannot use, each told at its attribute.
        Fault{"PaintQuantitiesThatDoNotRead",
              {{R"(icon="tak_og_vegg.png" spread="9" packs="0.68 2.7 10")",
                R"(icon="tak_og_vegg.png" spread="9,5" coats="0" packs="0.68 2,7 10")"}},
              {{R"(spread="9,5")", 0, "warning", {"Product id=\"P120\" spread=\"9,5\"", "no litres"}},
               {R"(spread="9,5")", 0, "warning", {"coats=\"0\"", "whole number 1 to 9"}},
               {R"(spread="9,5")", 0, "warning", {"packs=\"0.68 2,7 10\"", "no cans"}}}},
        Fault{"IconMissing",
              {{R"(icon="tak_og_vegg.png")", R"(icon="tak_og_veg.png")"}},
              {{R"(icon="tak_og_veg.png")",
                0,
                "warning",
                {"Product id=\"P120\"", "no image Icons/tak_og_veg.png"}}}},
        Fault{"MasterScriptTemplateMissing",
              {{R"(gsm="vinra_puss.gsm")", R"(gsm="vinra_pus.gsm")"}},
              {{R"(gsm="vinra_pus.gsm")",
                0,
                "warning",
                {"Texture id=\"PUSS\"", "CineRenderMaterials/vinra_pus.masterscript"}}}},
        // The add-on refuses a template outside its folder (an I/O alert at "Lag
        // materialer"), even one that is there.
        Fault{"MasterScriptTemplateOutsideItsFolder",
              {{R"(gsm="vinra_puss.gsm")", R"(gsm="../CineRenderMaterials/vinra_puss.gsm")"}},
              {{R"(gsm="../CineRenderMaterials/vinra_puss.gsm")",
                0,
                "warning",
                {"Texture id=\"PUSS\"", "gsm \"../CineRenderMaterials/vinra_puss.gsm\"",
                 "leaves CineRenderMaterials/"}}}},
        // A double quote or a line break would end the script's string or line early: the
        // add-on writes no script for the record's textured materials and alerts an I/O
        // error for each.
        Fault{"NameWithADoubleQuote",
              {{R"(<Localization id="P120" no="Tak og Vegg"/>)",
                R"(<Localization id="P120" no="Tak og Vegg &quot;Ny&quot;"/>)"}},
              {{R"(<Product id="P120")",
                0,
                "warning",
                {"Product id=\"P120\"", "name \"Tak og Vegg \"Ny\"\"", "double quote or a line break",
                 "no master script"}}}},
        Fault{"ColourNameWithALineBreak",
              {{R"(<Localization id="1063" no="Himmel"/>)", R"(<Localization id="1063" no="Him&#10;mel"/>)"}},
              {{R"(<Color id="1063")",
                0,
                "warning",
                {"Color id=\"1063\"", "name \"Him\\nmel\"", "double quote or a line break"}}}},
        // Every finding is one line, whatever the texts it quotes hold.
        Fault{"IdWithALineBreak",
              {{R"(<Product id="P120")", R"(<Product id="P1&#10;20")"}},
              {{R"(<Product id="P1&#10;20")",
                0,
                "error",
                {"Cannot find the localized string for key: P1\\n20", "(Product id=\"P1\\n20\")"}}}},
        Fault{"LocalisedStringNeverUsed",
              {{R"(<Localization id="1007" no="Hvit"/>)",
                R"(<Localization id="1007" no="Hvit"/>
    <Localization id="1008" no="Hvitt"/>)"}},
              {{R"(<Localization id="1008")", 0, "warning", {"id=\"1008\"", "never used"}}}},
        Fault{"ColourNeverSold",
              {{R"(<Localization id="1007" no="Hvit"/>)",
                R"(<Localization id="1007" no="Hvit"/>
    <Localization id="1008" no="Hvitt"/>)"},
               {R"(<Color id="1007")",
                R"(<Color id="1008" r="250" g="250" b="250" ncs="S 0300-N" luminance="95"/>
    <Color id="1007")"}},
              {{R"(<Color id="1008")", 0, "warning", {"Color id=\"1008\"", "never sold"}}}},
        // The colour manager shows one of the two, and the variations the other's data.
        Fault{"RecordIdTwice",
              {{R"(<Gloss id="G40" no="Silkematt"/>)",
                R"(<Gloss id="G40" no="Silkematt"/>
    <Gloss id="G40" no="Silke"/>)"}},
              {{R"(<Gloss id="G40" no="Silke")", 0, "error", {"the id of the Gloss on line", "again"}}}},
        Fault{"ColourIdTwice",
              {{R"(<Color id="1007")", R"(<Color id="1385" r="40" g="140" b="60" ncs="S 3050-G" luminance="19.5"/>
    <Color id="1007")"}},
              {{R"(<Color id="1385" r="222")",
                0,
                "error",
                {"Color id=\"1385\"", "the id of the Color on line", "again", "variations refer to this one"}}}},
        // The light reflectance value is the colour's own: one far from its RGB is told;
        // one within the maker's measuring is not.
        Fault{"LuminanceNotTheColoursOwn",
              {{R"(ncs="S 3435-Y20R" luminance="44.71")", R"(ncs="S 3435-Y20R" luminance="54.71")"}},
              {{R"(luminance="54.71")",
                0,
                "warning",
                {"Color id=\"1385\" luminance=\"54.71\"", "luminance 54.71, but its RGB gives 44.",
                 "light reflectance value"}}}},
        // Faults that stop the add-on's load: its own texts, then the element and ids.
        Fault{
            "ProductIdTypo",
            {{shippedComma,
              R"(pos="4.2" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="1385" produkter="P11O")"}},
            {{R"(produkter="P11O")",
              0,
              "error",
              {"Inconsistent database! A variation refers to an invalid product.",
               "ProductVariation std.nr=\"1385\" produkter=\"P11O\": no product \"P11O\"; did you mean \"P110\"?"}}}},
        Fault{
            "ColourIdTypo",
            {{shippedComma,
              R"(pos="4.2" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="13855" produkter="P110")"}},
            {{R"(std.nr="13855")",
              0,
              "error",
              {"A variation refers to an invalid color.", "std.nr=\"13855\"", "no color \"13855\""}}}},
        // A typo in a record's own id is told once, at the record, for every variation
        // element that names the right id.
        Fault{"GlossOwnIdTypo",
              {{R"(<Gloss id="G10" no="Matt"/>)", R"(<Gloss id="G1O" no="Matt"/>)"}},
              {{R"(<Gloss id="G1O")",
                0,
                "error",
                {"A variation refers to an invalid shininess.", "Gloss id=\"G1O\": nothing refers to this id",
                 "variation elements (the first on line", "refer to \"G10\"", "is \"G1O\" a typo of \"G10\"?"}}}},
        // A colour's own id typo also misses its name: both are told at the colour.
        Fault{"ColourOwnIdTypo",
              {{R"(<Color id="1385")", R"(<Color id="1358")"}},
              {{R"(<Color id="1358")", 0, "error", {"Cannot find the localized string for key: 1358"}},
               {R"(<Color id="1358")",
                0,
                "error",
                {"A variation refers to an invalid color.", "Color id=\"1358\": nothing refers to this id",
                 "refer to \"1385\""}}}},
        Fault{"GlossReferenceTypo",
              {{shippedComma,
                R"(pos="4.2" colorchart="INT-KL" baser="B" glansgrader="G5" std.nr="1385" produkter="P110")"}},
              {{R"(glansgrader="G5")",
                0,
                "error",
                {"A variation refers to an invalid shininess.", "no gloss \"G5\"; did you mean \"G05\"?"}}}},
        // No id of the kind is near: nothing is suggested (the text ends at the id).
        Fault{"ChartReferenceFarFromEveryId",
              {{shippedComma,
                R"(pos="4.2" colorchart="KART-9" baser="B" glansgrader="G05" std.nr="1385" produkter="P110")"}},
              {{R"(colorchart="KART-9")", 0, "error", {"no colour chart \"KART-9\")"}}}},
        Fault{"ChartReferenceTypo",
              {{shippedComma,
                R"(pos="4.2" colorchart="INT-LK" baser="B" glansgrader="G05" std.nr="1385" produkter="P110")"}},
              {{R"(colorchart="INT-LK")",
                0,
                "error",
                {"A variation refers to an invalid color chart.",
                 "no colour chart \"INT-LK\"; did you mean \"INT-KL\"?"}}}},
        Fault{"ChartTextureTypo",
              {{R"(texture="FIN GROV PUSS")", R"(texture="FIN GROV PUS")"}},
              {{R"(texture="FIN GROV PUS")",
                0,
                "error",
                {"Invalid texture id: PUS",
                 "ColorChart id=\"INT-ST\" texture=\"FIN GROV PUS\"; did you mean \"PUSS\"?"}}}},
        Fault{"ColourComponentMissing",
              {{R"(<Color id="1385" r="222")", R"(<Color id="1385")"}},
              {{R"(<Color id="1385")",
                0,
                "error",
                {"Xml ImportError: No  result for query: @r(looking for unsigned short)",
                 "(Color id=\"1385\")"}}}},
        Fault{"LocalisationKeyTwice",
              {{R"(<Localization id="1007" no="Hvit"/>)",
                R"(<Localization id="1007" no="Hvit"/>
    <Localization id="1007" no="Kvit"/>)"}},
              {{R"(<Localization id="1007" no="Kvit"/>)",
                0,
                "error",
                {"Error! Duplicate in localized string dictionary (ID: 1007, Value already in dictionary: "
                 "Hvit)!"}}}},
        Fault{
            "PositionZero",
            {{shippedComma,
              R"(pos="0.2" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="1385" produkter="P110")"}},
            {{R"(pos="0.2")", 0, "error", {"Invalid color position: 0.2", "std.nr=\"1385\""}}}},
        Fault{
            "PositionNotANumber",
            {{shippedComma,
              R"(pos="d.2" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="1385" produkter="P110")"}},
            {{R"(pos="d.2")", 0, "error", {"Invalid number in the catalogue", "text \"d.2\""}}}},
        Fault{"MissingAttribute",
              {{shippedComma,
                R"(pos="4.2" colorchart="INT-KL" glansgrader="G05" std.nr="1385" produkter="P110")"}},
              {{R"(pos="4.2" colorchart="INT-KL" glansgrader)",
                0,
                "error",
                {"Xml ImportError: No  result for query: @baser", "std.nr=\"1385\""}}}},
        Fault{
            "XmlSyntaxError",
            {{shippedComma,
              R"(pos="4.2" colorchart="INT-KL" baser="B" glansgrader="G05" std.nr="1385 produkter="P110")"}},
            {{R"(std.nr="1385 produkter)", 0, "error", {"Xml ImportError: ", "at byte offset", "(line "}}}},
        // A closing tag left out is found where the parser meets an end tag it did not
        // expect, far below: the finding names the element left open and its line.
        Fault{"ElementNotClosed",
              {{R"(std.nr="1385" produkter="P110"/>)", R"(std.nr="1385" produkter="P110">)"}},
              {{"</Variations>",
                0,
                "error",
                {"Start-end tags mismatch",
                 "the end tag </Variations> while ProductVariation std.nr=\"1385\" produkter=\"P110\" pos=",
                 "is not closed"}}}},
        Fault{"ContainerNotClosed",
              {{"</Products>", ""}},
              {{"</Root>",
                0,
                "error",
                {"Start-end tags mismatch", "the end tag </Root> while Products of line "}}}},
        Fault{"RootNotClosed",
              {{"</Root>", ""}},
              {{"</Variations>", 1, "error", {"the file ends while Root of line 3 is not closed"}}}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// Holds no state: each test makes its own folders, so the tests can run alone or in a different
// order.
class CatalogueCheckTest : public ::testing::Test {};

// The shipped catalogue's warnings are the ones its maintainers know of; it has no error,
// and its summary counts the variations the add-on loads.
TEST_F(CatalogueCheckTest, ShippedCatalogueHasNoErrorAndItsSummaryMatchesTheLoad) {
    CatalogueFolder folder(Shipped());
    const ToolRun run = folder.Check();
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(run.out.find(": error: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  0 errors, 26 warnings\n"), std::string::npos) << run.out;
    const ToolRun load = testing_support::RunTool(VINRA_CATALOGUE_TOOL, folder.File());
    ASSERT_EQ(load.status, 0) << load.out;
    EXPECT_NE(load.out.find("\nvariations: 703\n"), std::string::npos) << load.out;
    EXPECT_NE(run.out.find("give 703 variations\n"), std::string::npos) << run.out;
    EXPECT_NE(
        run.out.find("  chart INT-ST \"Strukturmaling Interiør\": interior, textures FIN GROV PUSS, 8 "
                     "columns x 3 rows: 17 colours placed, 6 empty cells, 1 blank cell; 102 variations\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("withheld for \"no\": 1 texture, 1 chart, 4 colours, 1 gloss, 1 product\n"),
              std::string::npos)
        << run.out;

    // In file order.
    std::size_t last = 0;
    for (const std::string& finding : Findings(run, folder.File())) {
        const std::size_t line = std::stoul(finding);
        EXPECT_LE(last, line) << finding;
        last = line;
    }
}

// Several faults in one file are all told, each once, in file order.
TEST_F(CatalogueCheckTest, EveryFaultOfAFileIsTold) {
    std::string edited = Shipped();
    // Four independent faults, each on the first occurrence of its text: a product id, a texture
    // id, a colour id and a missing colour component. If a text is no longer in the catalogue,
    // find returns npos and replace throws std::out_of_range, which fails the test.
    for (auto [from, to] : {std::pair<const char*, const char*>{R"(std.nr="1385" produkter="P110")",
                                                                R"(std.nr="1385" produkter="P11O")"},
                            {R"(texture="FIN GROV PUSS")", R"(texture="FIN GROV PUS")"},
                            {R"(std.nr="1007")", R"(std.nr="1006")"},
                            {R"(<Color id="1385" r="222")", R"(<Color id="1385")"}})
        edited.replace(edited.find(from), std::strlen(from), to);
    CatalogueFolder folder(edited);
    const ToolRun run = folder.Check();
    EXPECT_EQ(run.status, 2) << run.out;
    const std::vector<std::string> findings = Findings(run, folder.File());
    std::vector<std::size_t> errorLines;
    // Keeps the errors in the order the tool printed them and leaves warnings out, so the
    // comparison below checks order and number at once. An error told twice would add a line.
    for (const std::string& finding : findings)
        if (finding.find(": error: ") != std::string::npos) errorLines.push_back(std::stoul(finding));
    // The expected lines are in the order of the file, not of the edits: the chart and the colour
    // come before the two variations.
    EXPECT_EQ(errorLines,
              (std::vector<std::size_t>{
                  LineOf(edited, "texture=\"FIN GROV PUS\""), LineOf(edited, "<Color id=\"1385\""),
                  LineOf(edited, "std.nr=\"1006\""), LineOf(edited, "produkter=\"P11O\"")}))
        << run.out;
    // The chart in error is not told again at its variations, nor the textures it names
    // and its colours as unused; the texture its typo misses is.
    EXPECT_NE(run.out.find("\n  4 errors, "), std::string::npos) << run.out;
    // Colour 1385 has an error of its own and its text is still meant for it, so calling that text
    // unused would only mislead.
    EXPECT_EQ(run.out.find("Localization id=\"1385\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Texture id=\"FIN\": no colour chart has this texture"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Texture id=\"PUSS\": no colour chart has this texture"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Color id=\"1063\""), std::string::npos) << run.out;
}

// A release gate: an earlier check's output names the known findings. Only a new one is
// printed and fails the check, wherever the lines have moved; a known finding that is
// gone is counted.
TEST_F(CatalogueCheckTest, KnownFindingsLeaveOnlyTheNewOnes) {
    CatalogueFolder shipped(Shipped());
    const ToolRun earlier = shipped.Check();
    const std::size_t knownCount = Findings(earlier, shipped.File()).size();
    ASSERT_GT(knownCount, 0u);
    const std::string known = (shipped.scratch.path / "known.txt").string();
    std::ofstream(known) << earlier.out;
    auto check = [&](const CatalogueFolder& folder) {
        return testing_support::RunTool(VINRA_CATALOGUE_TOOL, "--check " + folder.File() + " --known " + known);
    };

    ToolRun run = check(shipped);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Findings(run, shipped.File()).empty()) << run.out;
    EXPECT_NE(run.out.find(": " + std::to_string(knownCount) + " known from " + known +
                           ", 0 new (0 errors, 0 warnings)\n"),
              std::string::npos)
        << run.out;

    // Lines added at the top move every finding, and those that name other lines too.
    std::string edited = Shipped();
    edited.insert(edited.find("<Root>"), "<!-- one -->\n<!-- two -->\n<!-- three -->\n");
    const char* const typo = R"(std.nr="1385" produkter="P11O")";
    edited.replace(edited.find(R"(std.nr="1385" produkter="P110")"), std::strlen(typo), typo);
    // The withheld gloss is offered again: its finding is gone.
    const char* const withheld = R"(<Gloss id="G60" no="Halvblank" exclude="no"/>)";
    edited.replace(edited.find(withheld), std::strlen(withheld), R"(<Gloss id="G60" no="Halvblank"/>)");
    CatalogueFolder folder(edited);
    run = check(folder);
    EXPECT_EQ(run.status, 2) << run.out;
    const std::vector<std::string> findings = Findings(run, folder.File());
    ASSERT_EQ(findings.size(), 1u) << run.out;
    EXPECT_EQ(std::stoul(findings[0]), LineOf(edited, typo)) << findings[0];
    EXPECT_NE(run.out.find(": " + std::to_string(knownCount - 1) + " known from " + known +
                           ", 1 new (1 error, 0 warnings); 1 known finding no longer found\n"),
              std::string::npos)
        << run.out;

    // A gate that cannot read what is known stops instead of passing everything.
    run = testing_support::RunTool(VINRA_CATALOGUE_TOOL,
                                   "--check " + shipped.File() + " --known " + known + ".missing");
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_EQ(run.out, known + ".missing: error: cannot read the known findings\n");
    // Nor does a folder or a FIFO given for KNOWN pass as a file of no findings.
    const fs::path folderKnown = shipped.scratch.path / "known-folder";
    fs::create_directory(folderKnown);
    const std::string fifoKnown = (shipped.scratch.path / "known-fifo").string();
    ASSERT_EQ(::mkfifo(fifoKnown.c_str(), 0600), 0);
    for (const std::string& notAFile : {folderKnown.string(), fifoKnown}) {
        run = testing_support::RunTool(VINRA_CATALOGUE_TOOL, "--check " + shipped.File() + " --known " + notAFile);
        EXPECT_EQ(run.status, 3) << run.out;
        EXPECT_EQ(run.out, notAFile + ": error: cannot read the known findings\n");
    }
}

// The example of docs/catalogue-format.md is a catalogue as it stands there: it loads
// with the variations the page lists, and checks clean.
TEST_F(CatalogueCheckTest, TheFormatReferenceExampleLoadsAndChecksClean) {
    const std::string page = ReadFile(fs::path(VINRA_SOURCE_DIR) / "docs" / "catalogue-format.md");
    const std::size_t start = page.find("```xml\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = page.find("```", start + 7);
    ASSERT_NE(end, std::string::npos);
    CatalogueFolder folder(page.substr(start + 7, end - start - 7));
    const ToolRun check = folder.Check();
    EXPECT_EQ(check.status, 0) << check.out;
    const ToolRun load = testing_support::RunTool(VINRA_CATALOGUE_TOOL, folder.File() + " --dump");
    ASSERT_EQ(load.status, 0) << load.out;
    EXPECT_NE(load.out.find("\nrow 1: 1007 1385\n"), std::string::npos) << load.out;
    // The page writes the names' separator, a no-break space, as a space.
    std::string dump = load.out;
    for (std::size_t at; (at = dump.find("\u00A0")) != std::string::npos;) dump.replace(at, 2, " ");
    for (const char* variation : {"P110 Tno 1007 Hvit S 0202-Y Lum93.81 Innevegg Helmatt G05",
                                  "P110 Tno 1385 Dyp honning S 3435-Y20R Lum44.71 Innevegg Helmatt G20-40",
                                  "P110 TPUSS 1385 Dyp honning S 3435-Y20R Lum44.71 Innevegg Helmatt G05"}) {
        EXPECT_NE(dump.find(std::string("\n") + variation + "\n"), std::string::npos) << variation << "\n" << dump;
        EXPECT_NE(page.find(variation), std::string::npos) << variation;
    }
    EXPECT_NE(load.out.find("\nvariations: 3\n"), std::string::npos) << load.out;
}

TEST_F(CatalogueCheckTest, ExitStatusTellsWhatWasFound) {
    testing_support::ScratchFolder scratch;
    const std::string missing = (scratch.path / "missing.xml").string();
    ToolRun run = testing_support::RunTool(VINRA_CATALOGUE_TOOL, "--check " + missing);
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_EQ(run.out, missing + ": error: File not found: " + missing + "\n");

    // A folder or a FIFO in place of the file is named for what it is, and never waited on.
    const fs::path fifo = scratch.path / "fifo.xml";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& [path, kind] :
         {std::pair{scratch.path.string(), "a folder"}, {fifo.string(), "a FIFO"}}) {
        run = testing_support::RunTool(VINRA_CATALOGUE_TOOL, "--check " + path);
        EXPECT_EQ(run.status, 3) << run.out;
        EXPECT_EQ(run.out, path + ": error: cannot be read: it is " + kind + ", not a file\n");
    }

    // Past the size the add-on loads, the file is refused as the load refuses it.
    const std::string large = (scratch.path / "large.xml").string();
    std::ofstream(large, std::ios::binary) << std::string((64u << 20) + 1, ' ');
    run = testing_support::RunTool(VINRA_CATALOGUE_TOOL, "--check " + large);
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_EQ(run.out, large + ": error: The catalogue " + large +
                           " is too large: it holds more than 67108864 bytes (at most 67108864)\n");

    // A generated catalogue in the folder catalogue-gen writes is clean.
    const tools::CatalogueSize size{30, 3, 2, 3, 2, 120};
    const fs::path folder = scratch.path / "generated";
    tools::WriteAddOnFolder(folder.string(), size);
    run = testing_support::RunTool(VINRA_CATALOGUE_TOOL,
                                   "--check " + (folder / "vinra_product_db.xml").string());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("give " + std::to_string(tools::ExpectedVariations(size)) + " variations\n"),
              std::string::npos)
        << run.out;

    // The same file without the images and templates beside it warns of each.
    const fs::path alone = scratch.path / "alone.xml";
    fs::copy_file(folder / "vinra_product_db.xml", alone);
    run = testing_support::RunTool(VINRA_CATALOGUE_TOOL, "--check " + alone.string());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("no image Icons/color_icon_prototype.png"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no image Icons/product_2.png"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no master script template CineRenderMaterials/struktur_1.masterscript"),
              std::string::npos)
        << run.out;

    run = testing_support::RunTool(VINRA_CATALOGUE_TOOL, "--check --dump " + alone.string());
    EXPECT_EQ(run.status, 2) << run.out;
}

}  // namespace
