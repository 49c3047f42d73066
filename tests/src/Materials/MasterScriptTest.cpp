// Master scripts: their exact bytes, their numbering and their failures.

#include "src/Materials/MasterScript.hpp"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <iterator>

#include "tessel/TextConversion.hpp"
#include "tests/support/ProjectFixture.hpp"
#include "tests/support/Scratch.hpp"

namespace {

using namespace vinra;

// Runs WriteMasterScript and MasterScriptHeader on altered variations of a small catalogue and
// compares the script bytes and the session report with exact text. The fixture first lays down
// two templates, an output folder and the catalogue; a test then copies a variation, changes the
// copy, writes its script and reads the result back. The counter is passed by reference through
// the calls of a test and sets the number in the file name, so the order of calls decides which
// file to look for. The last test needs no fixture and checks the code page conversion alone.
class MasterScriptTest : public testing_support::ProjectFixture {
protected:
    MasterScriptTest() {
        boost::filesystem::create_directories(folder / "CineRenderMaterials");
        boost::filesystem::create_directories(folder / "temp");
        WriteFile("CineRenderMaterials/vinra_struktur_fin.masterscript", "! fin\r\nDEFINE X\r\n");
        WriteFile("CineRenderMaterials/vinra.struktur.grov.masterscript", "! grov\r\n");
        catalogue = ReadCatalogue("vinra_product_db.xml");
    }

