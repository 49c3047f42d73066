// The palette's files read back as a designer's tool reads them (the swatch exchange
// file by a reader written here from the format's public description, not by the
// writer's code), and the safe write the window's exports go through.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/Schedule/Exports.hpp"
#include "tessel/Files.hpp"
#include "tessel/OutputFile.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/CatalogueFixture.hpp"

namespace {

// A swatch exchange file as the public description lays it out: "ASEF", version
// 1.0, the block count, then blocks of a type, a length and the body.
struct AseSwatch {
    std::u16string name;
    std::string model;
    float channels[3] = {0, 0, 0};
    // Stays 0 until the reader fills it, so a swatch whose type was never read cannot pass the
    // test's check for 2.
    std::uint16_t colourType = 0;
};

// What the reader collected, in file order. blockTypes gets an entry for each block, also for
// those whose body is not decoded, so a test can check that the colours stand between the group's
// start and its end.
struct AseFile {
    std::uint16_t major = 0, minor = 0;
    std::vector<std::uint16_t> blockTypes;
    std::vector<std::u16string> groups;
    std::vector<AseSwatch> swatches;
};

// Works through the bytes once from front to back: the reads go through Take, which moves at
// forward. Nothing sets at back, so a second Read on the same reader would not start at the
// signature. A malformed file ends in a runtime_error, which fails the calling test, rather than
// in a half-filled result.
class AseReader {
public:
    // Keeps a reference, not a copy: the string must outlive the call to Read. A temporary passed
    // in the same expression does, since it lives to the end of that expression, and the AseFile
    // returned holds its own strings.
    explicit AseReader(const std::string& bytes) : bytes(bytes) {}

    AseFile Read() {
        AseFile file;
        if (Take(4) != "ASEF") throw std::runtime_error("no ASEF signature");
        file.major = U16();
        file.minor = U16();
        const std::uint32_t blocks = U32();
        for (std::uint32_t b = 0; b < blocks; ++b) {
            const std::uint16_t type = U16();
            const std::uint32_t length = U32();
            // Taken after the length field is read, so the length counts the body alone and not
            // the six bytes of type and length before it.
            const std::size_t end = at + length;
            file.blockTypes.push_back(type);
            // Only the group's start (0xC001) and a colour (0x0001) have their bodies read. The
            // group's end (0xC002) must therefore be empty, and a block of another type passes
            // only with length 0.
            if (type == 0xC001) file.groups.push_back(Name());
            if (type == 0x0001) {
                AseSwatch swatch;
                swatch.name = Name();
                swatch.model = Take(4);
                // Three channels are read whatever the model says; the test checks the model
                // itself. A swatch with four channels would stop four bytes short of its end and
                // be refused below.
                for (float& channel : swatch.channels) channel = F32();
                swatch.colourType = U16();
                file.swatches.push_back(swatch);
            }
            // Catches a wrong length as well as a wrong body. A colour named "Sort" has 5 units
            // with the NUL, so its body is 2 + 10 for the name, 4 for the model, 12 for the
            // channels and 2 for the type: 30 bytes.
            if (at != end) throw std::runtime_error("block length does not match its body");
        }
        // The block count must account for the whole file: with a count too low, the blocks left
        // over end up here; with one too high, Take runs out of bytes.
        if (at != bytes.size()) throw std::runtime_error("bytes after the last block");
        return file;
    }

private:
    std::string Take(std::size_t n) {
        // Checked before the cut because substr would quietly return a shorter string at the end
        // of the file.
        if (at + n > bytes.size()) throw std::runtime_error("file ends inside a block");
        std::string part = bytes.substr(at, n);
        at += n;
        return part;
    }
    // Goes through unsigned char because plain char may be signed: 0xC0 would then become a
    // negative number and spoil the values put together from it.
    std::uint32_t Byte() { return static_cast<unsigned char>(Take(1)[0]); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() << 8 | Byte()); }
    std::uint32_t U32() { return U16() << 16 | U16(); }
    float F32() {
        const std::uint32_t bits = U32();
        float value;
        // Copies the bit pattern; a cast would convert the integer's value to a float instead.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Its length in UTF-16 code units with the terminating NUL, then those units.
    std::u16string Name() {
        const std::uint16_t units = U16();
        std::u16string name;
        // Counts units, not characters: the palette emoji of colour 2001 lies beyond the BMP and
        // takes two of them.
        for (std::uint16_t i = 0; i < units; ++i) name += static_cast<char16_t>(U16());
        // A length of 0 is refused too, as even an empty name has its NUL. The NUL is dropped
        // afterwards so that names compare equal to plain literals.
        if (name.empty() || name.back() != u'\0') throw std::runtime_error("name without its NUL");
        name.pop_back();
        return name;
    }

    const std::string& bytes;
    std::size_t at = 0;
};

// Two colours, one of them in two glosses, one with a character beyond the BMP and a
// name that needs quoting in CSV.
const char* const paletteCatalogue = R"(<Root>
  <Localization>
    <Localization id="1035" no="Mose"/><Localization id="2001" no="Rød; &quot;klar&quot; &#x1F3A8;"/>
    <Localization id="P1" no="Innevegg"/>
  </Localization>
  <Textures><Texture id="no" no="Ingen"/></Textures>
  <ColorCharts><ColorChart id="C1" no="Kart" type="interior" texture="no"/></ColorCharts>
  <Colors>
    <Color id="1035" r="95" g="99" b="74" ncs="S 4418-G60Y" luminance="28.62"/>
    <Color id="2001" r="255" g="0" b="0" ncs="" luminance="20"/>
  </Colors>
  <Glosses><Gloss id="G05" no="Helmatt"/><Gloss id="G10" no="Matt"/></Glosses>
  <Products><Product id="P1" icon="p1.png"/></Products>
  <Variations>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G05" std.nr="1035" produkter="P1"/>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G10" std.nr="1035" produkter="P1"/>
    <ProductVariation pos="2.1" colorchart="C1" baser="A" glansgrader="G05" std.nr="2001" produkter="P1"/>
  </Variations>
</Root>)";