    // A variation of the small catalogue: its colour, gloss and texture changed as a test needs.
    std::shared_ptr<ProductVariation> Variation(std::size_t index) {
        // The copy is shallow: its texture and colour pointers still lead to the catalogue's
        // objects. Tests therefore clone a Texture or Color before changing it and point the copy
        // at the clone.
        auto copy = std::make_shared<ProductVariation>(*catalogue->Variations()[index]);
        return copy;
    }
    std::shared_ptr<ProductVariation> Textured(const std::u16string& textureId) {
        auto v = Variation(3);  // chart C2, colour 1004, P2, G25
        v->texture = catalogue->FindTexture(textureId);
        // Must follow the texture change, because the name contains the texture id, as in TFIN.
        v->SetIdAndName(VariationName(*v));
        return v;
    }
    std::string Read(const std::string& name) {
        // Binary mode keeps CR LF visible where text mode would translate it. A file that can't be
        // opened reads as an empty string, so it shows up as a failed comparison.
        std::ifstream in((folder / "temp" / name).string(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Temp() const { return (folder / "temp").string(); }

    std::unique_ptr<ProductDB> catalogue;
    // Starts at 0 in every test, since the framework builds a new fixture for each.
    std::uint32_t counter = 0;
};

TEST_F(MasterScriptTest, WritesTheHeaderAndTheTemplateWithCrLf) {
    auto v = Textured(u"FIN");
    EXPECT_TRUE(WriteMasterScript(*v, Temp(), counter));
    EXPECT_EQ(counter, 1u);
    // Literals are split after \xA0 because a hex escape takes in all hex digits that follow, so
    // \xA01004 would be one character. The template's own CR LF pairs come through undoubled, with
    // one more line end after them.
    EXPECT_EQ(Read("material0.gdl"),
              "! Document name: master_gdl_material0\r\n\r\n"
              "baseR = 0\r\nbaseG = 0\r\nbaseB = 200\r\n"
              "lumin = 20\r\ngloss = 25\r\n"
              "material_name = \"Vinra\xA0P2\xA0TFIN\xA0"
              "1004\xA0"
              "Bl\xE5\xA0S 3050-B\xA0Lum20\xA0Tak\xA0G25\"\r\n"
              "texture_name = \"1004_FIN\"\r\n\r\n"
              "! fin\r\nDEFINE X\r\n\r\n");
    EXPECT_TRUE(host.SessionReport().empty());

    // The next script of the run takes the next number; only the last dot of a GSM name counts.
    EXPECT_TRUE(WriteMasterScript(*Textured(u"GROV"), Temp(), counter));
    // The first line has 37 characters, so 40 take in its CR LF and the CR of the blank line,
    // enough to prove the number and the line ends.
    EXPECT_EQ(Read("material1.gdl").substr(0, 40), "! Document name: master_gdl_material1\r\n\r");
    EXPECT_NE(Read("material1.gdl").find("\"1004_GROV\"\r\n\r\n! grov\r\n\r\n"), std::string::npos);
}

TEST_F(MasterScriptTest, VariationsWithoutAScript) {
    EXPECT_FALSE(WriteMasterScript(*Variation(0), Temp(), counter));  // texture "no"
    auto noDot = Textured(u"FIN");
    auto texture = std::make_shared<Texture>(*noDot->texture);
    texture->gsm = "struktur";
    noDot->texture = texture;
    EXPECT_FALSE(WriteMasterScript(*noDot, Temp(), counter));
    // The variation holds this same texture object, so the change reaches the next call without
    // another assignment.
    texture->gsm.clear();
    EXPECT_FALSE(WriteMasterScript(*noDot, Temp(), counter));
    EXPECT_EQ(counter, 0u);
}

TEST_F(MasterScriptTest, ColourComponentsRoundHalvesDown) {
    auto v = Textured(u"FIN");
    auto color = std::make_shared<Color>(*v->color);
    color->red = 0;
    // 0.5 * 255 is 127.5 and must give 127, where std::round would give 128.
    color->green = 0.5;
    color->blue = 200 / 255.0;
    color->luminance = 85.3;
    v->color = color;
    // The header itself ends its lines with a bare LF; the CR appears only in the written file.
    const std::string header = MasterScriptHeader(*v, "material7", "M");
    EXPECT_NE(header.find("baseR = 0\nbaseG = 127\nbaseB = 200\nlumin = 85.3\ngloss = 25\n"),
              std::string::npos);
    color->red = 1;
    EXPECT_NE(MasterScriptHeader(*v, "material7", "M").find("baseR = 255\n"), std::string::npos);
}

TEST_F(MasterScriptTest, AMissingTemplateIsReportedAndStillCounts) {
    auto v = Textured(u"FIN");
    boost::filesystem::remove(folder / "CineRenderMaterials" / "vinra_struktur_fin.masterscript");
    // True means that the variation calls for a script, not that one was written. The number is
    // used up even on failure.
    EXPECT_TRUE(WriteMasterScript(*v, Temp(), counter));
    EXPECT_EQ(counter, 1u);
    EXPECT_FALSE(boost::filesystem::exists(folder / "temp" / "material0.gdl"));
    const auto report = Report();
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].first,
              "Error while opening master script file [" + folder.string() +
                  "/CineRenderMaterials/vinra_struktur_fin.masterscript]: No such file or directory\n");
    EXPECT_FALSE(report[0].second);
    // The report is UTF-8, so the no-break spaces are two bytes here and the single byte A0 in a
    // script.
    EXPECT_EQ(
        report[1].first,
        "There was an I/O error while creating the material [Vinra\u00A0P2\u00A0TFIN\u00A01004\u00A0Blå\u00A0"
        "S 3050-B\u00A0Lum20\u00A0Tak\u00A0G25].\nFor further details see 'File -> Info -> Session Report'!");
    EXPECT_TRUE(report[1].second);
}

TEST_F(MasterScriptTest, AnUnwritableScriptIsReported) {
    EXPECT_TRUE(WriteMasterScript(*Textured(u"FIN"), (folder / "missing").string(), counter));
    const auto report = Report();
    ASSERT_EQ(report.size(), 3u);
    const std::string path = (folder / "missing" / "material0.gdl").string();
    EXPECT_EQ(report[0].first,
              "Error while opening temporary master GDL file [" + path + "]: No such file or directory\n");
    EXPECT_TRUE(report[1].second);
    // Comparing rfind from position 0 with 0 tests for a prefix; the system's error text after it
    // is left open.
    EXPECT_EQ(report[2].first.rfind("Error while writing temporary master GDL file [" + path + "]: ", 0), 0u);
}

// The disk full when the script is written out: the bytes wait in the file's buffer,
// so only its end can tell. The script is not left for the host to run, and the
// material's I/O alert says so.
TEST_F(MasterScriptTest, AScriptTheFullDiskRefusesIsRemovedAndReported) {
    testing_support::FullFilesystem disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    EXPECT_TRUE(WriteMasterScript(*Textured(u"FIN"), disk.path.string(), counter));
    EXPECT_FALSE(boost::filesystem::exists(disk.path / "material0.gdl"));
    const auto report = Report();
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].first, "Error while writing temporary master GDL file [" +
                                   (disk.path / "material0.gdl").string() + "]: No space left on device\n");
    EXPECT_TRUE(report[1].second);
}