class PaletteFilesTest : public testing_support::HostFixture {
protected:
    PaletteFilesTest() : db(Load(paletteCatalogue)), palette(db->Variations()) {}
    // Must be declared before palette: members are initialised in the order of declaration, and
    // palette is filled from db.
    std::unique_ptr<vinra::ProductDB> db;
    vinra::PaletteList palette;
};

TEST_F(PaletteFilesTest, AseReadBackFromTheFormatsDescription) {
    ASSERT_EQ(palette.size(), 3u);
    const std::string bytes = vinra::PaletteAse(palette);
    const AseFile file = AseReader(bytes).Read();
    EXPECT_EQ(file.major, 1);
    EXPECT_EQ(file.minor, 0);
    // One group start, a colour for each of the three variations, one group end.
    EXPECT_EQ(file.blockTypes, (std::vector<std::uint16_t>{0xC001, 1, 1, 1, 0xC002}));
    EXPECT_EQ(file.groups, std::vector<std::u16string>{u"Vinra Tintra Palette"});
    ASSERT_EQ(file.swatches.size(), 3u);
    EXPECT_EQ(file.swatches[0].name, u"1035 Mose S 4418-G60Y (Innevegg, Helmatt)");
    EXPECT_EQ(file.swatches[1].name, u"1035 Mose S 4418-G60Y (Innevegg, Matt)");
    // The empty NCS code leaves no double space behind, and the texture "Ingen" is not part of the
    // name.
    EXPECT_EQ(file.swatches[2].name, u"2001 Rød; \"klar\" \U0001F3A8 (Innevegg, Helmatt)");
    for (const AseSwatch& swatch : file.swatches) {
        EXPECT_EQ(swatch.model, "RGB ");
        EXPECT_EQ(swatch.colourType, 2) << "a normal colour";
    }
    // Channels run from 0 to 1: red 95 becomes 95 / 255, about 0.373, and 255 becomes exactly 1.
    EXPECT_FLOAT_EQ(file.swatches[0].channels[0], 95 / 255.0f);
    EXPECT_FLOAT_EQ(file.swatches[0].channels[1], 99 / 255.0f);
    EXPECT_FLOAT_EQ(file.swatches[0].channels[2], 74 / 255.0f);
    EXPECT_FLOAT_EQ(file.swatches[2].channels[0], 1.0f);
}

// The group's start and end are written even with nothing between them, and the reader accepts the
// file as well formed.
TEST_F(PaletteFilesTest, AseOfAnEmptyPaletteIsAnEmptyGroup) {
    const AseFile file = AseReader(vinra::PaletteAse({})).Read();
    EXPECT_EQ(file.blockTypes, (std::vector<std::uint16_t>{0xC001, 0xC002}));
}

TEST_F(PaletteFilesTest, GimpPalette) {
    // Each number is padded to three places and a tab precedes the name. Quotes and semicolons
    // stay as they are here, unlike in the CSV.
    EXPECT_EQ(vinra::PaletteGpl(palette),
              "GIMP Palette\nName: Vinra Tintra Palette\nColumns: 0\n#\n"
              " 95  99  74\t1035 Mose S 4418-G60Y (Innevegg, Helmatt)\n"
              " 95  99  74\t1035 Mose S 4418-G60Y (Innevegg, Matt)\n"
              "255   0   0\t2001 Rød; \"klar\" \U0001F3A8 (Innevegg, Helmatt)\n");
}