// A template that is not a file fails its material at once: a FIFO would wait for a
// writer inside the host, a folder failed the whole run.
TEST_F(MasterScriptTest, ATemplateThatIsNotAFileFailsOnlyItsMaterial) {
    const auto templatePath = folder / "CineRenderMaterials" / "vinra_struktur_fin.masterscript";
    boost::filesystem::remove(templatePath);
    boost::filesystem::create_directory(templatePath);
    EXPECT_TRUE(WriteMasterScript(*Textured(u"FIN"), Temp(), counter));
    const auto report = Report();
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].first,
              "Error while opening master script file [" + templatePath.string() + "]: it is a folder, not a file\n");
    EXPECT_TRUE(report[1].second);
    EXPECT_FALSE(boost::filesystem::exists(folder / "temp" / "material0.gdl"));
}

// A letter the script's code page lacks would name the textured material otherwise
// than its untextured sibling ("Sort ? ?" for "Sort Ω ✓"): no script, and an alert
// with the name's own letters.
TEST_F(MasterScriptTest, NamesTheScriptCannotCarryGetNone) {
    auto v = Textured(u"FIN");
    auto color = std::make_shared<Color>(*v->color);
    color->SetName(u"Sort \u03A9 \u2713");
    v->color = color;
    v->SetIdAndName(VariationName(*v));
    EXPECT_TRUE(WriteMasterScript(*v, Temp(), counter));
    EXPECT_FALSE(boost::filesystem::exists(folder / "temp" / "material0.gdl"));
    const auto report = Report();
    ASSERT_EQ(report.size(), 2u);
    EXPECT_NE(report[0].first.find("the material name holds letters a master script cannot carry (\u03A9\u2713)"),
              std::string::npos)
        << report[0].first;
    EXPECT_NE(report[1].first.find("Sort \u03A9 \u2713"), std::string::npos) << report[1].first;
    EXPECT_TRUE(report[1].second);
    // What the code page holds, its own 0x80 to 0x9F letters too, is carried.
    EXPECT_EQ(NotCarriedByScript(u"Bl\u00E5 \u20AC \u0160 \u201C\u00A0"), u"");
    EXPECT_EQ(NotCarriedByScript(u"\u0101\u03A9\u0101"), u"\u0101\u03A9");
}

TEST_F(MasterScriptTest, NamesThatWouldBreakOutOfTheScriptGetNone) {
    // Names stand between double quotes in the script: a quote would end the string early, and a
    // line break would put DEFINE on a line of its own.
    for (const std::u16string& bad :
         {std::u16string(u"Blå \"x\""), std::u16string(u"Blå\nDEFINE"), std::u16string(u"Blå\r")}) {
        host.ClearSessionReport();
        auto v = Textured(u"FIN");
        auto color = std::make_shared<Color>(*v->color);
        color->SetName(bad);
        v->color = color;
        v->SetIdAndName(VariationName(*v));
        // The counter runs on through the loop, so the file name to look for comes from its value
        // before the call.
        const std::uint32_t before = counter;
        EXPECT_TRUE(WriteMasterScript(*v, Temp(), counter));
        EXPECT_EQ(counter, before + 1);
        EXPECT_FALSE(
            boost::filesystem::exists(folder / "temp" / ("material" + std::to_string(before) + ".gdl")));
        const auto report = Report();
        ASSERT_EQ(report.size(), 2u);
        EXPECT_NE(report[0].first.find("a material or texture name holds a double quote or a line break"),
                  std::string::npos);
        EXPECT_TRUE(report[1].second);
    }
    // A colour id with a quote breaks the texture name the same way.
    host.ClearSessionReport();
    auto v = Textured(u"FIN");
    auto color = std::make_shared<Color>(*v->color);
    color->SetId(u"10\"04");
    v->color = color;
    EXPECT_TRUE(WriteMasterScript(*v, Temp(), counter));
    EXPECT_EQ(Report().size(), 2u);
}