TEST_F(PaletteFilesTest, CsvQuotesWhatASpreadsheetWouldSplit) {
    // A field holding the separator or a quote is put in quotes, with its own quotes doubled; the
    // empty NCS code stays as an empty field, so the columns keep their places. The hex column
    // repeats R, G and B: 95, 99, 74 are 5F, 63, 4A.
    EXPECT_EQ(vinra::PaletteCsv(palette),
              "\xEF\xBB\xBFNr;Farge;NCS;R;G;B;Hex;Glans;Produkt;Tekstur\r\n"
              "1035;Mose;S 4418-G60Y;95;99;74;#5F634A;Helmatt;Innevegg;Ingen\r\n"
              "1035;Mose;S 4418-G60Y;95;99;74;#5F634A;Matt;Innevegg;Ingen\r\n"
              "2001;\"Rød; \"\"klar\"\" \U0001F3A8\";;255;0;0;#FF0000;Helmatt;Innevegg;Ingen\r\n");
}

// Names a spreadsheet would run as formulas: each stays text, and a plain one is as it was.
TEST_F(PaletteFilesTest, CsvKeepsFormulaLikeNamesAsText) {
    // The raw string needs its own delimiter, xml, because the names hold a closing bracket
    // followed by a quote, which would end a plain one.
    const auto formulas = Load(R"xml(<Root>
  <Localization>
    <Localization id="1" no="=HYPERLINK(&quot;http://x&quot;;&quot;y&quot;)"/><Localization id="2" no="+1"/>
    <Localization id="3" no="-tone"/><Localization id="4" no="@SUM(A1)"/><Localization id="5" no="Blå-grå"/>
    <Localization id="P1" no="-Vegg"/>
  </Localization>
  <Textures><Texture id="no" no="Ingen"/></Textures>
  <ColorCharts><ColorChart id="C1" no="Kart" type="interior" texture="no"/></ColorCharts>
  <Colors>
    <Color id="1" r="1" g="2" b="3" ncs="" luminance="1"/><Color id="2" r="1" g="2" b="3" ncs="" luminance="1"/>
    <Color id="3" r="1" g="2" b="3" ncs="" luminance="1"/><Color id="4" r="1" g="2" b="3" ncs="" luminance="1"/>
    <Color id="5" r="1" g="2" b="3" ncs="" luminance="1"/>
  </Colors>
  <Glosses><Gloss id="G05" no="Helmatt"/></Glosses>
  <Products><Product id="P1" icon="p1.png"/></Products>
  <Variations>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G05" std.nr="1" produkter="P1"/>
    <ProductVariation pos="1.2" colorchart="C1" baser="A" glansgrader="G05" std.nr="2" produkter="P1"/>
    <ProductVariation pos="1.3" colorchart="C1" baser="A" glansgrader="G05" std.nr="3" produkter="P1"/>
    <ProductVariation pos="1.4" colorchart="C1" baser="A" glansgrader="G05" std.nr="4" produkter="P1"/>
    <ProductVariation pos="1.5" colorchart="C1" baser="A" glansgrader="G05" std.nr="5" produkter="P1"/>
  </Variations>
</Root>)xml");
    // An apostrophe goes before a name that starts with =, +, - or @, in the product column as
    // well. It is added before the quoting, so it stands inside the quotes in the first row. The
    // hyphen within "Blå-grå" is not at the start and changes nothing.
    EXPECT_EQ(vinra::PaletteCsv(vinra::PaletteList(formulas->Variations())),
              "\xEF\xBB\xBFNr;Farge;NCS;R;G;B;Hex;Glans;Produkt;Tekstur\r\n"
              "1;\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";;1;2;3;#010203;Helmatt;'-Vegg;Ingen\r\n"
              "2;'+1;;1;2;3;#010203;Helmatt;'-Vegg;Ingen\r\n"
              "3;'-tone;;1;2;3;#010203;Helmatt;'-Vegg;Ingen\r\n"
              "4;'@SUM(A1);;1;2;3;#010203;Helmatt;'-Vegg;Ingen\r\n"
              "5;Blå-grå;;1;2;3;#010203;Helmatt;'-Vegg;Ingen\r\n");
}

// One colour of a chart with two textures: two variations, two materials of the project.
const char* const texturedCatalogue = R"(<Root>
  <Localization>
    <Localization id="1063" no="Himmel"/><Localization id="P3" no="Struktur"/>
  </Localization>
  <Textures>
    <Texture id="FIN" no="Fin struktur" gsm="fin.gsm"/><Texture id="GROV" no="Grov struktur" gsm="grov.gsm"/>
  </Textures>
  <ColorCharts><ColorChart id="C2" no="Strukturkart" type="interior" texture="FIN GROV"/></ColorCharts>
  <Colors><Color id="1063" r="186" g="205" b="222" ncs="S 1618-B" luminance="59.38"/></Colors>
  <Glosses><Gloss id="G05" no="Helmatt"/></Glosses>
  <Products><Product id="P3" icon="p3.png"/></Products>
  <Variations>
    <ProductVariation pos="1.1" colorchart="C2" baser="A" glansgrader="G05" std.nr="1063" produkter="P3"/>
  </Variations>