TEST_F(MasterScriptTest, TheQuoteRuleJudgesTheNameAsTheCodePageWritesIt) {
    struct Case {
        std::u16string colorName;
        const char* written;  // the name's colour field in the script, or nullptr for no script
    };
    const Case cases[] = {
        {u"12\u00BD", "12\xBD"},  // one half: the code page's own, written as it is
        // Double prime: no best fit, so nothing to quote; but the script would name the
        // material "12?", so it gets none (NamesTheScriptCannotCarryGetNone).
        {u"12\u2033", nullptr},
        {u"12\uFF02", nullptr},  // full-width quotation mark: a double quote in the code page
        {u"12\u02BA", nullptr},  // modifier letter double prime: likewise
    };
    for (const Case& c : cases) {
        host.ClearSessionReport();
        auto v = Textured(u"FIN");
        auto color = std::make_shared<Color>(*v->color);
        color->SetName(c.colorName);
        v->color = color;
        v->SetIdAndName(VariationName(*v));
        const std::string file = "material" + std::to_string(counter) + ".gdl";
        EXPECT_TRUE(WriteMasterScript(*v, Temp(), counter));
        if (c.written == nullptr) {
            EXPECT_FALSE(boost::filesystem::exists(folder / "temp" / file));
            EXPECT_EQ(Report().size(), 2u);
        } else {
            EXPECT_NE(Read(file).find(std::string("\xA0"
                                                  "1004\xA0") +
                                      c.written + "\xA0"),
                      std::string::npos);
            EXPECT_TRUE(Report().empty());
        }
    }
}

TEST_F(MasterScriptTest, TemplateNamesStayInTheTemplateFolder) {
    // This file really exists one level above the template folder, so ../outside.gsm would find a
    // template if the path were followed.
    WriteFile("outside.masterscript", "! outside\r\n");
    for (const char* gsm :
         {"../outside.gsm", "sub/fin.gsm", "sub\\fin.gsm", "/etc/passwd.gsm", "C:fin.gsm", "...gsm"}) {
        host.ClearSessionReport();
        auto v = Textured(u"FIN");
        auto texture = std::make_shared<Texture>(*v->texture);
        texture->gsm = gsm;
        v->texture = texture;
        EXPECT_TRUE(WriteMasterScript(*v, Temp(), counter)) << gsm;
        const auto report = Report();
        ASSERT_EQ(report.size(), 2u) << gsm;
        EXPECT_EQ(report[0].first.rfind("Error while opening master script file [", 0), 0u) << gsm;
        EXPECT_TRUE(report[1].second);
    }
    // Checked once after the loop: the folder starts empty, so one leftover script from any pass
    // would show.
    EXPECT_TRUE(boost::filesystem::is_empty(folder / "temp"));
}

TEST(Windows1252Test, BestFitConversion) {
    EXPECT_EQ(tessel::ToWindows1252(u"Blå\u00A0æøÅ"), "Bl\xE5\xA0\xE6\xF8\xC5");
    // These characters lie in 80 to 9F hex, where Windows-1252 differs from Latin-1.
    EXPECT_EQ(tessel::ToWindows1252(u"€ – “x” Š"), "\x80 \x96 \x93x\x94 \x8A");
    EXPECT_EQ(tessel::ToWindows1252(u"Łódź Čačak"),
              "L\xF3"
              "dz Cacak");  // best fits drop the marks
    EXPECT_EQ(tessel::ToWindows1252(u"\u2003\u2011"), " -");
    // The second character is a surrogate pair in UTF-16 and must give one question mark, not two.
    EXPECT_EQ(tessel::ToWindows1252(u"日\U0001F3A8"), "??");
}

}  // namespace