</Root>)";

// A designer's tool knows a swatch by its name: the two textures of one colour, product
// and gloss are two swatches, not one name twice.
TEST_F(PaletteFilesTest, TwoTexturesOfOneColourKeepTheirSwatchesApart) {
    // The catalogue has a single ProductVariation; the two variations come from its chart, which
    // lists the textures FIN and GROV.
    const std::unique_ptr<vinra::ProductDB> textured = Load(texturedCatalogue);
    const vinra::PaletteList both = textured->Variations();
    ASSERT_EQ(both.size(), 2u);
    const AseFile file = AseReader(vinra::PaletteAse(both)).Read();
    ASSERT_EQ(file.swatches.size(), 2u);
    EXPECT_EQ(file.swatches[0].name, u"1063 Himmel S 1618-B (Struktur, Helmatt, Fin struktur)");
    EXPECT_EQ(file.swatches[1].name, u"1063 Himmel S 1618-B (Struktur, Helmatt, Grov struktur)");
    EXPECT_EQ(vinra::PaletteGpl(both),
              "GIMP Palette\nName: Vinra Tintra Palette\nColumns: 0\n#\n"
              "186 205 222\t1063 Himmel S 1618-B (Struktur, Helmatt, Fin struktur)\n"
              "186 205 222\t1063 Himmel S 1618-B (Struktur, Helmatt, Grov struktur)\n");
}

std::string Contents(const boost::filesystem::path& path) {
    // Binary mode keeps line endings untranslated, so the comparison is byte for byte. A file that
    // cannot be opened reads as empty text.
    std::ifstream in(path.string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts the direct entries of the folder, subfolders included; the empty braces make the end
// iterator.
std::size_t FilesIn(const boost::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(boost::filesystem::directory_iterator(folder), {}));
}

class SafeWriteTest : public ::testing::Test {
protected:
    // The hook is static and would outlast the test that set it, so it is cleared here, also when
    // a test stops early, or later writes would fail too.
    ~SafeWriteTest() override { tessel::OutputFile::SetFaultHook(nullptr); }
    testing_support::ScratchFolder scratch;
    // Built from scratch.path, so scratch has to be declared first.
    const boost::filesystem::path file = scratch.path / "palett.ase";
};

TEST_F(SafeWriteTest, WritesAndReplacesWholeFiles) {
    tessel::WriteFileSafely(file.string(), "first");
    tessel::WriteFileSafely(file.string(), "second, longer");
    EXPECT_EQ(Contents(file), "second, longer");
    EXPECT_EQ(FilesIn(scratch.path), 1u) << "no temporary file left beside it";
}

TEST_F(SafeWriteTest, AFullDiskLeavesTheEarlierFileWhole) {
    tessel::WriteFileSafely(file.string(), "earlier");
    // The hook's return value is used as the error number: each write from here on fails as if the
    // disk were full.
    tessel::OutputFile::SetFaultHook([](const std::string&) { return ENOSPC; });
    // Caught by hand rather than with EXPECT_THROW, because both the message and the error number
    // are checked.
    try {
        tessel::WriteFileSafely(file.string(), "a new content half written");
        FAIL() << "the write reported success";
    } catch (const tessel::FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Could not write " + file.string() + ": " + std::strerror(ENOSPC));
        EXPECT_EQ(e.Error(), ENOSPC);
    }
    EXPECT_EQ(Contents(file), "earlier");
    EXPECT_EQ(FilesIn(scratch.path), 1u);
}

TEST_F(SafeWriteTest, AFolderThatCannotHoldFilesIsToldByName) {
    // A file where the folder should be: no user, root included, can write into it.
    tessel::WriteFileSafely(file.string(), "x");
    // The path runs through palett.ase, a regular file, which the system reports as ENOTDIR.
    const std::string inside = (file / "schedule.csv").string();
    try {
        tessel::WriteFileSafely(inside, "y");
        FAIL() << "the write reported success";
    } catch (const tessel::FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Could not write " + inside + ": " + std::strerror(ENOTDIR));
        EXPECT_EQ(e.Error(), ENOTDIR);
    }
    // A folder that does not exist is an error as well and is not created: the count below still
    // finds palett.ase alone.
    const std::string missing = (scratch.path / "gone" / "schedule.csv").string();
    EXPECT_THROW(tessel::WriteFileSafely(missing, "y"), tessel::TesselException);
    EXPECT_EQ(FilesIn(scratch.path), 1u);
}

}  // namespace
