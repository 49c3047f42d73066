// The catalogue loader against small catalogue files in the stand-in host's add-on folder.

#include "src/Catalogue/CatalogueLoader.hpp"

#include <gtest/gtest.h>

#include <utf8.h>

#include "tessel/FileNotFoundException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/GSException.hpp"
#include "tessel/importers/PugiXmlImportException.hpp"
#include "tests/support/CatalogueFixture.hpp"

namespace {

using tessel::ToUtf16;
using tessel::ToUtf8;
using testing_support::loadFailedAlert;

// A small valid catalogue; each test changes the sections it is about.
struct Doc {
    // Colours and products carry no name of their own and take it from the entry here with the
    // same id, so the defaults name three colours and two products. A test that adds a colour or
    // product must add its entry too, or the load fails on the missing name.
    std::string localization =
        R"(<Localization id="1001" no="Hvit"/><Localization id="1002" no="Sort"/>)"
        R"(<Localization id="1003" no="Grå"/><Localization id="P1" no="Produkt"/><Localization id="P2" no="Annet"/>)";
    // Textures, like charts and glosses, state their name in their own no attribute and need no
    // localization entry. The texture no has no gsm attribute, which the loader accepts.
    std::string textures = R"(<Texture id="no" no="Ingen"/><Texture id="FIN" no="Fin" gsm="fin.gsm"/>)"
                           R"(<Texture id="GROV" no="Grov" gsm="grov.gsm"/>)";
    // The texture attribute is a list of texture ids, split at spaces or commas as later tests
    // show. Each id must belong to a texture the catalogue offers.
    std::string charts = R"(<ColorChart id="C1" no="Kart" type="interior" texture="no"/>)";
    // The r, g and b values are stated from 0 to 255 and loaded as fractions of 255: 128 becomes
    // 128 / 255. Names come from the localization section by id.
    std::string colors = R"(<Color id="1001" r="255" g="255" b="255" ncs="S 0500-N" luminance="92.5"/>)"
                         R"(<Color id="1002" r="0" g="0" b="0" ncs="S 9000-N" luminance="3"/>)"
                         R"(<Color id="1003" r="128" g="128" b="128" ncs="S 5000-N" luminance="21.5"/>)";
    // The level is read from the id: G10 gives 10, and in G20-40 the number after the hyphen
    // counts, giving 40.
    std::string glosses = R"(<Gloss id="G10" no="Matt"/><Gloss id="G20-40" no="Halvmatt"/>)";
    // Both products have names in the default localization, P1 as Produkt and P2 as Annet. The
    // default variation uses only P1.
    std::string products = R"(<Product id="P1" icon="p1.png"/><Product id="P2" icon="p2.png"/>)";
    // A test that replaces the charts, colours, glosses or products must keep C1, 1001, G10 and P1
    // or replace this variation as well; otherwise the load fails on the reference rather than on
    // what the test is about.
    std::string variations = Variation("1.1", "C1", "1001", "P1", "G10");

    // The position is column, dot, row, both counted from one: 3.2 is the third cell of the second
    // row. The values go into the XML unescaped. Since equivalent variations merge into one, a
    // different baser is the simplest way to keep two elements apart.
    static std::string Variation(const std::string& pos, const std::string& chart, const std::string& color,
                                 const std::string& product, const std::string& gloss,
                                 const std::string& baser = "A") {
        return R"(<ProductVariation pos=")" + pos + R"(" colorchart=")" + chart + R"(" baser=")" + baser +
               R"(" glansgrader=")" + gloss + R"(" std.nr=")" + color + R"(" produkter=")" + product +
               R"("/>)";
    }

    // The sections are joined as raw text with no escaping, which lets a test put invalid bytes,
    // XML comments or broken elements into a section. Localization is wrapped in an outer element
    // of the same name.
    std::string Xml() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><Localization>" + localization +
               "</Localization><Textures>" + textures + "</Textures><ColorCharts>" + charts +
               "</ColorCharts><Colors>" + colors + "</Colors><Glosses>" + glosses + "</Glosses><Products>" +
               products + "</Products><Variations>" + variations + "</Variations></Root>";
    }
};

// The layout as text: colour ids, "." for an empty cell, "_" for a placeholder.
std::vector<std::string> Layout(const vinra::ColorChart& chart) {
    // A chart with nothing placed gives an empty vector. Empty cells are printed too, so an
    // expected row also states the width of the layout.
    std::vector<std::string> rows;
    for (const auto& row : chart.Rows()) {
        std::string text;
        for (const auto& cell : row) {
            // The separator is decided by whether text was already written. That works because an
            // empty cell and a placeholder both write a character, so no cell leaves the text
            // empty.
            if (!text.empty()) text += ' ';
            // The null test must come first, since an empty cell is a null pointer. A placeholder
            // is a real colour record whose id is empty, which is what tells it from a cell that
            // was never filled.
            text += !cell ? "." : cell->Id().empty() ? "_" : ToUtf8(cell->Id());
        }
        rows.push_back(text);
    }
    return rows;
}

// Takes any range of pointers to records with an Id() and keeps the order of the list, so the
// comparisons made with it check the order as well as the members.
template <typename List>
std::vector<std::string> Ids(const List& list) {
    std::vector<std::string> ids;
    for (const auto& record : list) ids.push_back(ToUtf8(record->Id()));
    return ids;
}

// Adds nothing to the host fixture; it gives these tests their suite name and serves as the base
// of the colour limit tests below.
class CatalogueLoaderTest : public testing_support::HostFixture {};

// Loads two charts and two variations and follows the values of each kind from attribute to
// record, including what is derived: names, colour fractions, gloss levels, layout cells and the
// variation's composed name.
TEST_F(CatalogueLoaderTest, ReadsEveryRecordKind) {
    Doc doc;
    doc.charts = R"(<ColorChart id="C1" no="Kart" type="interior" texture="no"/>)"
                 R"(<ColorChart id="C2" no="Ute" type="Exterior" texture="FIN"/>)";
    // The two variations differ in chart, colour, product and gloss, so a reference resolved to
    // the wrong record shows. Position 3.2 makes the layout of C1 two rows of three cells, with
    // 1001 in the last.
    doc.variations = Doc::Variation("3.2", "C1", "1001", "P1", "G10") +
                     Doc::Variation("1.1", "C2", "1002", "P2", "G20-40");
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    EXPECT_TRUE(host.SessionReport().empty());

    // Five entries: three colour names and two product names. The names of textures, charts and
    // glosses are not counted here.
    EXPECT_EQ(db->LocalizedStrings().size(), 5u);
    EXPECT_EQ(Ids(db->Textures()), (std::vector<std::string>{"no", "FIN", "GROV"}));
    EXPECT_EQ(db->Textures()[1]->gsm, "fin.gsm");
    EXPECT_EQ(db->Textures()[1]->Name(), u"Fin");

    const auto& c1 = *db->ColorCharts()[0];
    EXPECT_EQ(c1.Name(), u"Kart");
    EXPECT_EQ(c1.paintType, vinra::Paint_Type::Interior);
    EXPECT_EQ(db->ColorCharts()[1]->paintType, vinra::Paint_Type::Exterior);
    // The first row is as wide as the second although nothing was placed in it: rows are filled up
    // with empty cells to the widest column used.
    EXPECT_EQ(Layout(c1), (std::vector<std::string>{". . .", ". . 1001"}));

    const auto& white = *db->Colors()[0];
    EXPECT_EQ(white.Name(), u"Hvit");
    EXPECT_EQ(white.ncs, u"S 0500-N");
    EXPECT_DOUBLE_EQ(white.red, 1.0);
    EXPECT_DOUBLE_EQ(db->Colors()[2]->green, 128 / 255.0);
    EXPECT_DOUBLE_EQ(white.luminance, 92.5);
    // No Color element in the document states an icon; the loader gives this one itself.
    EXPECT_EQ(white.icon, "color_icon_prototype.png");
    // The glosses of a colour are not in its element either. They are gathered from the variations
    // that offer the colour, here the one with G10.
    ASSERT_EQ(white.glosses.size(), 1u);
    EXPECT_EQ((*white.glosses.begin())->Id(), u"G10");

    EXPECT_EQ(db->Glosses()[0]->value, 10u);
    EXPECT_EQ(db->Glosses()[1]->value, 40u);
    EXPECT_EQ(db->Glosses()[1]->Name(), u"Halvmatt");
    EXPECT_EQ(db->Products()[0]->Name(), u"Produkt");
    EXPECT_EQ(db->Products()[0]->icon, "p1.png");

    ASSERT_EQ(db->Variations().size(), 2u);
    const auto& v = *db->Variations()[0];
    // The text is composed from product id, T with the texture id, colour id, colour name, colour
    // code, Lum with the luminance, product name and gloss id. The parts are joined by no-break
    // spaces, while the space inside the colour code S 0500-N stays an ordinary one.
    EXPECT_EQ(v.Name(), u"P1\u00A0Tno\u00A01001\u00A0Hvit\u00A0S 0500-N\u00A0Lum92.5\u00A0Produkt\u00A0G10");
    EXPECT_EQ(v.Id(), v.Name());
    EXPECT_EQ(v.Id().data(), v.Name().data());  // the composed text is stored once
    EXPECT_EQ(v.baser, u"A");
    EXPECT_EQ(v.colorChart, db->ColorCharts()[0]);
    EXPECT_EQ(v.texture, db->Textures()[0]);
    EXPECT_EQ(v.gloss, db->Glosses()[0]);
    EXPECT_EQ(v.product, db->Products()[0]);
    EXPECT_FALSE(v.excluded);
    // A variation element names no texture. It gets one from its chart, and C2 lists FIN.
    EXPECT_EQ(db->Variations()[1]->texture->Id(), u"FIN");
}

// The variations of a load share their memory; those still held when the catalogue
// is released stay whole, whichever of them is released last.
TEST_F(CatalogueLoaderTest, VariationsHeldOutliveTheirCatalogue) {
    Doc doc;
    doc.variations.clear();
    // The bases B0 to B999 are the only difference between the elements. Without them the loader
    // would take all thousand as equivalent and keep the first.
    for (int i = 0; i < 1000; ++i)
        doc.variations += Doc::Variation("1.1", "C1", "1001", "P1", "G10", "B" + std::to_string(i));
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    ASSERT_EQ(db->Variations().size(), 1000u);
    // The last, the first and a middle variation are held, so that memory kept alive by only one
    // end of the list would show.
    std::vector<std::shared_ptr<vinra::ProductVariation>> held{db->Variations()[999], db->Variations()[0],
                                                               db->Variations()[500]};
    // The name is copied into a string of its own before the catalogue goes. One name serves for
    // all three because the bases are not part of it.
    const std::u16string name(held[0]->Name());
    // A copy of a record owns its text: it needs nothing of the load's memory.
    vinra::ProductVariation copy = *db->Variations()[1];
    // From here on only the held pointers keep the loaded variations alive.
    db.reset();
    for (const auto& v : held) {
        EXPECT_EQ(v->Name(), name);
        // The variation must keep its colour alive too, and the colour its name, although the
        // catalogue that listed the colour is gone.
        EXPECT_EQ(v->color->Name(), u"Hvit");
        // The record must still know its own owner; shared_from_this would throw if the weak
        // reference within it had expired.
        EXPECT_EQ(v->shared_from_this(), v);
    }
    EXPECT_EQ(held[0]->baser, u"B999");
    EXPECT_EQ(held[2]->baser, u"B500");
    // Drops the variation that was first in the list and leaves 999 and 500, so index 1 is now
    // B500.
    held.erase(held.begin() + 1);
    EXPECT_EQ(held[1]->baser, u"B500");
    // Releases the last pointers this test holds to loaded variations. Only the copy made earlier
    // is left to read from.
    held.clear();
    EXPECT_EQ(copy.Id(), name);
    EXPECT_EQ(copy.Name(), name);
    EXPECT_EQ(copy.baser, u"B1");
}

// One row of the failure table. The change is a plain function pointer, so its lambda can capture
// nothing and must work on the Doc passed to it alone. The name becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct FailureCase {
    const char* name;
    void (*change)(Doc&);
    const char* report;
    // GoogleTest finds this through argument-dependent lookup and prints the case by its name
    // instead of as raw bytes.
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class ContentFailureTest : public testing_support::HostFixture,
                           public ::testing::WithParamInterface<FailureCase> {};

// Runs once for each row below. A content failure does not throw: the loader returns a catalogue
// that is marked as not loaded, and the reason goes to the session report.
TEST_P(ContentFailureTest, IsReportedAndLeavesTheCatalogueNotLoaded) {
    Doc doc;
    // Each row starts from a fresh valid document, so the failure comes from its change and not
    // from an earlier row.
    GetParam().change(doc);
    auto db = Load(doc.Xml());
    EXPECT_FALSE(db->IsLoaded());
    using Entries = std::vector<std::pair<std::string, bool>>;
    // The whole report is compared, so a second fault told after the first would fail the test.
    // The reason comes first with the flag false, then the general alert with the flag true.
    EXPECT_EQ(Report(), (Entries{{GetParam().report, false}, {loadFailedAlert, true}}));
}

// Where a row contains more than one fault, the expected text fixes which of them the loader must
// find first. Changing the order of the checks in the loader therefore shows up here.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContentFailureTest,
    ::testing::Values(
        FailureCase{"MissingRequiredAttribute",
                    [](Doc& d) { d.colors = R"(<Color id="1001" r="1" g="2" b="3" ncs="S 0500-N"/>)"; },
                    "Xml ImportError: No  result for query: @luminance(looking for double)"},
        FailureCase{"MissingLocalizationText",
                    [](Doc& d) { d.localization = R"(<Localization id="1001"/>)"; },
                    "Xml ImportError: No  result for query: @no(looking for std::u16string)"},
        FailureCase{"MissingChartTextures", [](Doc& d) { d.charts = R"(<ColorChart id="C1" no="Kart"/>)"; },
                    "Xml ImportError: No  result for query: @texture(looking for std::string)"},
        FailureCase{
            "DuplicateLocalizationKey",
            [](Doc& d) { d.localization += R"(<Localization id="1001" no="Kritt"/>)"; },
            "Error! Duplicate in localized string dictionary (ID: 1001, Value already in dictionary: Hvit)!"},
        // The first key given twice is told, before any fault of an entry after it.
        FailureCase{
            "DuplicateLocalizationKeysBeforeABrokenEntry",
            [](Doc& d) {
                // Three faults in a row: 1002 repeated, 1001 repeated, and 1009 without text. The
                // report must name 1002, the first repeat in file order, though 1001 was the
                // earlier of the two when first defined.
                d.localization += R"(<Localization id="1002" no="Kritt"/><Localization id="1001" no="X"/>)"
                                  R"(<Localization id="1009"/>)";
            },
            "Error! Duplicate in localized string dictionary (ID: 1002, Value already in dictionary: Sort)!"},
        FailureCase{"MissingColorName",
                    [](Doc& d) {
                        // The element has all its required attributes, so the missing localization
                        // entry is the only thing wrong.
                        d.colors += R"(<Color id="1009" r="1" g="2" b="3" ncs="S 0500-N" luminance="1"/>)";
                    },
                    "Cannot find the localized string for key: 1009"},
        FailureCase{"MissingProductName", [](Doc& d) { d.products += R"(<Product id="P7"/>)"; },
                    "Cannot find the localized string for key: P7"},
        // A host list numbers its rows with 16 bits: one chart more than a popup holds
        // loaded and checked clean, then the colour manager failed on row -32768.
        FailureCase{
            "MoreChartsThanAPopupHolds",
            [](Doc& d) {
                // C2 to C32768 are 32767 charts, and with C1 of the default document they make
                // 32768, one above the limit.
                for (int i = 2; i <= 32768; ++i)
                    d.charts += "<ColorChart id=\"C" + std::to_string(i) + "\" no=\"K\" texture=\"no\"/>";
            },
            "Too many records in the catalogue: 32768 colour charts, at most 32767 (the rows a list or "
            "popup of the add-on can hold)"},
        FailureCase{
            "MoreGlossesThanAListHolds",
            [](Doc& d) {
                // The loop adds 32766 glosses to the default two. One of them is G10 again, and
                // the expected 32768 includes it, so the limit counts elements and not distinct
                // ids.
                for (int i = 0; i < 32766; ++i)
                    d.glosses += "<Gloss id=\"G" + std::to_string(i) + "\" no=\"M\"/>";
            },
            "Too many records in the catalogue: 32768 glosses, at most 32767 (the rows a list or popup "
            "of the add-on can hold)"},
        FailureCase{"UnknownTexture",
                    [](Doc& d) { d.charts = R"(<ColorChart id="C1" no="Kart" texture="no, XYZ"/>)"; },
                    "Invalid texture id: XYZ"},
        FailureCase{"WithheldTexture",
                    [](Doc& d) {
                        // An exclude list containing no withholds the texture. A chart that names
                        // it then fails with the same message as for an id that does not exist.
                        d.textures += R"(<Texture id="MET" no="Metallic" exclude="no"/>)";
                        d.charts = R"(<ColorChart id="C1" no="Kart" texture="MET"/>)";
                    },
                    "Invalid texture id: MET"},
        FailureCase{"UnknownChart",
                    [](Doc& d) { d.variations = Doc::Variation("1.1", "C9", "1001", "P1", "G10"); },
                    "Inconsistent database! A variation refers to an invalid color chart."},
        FailureCase{"UnknownGloss",
                    [](Doc& d) { d.variations = Doc::Variation("1.1", "C1", "1001", "P1", "G99"); },
                    "Inconsistent database! A variation refers to an invalid shininess."},
        FailureCase{"UnknownProduct",
                    [](Doc& d) { d.variations = Doc::Variation("1.1", "C1", "1001", "P9", "G10"); },
                    "Inconsistent database! A variation refers to an invalid product."},
        FailureCase{"UnknownColor",
                    [](Doc& d) { d.variations = Doc::Variation("1.1", "C1", "1999", "P1", "G10"); },
                    "Inconsistent database! A variation refers to an invalid color."},
        FailureCase{"ZeroColumn",
                    [](Doc& d) { d.variations = Doc::Variation("0.1", "C1", "1001", "P1", "G10"); },
                    "Invalid color position: 0.1"},
        FailureCase{"ZeroRow",
                    [](Doc& d) {
                        // The first position is valid, since a single number is both column and
                        // row, and gives the chart a layout of four by four. The second shows that
                        // row zero is refused also when the chart already has rows.
                        d.variations = Doc::Variation("4", "C1", "1001", "P1", "G10") +
                                       Doc::Variation("3.0", "C1", "1002", "P1", "G10");
                    },
                    "Invalid color position: 3.0"},
        FailureCase{"HugeColumn",
                    [](Doc& d) { d.variations = Doc::Variation("1000001.1", "C1", "1001", "P1", "G10"); },
                    "Invalid color position: 1000001.1"},
        FailureCase{"LayoutOverAMillionCells",
                    [](Doc& d) { d.variations = Doc::Variation("10000.10000", "C1", "1001", "P1", "G10"); },
                    "Invalid color position: 10000.10000"},
        FailureCase{"LayoutGrowingPastAMillionCells",
                    [](Doc& d) {
                        // 1000 by 1000 is exactly a million cells and is accepted. The next
                        // element would need 1001 rows of 1000, that is 1001000 cells, so the
                        // bound applies to the grown layout and the second position is the one
                        // reported.
                        d.variations = Doc::Variation("1000.1000", "C1", "1001", "P1", "G10") +
                                       Doc::Variation("1000.1001", "C1", "1002", "P1", "G10");
                    },
                    "Invalid color position: 1000.1001"},
        FailureCase{"NegativePosition",
                    [](Doc& d) { d.variations = Doc::Variation("-1.1", "C1", "1001", "P1", "G10"); },
                    "Invalid color position: -1.1"},
        FailureCase{"UnknownProductBeforeItsPosition",
                    [](Doc& d) { d.variations = Doc::Variation("0", "C1", "1001", "P9", "G10"); },
                    "Inconsistent database! A variation refers to an invalid product."},
        FailureCase{"UnknownColorBeforeItsPosition",
                    [](Doc& d) { d.variations = Doc::Variation("0", "C1", "1999", "P1", "G10"); },
                    "Inconsistent database! A variation refers to an invalid color."},
        FailureCase{"WithheldColorAtAnInvalidPosition",
                    [](Doc& d) {
                        // A withheld colour still takes part in the layout, because it may leave a
                        // placeholder there. Its position is therefore checked, unlike that of a
                        // withheld product.
                        d.colors +=
                            R"(<Color id="1004" r="1" g="1" b="1" ncs="S" luminance="1" exclude="no"/>)";
                        // The colour gets a localized name so that a missing name cannot be the
                        // fault reported in place of the position.
                        d.localization += R"(<Localization id="1004" no="Borte"/>)";
                        d.variations = Doc::Variation("0.1", "C1", "1004", "P1", "G10");
                    },
                    "Invalid color position: 0.1"},
        FailureCase{"LocalizationWithoutIdOrText", [](Doc& d) { d.localization = R"(<Localization/>)"; },
                    "Xml ImportError: No  result for query: @id(looking for std::u16string)"},
        FailureCase{"LocalizationWithoutIdAndWithBadText",
                    [](Doc& d) { d.localization = "<Localization no=\"\xC3\x28\"/>"; },
                    "Xml ImportError: No  result for query: @id(looking for std::u16string)"},
        FailureCase{"TooLongColorCode",
                    [](Doc& d) {
                        // 1025 characters is one more than the limit. The code is the only
                        // attribute out of bounds, so the message must name it.
                        d.colors = R"(<Color id="1001" r="1" g="2" b="3" luminance="1" ncs=")" +
                                   std::string(1025, 'S') + R"("/>)";
                    },
                    "Text too long in the catalogue: element Color, attribute @ncs, 1025 characters "
                    "(at most 1024)"},
        FailureCase{"TooLongLocalizedName",
                    [](Doc& d) {
                        // Two bytes a character: the count is of characters, not bytes.
                        std::string name;
                        for (int i = 0; i < 1100; ++i) name += "\xC3\xA5";
                        // No record uses the id X: the length of an entry is checked as it is
                        // read, whether or not anything refers to it. The name is 2200 bytes long,
                        // and the message must say 1100.
                        d.localization += R"(<Localization id="X" no=")" + name + R"("/>)";
                    },
                    "Text too long in the catalogue: element Localization, attribute @no, 1100 characters "
                    "(at most 1024)"},
        FailureCase{"TooLongBases",
                    [](Doc& d) {
                        // The bases are copied from the attribute and refer to no other record, so
                        // their length is the only thing about them that can fail here.
                        d.variations =
                            Doc::Variation("1.1", "C1", "1001", "P1", "G10", std::string(5000, 'A'));
                    },
                    "Text too long in the catalogue: element ProductVariation, attribute @baser, 5000 "
                    "characters (at most 1024)"},
        FailureCase{"HugeRow",
                    [](Doc& d) { d.variations = Doc::Variation("1.99999999", "C1", "1001", "P1", "G10"); },
                    "Invalid color position: 1.99999999"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Fails a load in three sections in turn. Each time the records before the failing element must be
// usable, and nothing after it may have been read.
TEST_F(CatalogueLoaderTest, AFailedLoadKeepsWhatCameBeforeTheFailingElement) {
    Doc doc;
    // The five default entries come first, then a repeated key, then a new key that would be valid
    // by itself.
    doc.localization += R"(<Localization id="1001" no="Kritt"/>)";
    doc.localization += R"(<Localization id="1009" no="Ny"/>)";
    auto db = Load(doc.Xml());
    EXPECT_FALSE(db->IsLoaded());
    EXPECT_EQ(db->LocalizedStrings().at(u"1001"), u"Hvit");
    // The strings up to the key given twice stay, and nothing after it.
    EXPECT_EQ(db->LocalizedStrings().size(), 5u);
    // The default textures are valid, so an empty list shows that the load stopped before that
    // section.
    EXPECT_TRUE(db->Textures().empty());

    // The records of a kind before a failing element are listed and found.
    host.ClearSessionReport();
    doc = Doc();
    // 1004 lacks its luminance and fails the load. 1005 is complete in its attributes but comes
    // after it, so neither may be listed.
    doc.colors += R"(<Color id="1004" r="1" g="2" b="3" ncs="S 0500-N"/>)"
                  R"(<Color id="1005" r="1" g="2" b="3" ncs="S 0500-N" luminance="1"/>)";
    db = Load(doc.Xml());
    EXPECT_FALSE(db->IsLoaded());
    EXPECT_EQ(Ids(db->Colors()), (std::vector<std::string>{"1001", "1002", "1003"}));
    // The list and the lookup by id are checked separately, because a failed load must leave both
    // filled for the colours before the fault.
    ASSERT_NE(db->FindColor(u"1003"), nullptr);
    EXPECT_EQ(db->FindColor(u"1003")->ncs, u"S 5000-N");

    host.ClearSessionReport();
    doc = Doc();
    // The second element refers to the unknown product P9. The third is valid and must not be
    // reached.
    doc.variations = Doc::Variation("1.1", "C1", "1001", "P1", "G10") +
                     Doc::Variation("2.1", "C1", "1002", "P9", "G10") +
                     Doc::Variation("3.1", "C1", "1003", "P1", "G10");
    db = Load(doc.Xml());
    EXPECT_FALSE(db->IsLoaded());
    EXPECT_EQ(db->Colors().size(), 3u);
    EXPECT_EQ(db->Products().size(), 2u);
    ASSERT_EQ(db->Variations().size(), 1u);
    EXPECT_EQ(db->Variations()[0]->color->Id(), u"1001");
    // Column 2 was not added for the failing element, nor column 3 for the one after it; the
    // layout holds the first colour alone.
    EXPECT_EQ(Layout(*db->ColorCharts()[0]), (std::vector<std::string>{"1001"}));
}

// As many charts as a popup holds load; the limit is of rows, not of the file.
TEST_F(CatalogueLoaderTest, AsManyChartsAsAPopupHoldsLoad) {
    // C2 to C32767 are 32766 charts and C1 makes 32767, the highest number a signed 16-bit row can
    // have.
    Doc doc;
    for (int i = 2; i <= 32767; ++i)
        doc.charts += "<ColorChart id=\"C" + std::to_string(i) + "\" no=\"K\" texture=\"no\"/>";
    auto db = Load(doc.Xml());
    EXPECT_TRUE(db->IsLoaded());
    EXPECT_EQ(db->ColorCharts().size(), 32767u);
}

// Colours are cells of the colour grid, six to each of its rows, and load up to the
// cells its rows hold, beyond the limit of the kinds a list shows a row each for
// (MoreChartsThanAPopupHolds): at the limit the catalogue loads whole, one colour
// more and it is refused.
struct ColorLimitCase {
    // A case with a report expects a refusal with that text; the other expects a clean load. As
    // above, the name becomes part of the test's name.
    const char* name;
    // The total number of colours in the document, the three default ones included.
    std::size_t count;
    const char* report;  // empty: it loads
    friend void PrintTo(const ColorLimitCase& c, std::ostream* out) { *out << c.name; }
};

// Takes the fixture from the loader tests and adds only the parameter.
class ColorLimitTest : public CatalogueLoaderTest, public ::testing::WithParamInterface<ColorLimitCase> {};

// Both cases take the same path up to the load; which outcome is checked depends on whether the
// case has a report.
TEST_P(ColorLimitTest, ColoursLoadUpToTheCellsOfTheGrid) {
    const ColorLimitCase& limit = GetParam();
    Doc doc;
    // The document's three colours and as many more, each with its name.
    for (std::size_t i = 4; i <= limit.count; ++i) {
        // The added ids start at 100004 and have six digits, so they cannot match the default 1001
        // to 1003 and every colour counts as a new one.
        const std::string id = std::to_string(100000 + i);
        // Without an entry for each colour the load would fail on a missing name, and the limit
        // would not be what is tested.
        doc.localization += "<Localization id=\"" + id + "\" no=\"F\"/>";
        doc.colors += "<Color id=\"" + id + "\" r=\"1\" g=\"2\" b=\"3\" ncs=\"\" luminance=\"1\"/>";
    }
    auto db = Load(doc.Xml());
    if (std::string(limit.report).empty()) {
        EXPECT_TRUE(db->IsLoaded());
        EXPECT_TRUE(host.SessionReport().empty());
        EXPECT_EQ(db->Colors().size(), limit.count);
    } else {
        EXPECT_FALSE(db->IsLoaded());
        using Entries = std::vector<std::pair<std::string, bool>>;
        // One colour too many refuses the catalogue as a content failure, with the same two
        // entries as in the failure table.
        EXPECT_EQ(Report(), (Entries{{limit.report, false}, {loadFailedAlert, true}}));
    }
}

// The limit is six cells in each of 32767 rows: 6 * 32767 = 196602. The second case is one above
// it.
INSTANTIATE_TEST_SUITE_P(
    Edge, ColorLimitTest,
    ::testing::Values(ColorLimitCase{"AsManyAsTheGridHolds", vinra::maxColorRecords, ""},
                      ColorLimitCase{"OneMoreThanTheGridHolds", vinra::maxColorRecords + 1,
                                     "Too many records in the catalogue: 196603 colours, at most 196602 (the "
                                     "cells the colour grid can hold)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A catalogue beyond the stated size is refused while it is read, before any parse:
// reported, as a content failure is, not left to the command.
TEST_F(CatalogueLoaderTest, AFileLargerThanACatalogueMayBeIsReported) {
    // The default document is valid, and the padding added to it is an XML comment, which holds no
    // records. Size is the only ground for refusing the file.
    Doc doc;
    // The comment's spaces alone fill the limit of 67108864 bytes, 64 * 1024 * 1024, so the markup
    // around them takes the file past it whatever its own length.
    doc.localization += "<!--" + std::string(vinra::maxCatalogueBytes, ' ') + "-->";
    auto db = Load(doc.Xml());
    EXPECT_FALSE(db->IsLoaded());
    using Entries = std::vector<std::pair<std::string, bool>>;
    // The message names the file with its full path, which differs with the test folder and has to
    // be put together here.
    EXPECT_EQ(Report(), (Entries{{"The catalogue " + (folder / "vinra_product_db.xml").string() +
                                      " is too large: it holds more than 67108864 bytes (at most 67108864)",
                                  false},
                                 {loadFailedAlert, true}}));
}

// Faults of the file itself are thrown to the caller, in contrast to faults of its content, which
// are reported. The steps share one folder and depend on their order: the first needs the file to
// be absent, and the last takes the add-on location away.
TEST_F(CatalogueLoaderTest, FileFailuresLeaveTheLoader) {
    const std::string path = (folder / "vinra_product_db.xml").string();
    // EXPECT_THROW checks only the type of the exception. The inner handler checks its text and
    // then throws it again so that the macro still sees it.
    EXPECT_THROW(
        {
            try {
                // The reader is called directly, without a document written first, so there is no
                // file to find.
                vinra::ReadCatalogue("vinra_product_db.xml");
            } catch (const tessel::FileNotFoundException& e) {
                EXPECT_EQ(std::string(e.what()), "File not found: " + path);
                throw;
            }
        },
        tessel::FileNotFoundException);

    try {
        // Well-formed XML with another root element is still refused by exception and not taken as
        // an empty catalogue. An empty Root, in contrast, loads.
        Load("<?xml version=\"1.0\"?><Catalogue/>");
        // FAIL returns from the test at once, so the steps after it do not run when one of these
        // loads wrongly succeeds.
        FAIL() << "a document without Root loaded";
    } catch (const tessel::TesselException& e) {
        EXPECT_EQ(std::string(e.what()), "Xml object Root not found in " + path);
    }

    // A document cut short is never read half and reported as loaded.
    std::string truncated = Doc().Xml();
    // The closing tags of Variations and Root take 20 of the 40 characters. The other 20 come off
    // the last ProductVariation, so the text ends inside the value of its std.nr attribute.
    truncated.resize(truncated.size() - 40);
    try {
        Load(truncated);
        FAIL() << "a truncated document loaded";
    } catch (const tessel::importers::PugiXmlImportException& e) {
        // A search that may only match at position 0 tests for a prefix. The rest of the text is
        // the parser's own wording, of which only the mention of an offset is required.
        EXPECT_EQ(std::string(e.what()).rfind("Xml ImportError: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
    }
    // Covers every failure above: what is thrown to the caller must not be told in the session
    // report as well.
    EXPECT_TRUE(host.SessionReport().empty());

    // A syntax fault is told with its line and column as well as its byte offset; a
    // CR LF line end is one line end, its CR a byte of its line.
    for (const char* lineEnd : {"\n", "\r\n"}) {
        const std::string e(lineEnd);
        try {
            // The slash on the third line is followed by a line end instead of a closing bracket.
            // With LF the first line takes 7 bytes, the second 11 and the third 24 up to the
            // fault, which puts it at offset 42.
            Load("<Root>" + e + "  <Colors>" + e + "    <Color id=\"1\" r=\"1\"/" + e + "</Root>" + e);
            FAIL() << "a malformed document loaded";
        } catch (const tessel::importers::PugiXmlImportException& failure) {
            // Two CR characters come before the fault in the second round, so its offset is 44.
            // Line and column stay 3 and 25, since 24 bytes of the line precede the fault in both.
            EXPECT_EQ(std::string(failure.what()),
                      "Xml ImportError: Error parsing start element tag at byte offset " +
                          std::to_string(e.size() == 1 ? 42 : 44) + " (line 3, column 25)");
        }
    }

    // Comes last because it replaces the location that the earlier steps loaded from.
    host.SetOwnLocation("");
    try {
        Load(Doc().Xml());
        FAIL() << "loaded without an add-on folder";
    } catch (const tessel::ac::interop::GSException& e) {
        EXPECT_EQ(std::string(e.what()), "Error in GS call!");
        // Only the presence of an error is required, not a particular code, because the code is
        // the host's to choose.
        EXPECT_NE(e.GetErrorCode(), NoError);
    }
}

// Text that cannot be converted leaves the loader as a standard or utf8 exception, by kind: no
// number, nothing or too much to convert, and invalid UTF-8. This test fixes the types; the next
// fixes the texts.
TEST_F(CatalogueLoaderTest, ConversionFailuresLeaveTheLoader) {
    struct Case {
        const char* name;
        void (*change)(Doc&);
    };
    // The lower-case announcement is here because only the exact word Nyhet marks one. In any
    // other spelling it is read as a position and is not a number.
    const Case invalidArgument[] = {
        {"gloss id without number", [](Doc& d) { d.glosses = R"(<Gloss id="Gx" no="Matt"/>)"; }},
        {"lower-case announcement",
         [](Doc& d) { d.variations = Doc::Variation("nyhet", "C1", "1001", "P1", "G10"); }},
        {"position text", [](Doc& d) { d.variations = Doc::Variation("a.1", "C1", "1001", "P1", "G10"); }},
    };
    for (const Case& c : invalidArgument) {
        Doc doc;
        c.change(doc);
        EXPECT_THROW(Load(doc.Xml()), std::invalid_argument) << c.name;
    }
    Doc noGlossId;
    // A gloss without an id throws out_of_range. It is neither reported as a missing attribute, as
    // for a localization entry, nor treated as a number that cannot be read.
    noGlossId.glosses = R"(<Gloss no="Matt"/>)";
    EXPECT_THROW(Load(noGlossId.Xml()), std::out_of_range);

    Doc badText;
    // C3 opens a two-byte character and must be followed by a continuation byte; 28 is a plain
    // bracket, so the sequence is invalid.
    badText.colors = "<Color id=\"1001\" r=\"1\" g=\"2\" b=\"3\" ncs=\"S \xC3\x28\" luminance=\"1\"/>";
    EXPECT_THROW(Load(badText.Xml()), utf8::invalid_utf8);
    // None of the failures above may leave a trace in the report, since the exception already
    // carries them to the caller.
    EXPECT_TRUE(host.SessionReport().empty());
}

// A failed conversion leaves the loader as before, with a text that says what and where.
TEST_F(CatalogueLoaderTest, ConversionFailuresSayWhatIsWrongAndWhere) {
    struct Case {
        void (*change)(Doc&);
        const char* message;
    };
    // Where a hyphen or dot is present, the part after it must hold a number as well: G10- and 1.
    // fail although a valid number comes first. The message quotes the whole attribute and not
    // just the failing part.
    const Case invalidArgument[] = {
        {[](Doc& d) { d.glosses = R"(<Gloss id="Gx" no="Matt"/>)"; },
         "Invalid number in the catalogue: element Gloss, attribute @id, text \"Gx\""},
        {[](Doc& d) { d.glosses = R"(<Gloss id="G10-" no="Matt"/>)"; },
         "Invalid number in the catalogue: element Gloss, attribute @id, text \"G10-\""},
        {[](Doc& d) { d.variations = Doc::Variation("a.1", "C1", "1001", "P1", "G10"); },
         "Invalid number in the catalogue: element ProductVariation, attribute @pos, text \"a.1\""},
        {[](Doc& d) { d.variations = Doc::Variation("1.", "C1", "1001", "P1", "G10"); },
         "Invalid number in the catalogue: element ProductVariation, attribute @pos, text \"1.\""},
    };
    for (const Case& c : invalidArgument) {
        Doc doc;
        c.change(doc);
        try {
            Load(doc.Xml());
            // ADD_FAILURE does not return, so the remaining rows are still tried after one that
            // loads. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "loaded: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // 4294967296 is 2 to the power of 32, the first number that no longer fits. The missing id
    // belongs with these because it has the same exception type, though its message differs.
    const Case outOfRange[] = {
        {[](Doc& d) { d.glosses = R"(<Gloss no="Matt"/>)"; },
         "Invalid gloss id in the catalogue: element Gloss, attribute @id, text \"\""},
        {[](Doc& d) { d.glosses = R"(<Gloss id="G4294967296" no="Matt"/>)"; },
         "Number out of range in the catalogue: element Gloss, attribute @id, text \"G4294967296\""},
        {[](Doc& d) {
             // 23 digits exceed 64 bits as well, so the number must be refused where it is
             // converted and not wrap to some valid column.
             d.variations = Doc::Variation("12345678901234567890123.1", "C1", "1001", "P1", "G10");
         },
         "Number out of range in the catalogue: element ProductVariation, attribute @pos, text "
         "\"12345678901234567890123.1\""},
    };
    for (const Case& c : outOfRange) {
        Doc doc;
        c.change(doc);
        try {
            Load(doc.Xml());
            ADD_FAILURE() << "loaded: " << c.message;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    const Case badText[] = {
        {[](Doc& d) {
             // The reported place is the first byte of the broken character, counted from zero
             // within the attribute: S is byte 0, the space byte 1 and C3 byte 2. The rows after
             // this one count the same way.
             d.colors = "<Color id=\"1001\" r=\"1\" g=\"2\" b=\"3\" ncs=\"S \xC3\x28\" luminance=\"1\"/>";
         },
         "Invalid UTF-8 in the catalogue: element Color, attribute @ncs, at byte 2 of the text"},
        {[](Doc& d) { d.textures += "<Texture id=\"ab\xE2\x82\" no=\"x\"/>"; },  // cut short
         "Invalid UTF-8 in the catalogue: element Texture, attribute @id, at byte 2 of the text"},
        {[](Doc& d) { d.charts = "<ColorChart id=\"C1\" no=\"Kart\" texture=\"no \xFF\"/>"; },
         "Invalid UTF-8 in the catalogue: element ColorChart, attribute @texture, at byte 3 of the text"},
        {[](Doc& d) { d.localization += "<Localization id=\"X\" no=\"\xED\xA0\x80\"/>"; },  // a surrogate
         "Invalid UTF-8 in the catalogue: element Localization, attribute @no, at byte 0 of the text"},
    };
    // All rows of this group must arrive as the same exception type, whichever element and
    // attribute held the bytes.
    for (const Case& c : badText) {
        Doc doc;
        c.change(doc);
        try {
            Load(doc.Xml());
            ADD_FAILURE() << "loaded: " << c.message;
        } catch (const utf8::invalid_utf8& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_TRUE(host.SessionReport().empty());
}

// Gloss levels and positions are converted as a 32-bit unsigned long is: a sign is
// allowed and wraps, and only numbers beyond 32 bits are out of range.
TEST_F(CatalogueLoaderTest, GlossLevelsConvertAsThirtyTwoBitUnsignedNumbers) {
    Doc doc;
    // The number starts after the first hyphen, or after the first letter when there is none, and
    // that letter need not be G. Leading spaces are skipped and trailing letters ignored, so G 12x
    // gives 12; 0042 is decimal 42. G10 is in the list because the default variation refers to it.
    doc.glosses =
        R"(<Gloss id="G10--1" no="a"/><Gloss id="G5--4294967295" no="b"/><Gloss id="G4294967295" no="c"/>)"
        R"(<Gloss id="G+7" no="d"/><Gloss id="G 12x" no="e"/><Gloss id="H0-0042" no="f"/><Gloss id="G10" no="g"/>)";
    auto db = Load(doc.Xml());
    // The message after the assertion is evaluated only when it fails, so the empty report of a
    // good load is not indexed.
    ASSERT_TRUE(db->IsLoaded()) << Report()[0].first;
    std::vector<std::uint32_t> values;
    for (const auto& g : db->Glosses()) values.push_back(g->value);
    // In G10--1 the text after the first hyphen is -1, which wraps to 4294967295. In
    // G5--4294967295 the same wrap gives 4294967296 - 4294967295 = 1.
    EXPECT_EQ(values, (std::vector<std::uint32_t>{4294967295u, 1u, 4294967295u, 7u, 12u, 42u, 10u}));
}

TEST_F(CatalogueLoaderTest, PositionsAreCheckedWhereTheColorIsPlaced) {
    Doc doc;
    // P2 is withheld, and its variations below use positions that would be refused for a product
    // that is offered.
    doc.products = R"(<Product id="P1" icon="p1.png"/><Product id="P2" exclude="no"/>)";
    // A withheld product places nothing, so its position is never used.
    doc.variations = Doc::Variation("0", "C1", "1001", "P2", "G10") +
                     Doc::Variation("99999999.99999999", "C1", "1002", "P2", "G10") +
                     Doc::Variation("1000000.1", "C1", "1003", "P1", "G10");
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded()) << Report()[0].first;
    // One row a million cells wide is within the layout's bound.
    ASSERT_EQ(db->ColorCharts()[0]->Rows().size(), 1u);
    // Column 1000000 in row 1 gives 1 * 1000000 cells, exactly the bound. A second row at this
    // width would go past it.
    EXPECT_EQ(db->ColorCharts()[0]->Rows()[0].size(), 1000000u);
    EXPECT_EQ(db->ColorCharts()[0]->Rows()[0].back()->Id(), u"1003");
    // Only the variation of P1 is made; the two of the withheld product leave nothing behind.
    EXPECT_EQ(db->Variations().size(), 1u);
}

// Of equivalent variations (same colour, product, texture ids and bases, same gloss
// and chart) the first stays; any difference keeps both.
TEST_F(CatalogueLoaderTest, EquivalentVariationsAreFoundAcrossTheWholeCatalogue) {
    Doc doc;
    doc.charts = R"(<ColorChart id="C1" no="Kart" texture="no FIN"/>)";
    // Both glosses have the level 10, so a comparison by level instead of by gloss would wrongly
    // merge their variations.
    doc.glosses = R"(<Gloss id="G10" no="Matt"/><Gloss id="H10" no="Annen"/>)";
    struct Element {
        const char *color, *product, *gloss, *baser;
    };
    std::vector<Element> elements;
    // The bases are compared as exact text: AB is not A followed by B in another element, a
    // trailing space counts, and so does case.
    const char* const bases[] = {"A", "B", "AB", "", "A ", "a"};
    // Each round makes 6 * 2 * 2 * 2 = 48 elements. The second repeats the first, so equivalents
    // lie 48 elements apart and a comparison with the previous element alone would miss them.
    for (int round = 0; round < 2; ++round)
        for (const char* baser : bases)
            for (const char* color : {"1001", "1002"})
                for (const char* product : {"P1", "P2"})
                    for (const char* gloss : {"G10", "H10"})
                        elements.push_back({color, product, gloss, baser});
    doc.variations.clear();
    for (const Element& e : elements)
        doc.variations += Doc::Variation("1.1", "C1", e.color, e.product, e.gloss, e.baser);
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    // The second round repeats the first; both textures of the chart make one variation each.
    std::vector<std::string> expected;
    // Only the first half is expected: 48 elements with two textures each, 96 variations. FIN
    // comes before no because textures are taken in id order, not in the order the chart names
    // them.
    for (std::size_t i = 0; i < elements.size() / 2; ++i)
        for (const char* texture : {"FIN", "no"})
            expected.push_back(std::string(elements[i].color) + "/" + elements[i].product + "/" +
                               elements[i].gloss + "/" + elements[i].baser + "/" + texture);
    std::vector<std::string> listed;
    for (const auto& v : db->Variations())
        listed.push_back(ToUtf8(v->color->Id()) + "/" + ToUtf8(v->product->Id()) + "/" +
                         ToUtf8(v->gloss->Id()) + "/" + ToUtf8(v->baser) + "/" + ToUtf8(v->texture->Id()));
    EXPECT_EQ(listed, expected);

    // A variation added after the load is compared with every loaded one as well.
    auto again = std::make_shared<vinra::ProductVariation>(*db->Variations()[5]);
    // The copy is another object with equal fields, so it must be recognised by its content and
    // not added.
    db->AddVariation(again);
    EXPECT_EQ(db->Variations().size(), expected.size());
    again = std::make_shared<vinra::ProductVariation>(*db->Variations()[5]);
    // Only the bases change. They are not part of the composed id or name, so the comparison must
    // look at them separately.
    again->baser = u"new";
    db->AddVariation(again);
    ASSERT_EQ(db->Variations().size(), expected.size() + 1);
    // The list holds the very object handed in, at its end, and not a copy of it.
    EXPECT_EQ(db->Variations().back(), again);
}

// Elements mostly name the colours in the order the catalogue lists them, which the
// loader makes use of; any other order, a repeat, a step back, a colour listed twice
// and an id beyond ASCII resolve to the same colours, and the localized names of
// colours found out of order are theirs.
TEST_F(CatalogueLoaderTest, ElementsNameColoursInAnyOrder) {
    Doc doc;
    // The entries for 1004 and 1003 stand in the opposite order to the colours below, so a name
    // matched by place instead of by id would end up on the wrong colour.
    doc.localization = R"(<Localization id="1001" no="Hvit"/><Localization id="1ø02" no="Sort"/>)"
                       R"(<Localization id="1004" no="Blå"/><Localization id="1003" no="Grå"/>)"
                       R"(<Localization id="P1" no="Produkt"/><Localization id="P2" no="Annet"/>)";
    // 1003 is listed twice with different codes, which shows later which of the two records a
    // variation was given.
    doc.colors = R"(<Color id="1001" r="1" g="1" b="1" ncs="S 1" luminance="1"/>)"
                 R"(<Color id="1ø02" r="2" g="2" b="2" ncs="S 2" luminance="2"/>)"
                 R"(<Color id="1003" r="3" g="3" b="3" ncs="FIRST" luminance="3"/>)"
                 R"(<Color id="1004" r="4" g="4" b="4" ncs="S 4" luminance="4"/>)"
                 R"(<Color id="1003" r="3" g="3" b="3" ncs="SECOND" luminance="3"/>)";
    // Starts in list order, then repeats 1004, steps back to 1003, starts over at 1001, repeats
    // the id with the letter beyond ASCII and jumps ahead.
    const std::vector<std::string> named = {"1001", "1ø02", "1003", "1004", "1004", "1003",
                                            "1001", "1ø02", "1ø02", "1004", "1001", "1003"};
    doc.variations.clear();
    // The differing bases keep all twelve elements as variations of their own, so the resolved
    // colours can be compared one by one with the ids named.
    for (std::size_t i = 0; i < named.size(); ++i)
        doc.variations += Doc::Variation(std::to_string(i + 1) + ".1", "C1", named[i], "P1", "G10",
                                         "B" + std::to_string(i));
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    std::vector<std::string> colours, ncs;
    for (const auto& v : db->Variations()) {
        colours.push_back(ToUtf8(v->color->Id()));
        ncs.push_back(ToUtf8(v->color->ncs));
    }
    EXPECT_EQ(colours, named);
    // The colour listed again takes the first one's place.
    EXPECT_EQ(ncs[2], "SECOND");
    EXPECT_EQ(ncs[11], "SECOND");
    // Twelve columns were named, but each colour stays where it was first placed. The later
    // elements neither move a colour nor widen the row beyond four cells.
    EXPECT_EQ(Layout(*db->ColorCharts()[0]), (std::vector<std::string>{"1001 1ø02 1003 1004"}));
    std::vector<std::string> names;
    for (const auto& color : db->Colors()) names.push_back(ToUtf8(color->Name()));
    // The repeated 1003 is not listed a second time, which leaves four colours in file order, each
    // with its own name.
    EXPECT_EQ(names, (std::vector<std::string>{"Hvit", "Sort", "Grå", "Blå"}));

    // An id that only starts like the next colour's is no colour of the catalogue.
    doc.variations += Doc::Variation("1.2", "C1", "100", "P1", "G10");
    db = Load(doc.Xml());
    EXPECT_FALSE(db->IsLoaded());
}

TEST_F(CatalogueLoaderTest, WithheldColorsLeaveOnePlaceholder) {
    Doc doc;
    // The exclude attribute is a list: se no withholds the colour just as no alone does.
    doc.colors = R"(<Color id="1001" r="1" g="1" b="1" ncs="S 1" luminance="1"/>)"
                 R"(<Color id="1002" r="1" g="1" b="1" ncs="S 2" luminance="1" exclude="se no"/>)"
                 R"(<Color id="1003" r="1" g="1" b="1" ncs="S 3" luminance="1" exclude="no"/>)";
    // The first withheld colour claims cell 1 and the second would claim cell 2, while the offered
    // colour stands in cell 3.
    doc.variations = Doc::Variation("1.1", "C1", "1002", "P1", "G10") +
                     Doc::Variation("2.1", "C1", "1003", "P1", "G10") +
                     Doc::Variation("3.1", "C1", "1001", "P1", "G10");
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    EXPECT_EQ(Ids(db->Colors()), (std::vector<std::string>{"1001"}));
    // The second placeholder shares the first one's empty id, so its cell stays empty.
    EXPECT_EQ(Layout(*db->ColorCharts()[0]), (std::vector<std::string>{"_ . 1001"}));
    const auto& blank = *db->ColorCharts()[0]->Rows()[0][0];
    // The withheld colour itself states r as 1, which would load as 1 / 255. A value of 1.0 shows
    // that the placeholder has a colour of its own.
    EXPECT_DOUBLE_EQ(blank.red, 1.0);
    EXPECT_EQ(blank.icon, "color_icon_prototype.png");
    // The two withheld colours make no variations, though one of them left a placeholder in the
    // layout.
    EXPECT_EQ(db->Variations().size(), 1u);
}

// A colour that another one took the cell from is out of the layout: a later element
// of it places it again, where an element of a colour still in the layout changes nothing.
TEST_F(CatalogueLoaderTest, AColorDisplacedFromItsCellIsPlacedAgain) {
    Doc doc;
    // 1001 takes cell 1 and ignores its second element, 1002 then takes cell 1 from it, and the
    // fourth element puts 1001 in cell 3. The fifth changes nothing, as 1001 is placed again. The
    // bases keep the elements of 1001 from being equivalent.
    doc.variations = Doc::Variation("1.1", "C1", "1001", "P1", "G10") +
                     Doc::Variation("2.1", "C1", "1001", "P1", "G10", "B2") +
                     Doc::Variation("1.1", "C1", "1002", "P1", "G10") +
                     Doc::Variation("3.1", "C1", "1001", "P1", "G10", "B3") +
                     Doc::Variation("4.1", "C1", "1001", "P1", "G10", "B4");
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    EXPECT_EQ(Layout(*db->ColorCharts()[0]), (std::vector<std::string>{"1002 . 1001"}));
}

TEST_F(CatalogueLoaderTest, WithheldProductsGlossesAndCharts) {
    Doc doc;
    doc.products = R"(<Product id="P1" icon="p1.png"/><Product id="P2" exclude="no"/>)";
    doc.glosses = R"(<Gloss id="G10" no="Matt"/><Gloss id="G60" no="Halvblank" exclude="no"/>)";
    doc.charts =
        R"(<ColorChart id="C1" no="Kart" texture="no"/><ColorChart id="C2" no="Gammel" texture="no" exclude="no"/>)";
    // Only the third element has every part on offer. It places 1002 in column 2 although the
    // element before it, for a withheld product, named the same cell. Column 3 is never added.
    doc.variations = Doc::Variation("1.1", "C1", "1001", "P2", "G10") +  // withheld product: nothing
                     Doc::Variation("2.1", "C1", "1002", "P2", "G10") +
                     Doc::Variation("2.1", "C1", "1002", "P1", "G10") +  // the colour still placed by another
                     Doc::Variation("3.1", "C1", "1003", "P1", "G60") +  // withheld gloss: nothing
                     Doc::Variation("1.1", "C2", "1001", "P1", "G10");   // withheld chart: nothing
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    EXPECT_EQ(Ids(db->Products()), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(Ids(db->Glosses()), (std::vector<std::string>{"G10"}));
    EXPECT_EQ(Ids(db->ColorCharts()), (std::vector<std::string>{"C1"}));
    // A gloss the maker withholds is not sold, as a product it withholds is not: the
    // colour offered only in it is neither placed nor given the gloss.
    EXPECT_EQ(Layout(*db->ColorCharts()[0]), (std::vector<std::string>{". 1002"}));
    ASSERT_EQ(db->Variations().size(), 1u);
    EXPECT_EQ(db->Variations()[0]->gloss->Id(), u"G10");
    // Withholding a product, gloss or chart does not take colours out of the colour list: 1003
    // stays in it, though nothing offers it here.
    ASSERT_EQ(db->Colors().size(), 3u);
    EXPECT_TRUE(db->Colors()[2]->glosses.empty());
}

TEST_F(CatalogueLoaderTest, EachTextureOfTheChartMakesAVariationInIdOrder) {
    Doc doc;
    // C1 names its textures in neither file order nor id order, so the order of the variations
    // below must come from sorting.
    doc.charts =
        R"(<ColorChart id="C1" no="Kart" texture="no GROV FIN"/><ColorChart id="C2" no="Tom" texture=""/>)";
    doc.variations =
        Doc::Variation("1.1", "C1", "1001", "P1", "G10") + Doc::Variation("1.1", "C2", "1002", "P1", "G10");
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    std::vector<std::string> textures;
    // All three variations come from the one element for C1. The element for C2 adds none.
    for (const auto& v : db->Variations()) textures.push_back(ToUtf8(v->texture->Id()));
    // Upper-case code units sort before lower-case ones.
    EXPECT_EQ(textures, (std::vector<std::string>{"FIN", "GROV", "no"}));
    // Seven characters cover P1, the no-break space and TFIN.
    EXPECT_EQ(db->Variations()[0]->Name().substr(0, 7), u"P1\u00A0TFIN");
    // The element for C2 did not place its colour either: the layout has no rows at all.
    EXPECT_EQ(Layout(*db->ColorCharts()[1]), std::vector<std::string>{});
}

TEST_F(CatalogueLoaderTest, ColorsListEachGlossOnceInIdOrder) {
    Doc doc;
    // The file order is G80, G10, G20-40, different from the id order expected below.
    doc.glosses =
        R"(<Gloss id="G80" no="Blank"/><Gloss id="G10" no="Matt"/><Gloss id="G20-40" no="Halvmatt"/>)";
    // The colour meets G80 twice, under two products. Its set of glosses must hold it once, while
    // the two variations remain separate.
    doc.variations = Doc::Variation("1.1", "C1", "1001", "P1", "G80") +
                     Doc::Variation("1.1", "C1", "1001", "P1", "G10") +
                     Doc::Variation("1.1", "C1", "1001", "P2", "G80") +
                     Doc::Variation("1.1", "C1", "1001", "P2", "G20-40");
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    std::vector<std::string> glosses;
    for (const auto& g : db->Colors()[0]->glosses) glosses.push_back(ToUtf8(g->Id()));
    EXPECT_EQ(glosses, (std::vector<std::string>{"G10", "G20-40", "G80"}));
    // Each element differs from the others in product or gloss, so none of them is merged.
    EXPECT_EQ(db->Variations().size(), 4u);
}

TEST_F(CatalogueLoaderTest, DuplicateIdsKeepTheFirstInTheListAndResolveToTheLast) {
    Doc doc;
    // Two pairs of colours share an id: 1001 is given twice, and the last two have no id
    // attribute, which for a Color is not an error.
    doc.colors = R"(<Color id="1001" r="1" g="1" b="1" ncs="FIRST" luminance="1"/>)"
                 R"(<Color id="1001" r="1" g="1" b="1" ncs="SECOND" luminance="2"/>)"
                 R"(<Color r="1" g="1" b="1" ncs="NOID1" luminance="1"/>)"
                 R"(<Color r="1" g="1" b="1" ncs="NOID2" luminance="1"/>)";
    // The colours without an id take their name from this entry. Without it they would have no
    // localized string and the load would fail.
    doc.localization += R"(<Localization id="" no="Uten nummer"/>)";
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    ASSERT_EQ(db->Colors().size(), 2u);
    EXPECT_EQ(db->Colors()[0]->ncs, u"FIRST");
    EXPECT_EQ(db->Colors()[1]->ncs, u"NOID1");
    EXPECT_EQ(db->Colors()[1]->Name(), u"Uten nummer");
    ASSERT_EQ(db->Variations().size(), 1u);
    // The lookup by id gives the later record, so the variation's colour is not the one in the
    // list. Code that compares colours from the two sources by pointer will find them different.
    EXPECT_EQ(db->Variations()[0]->color->ncs, u"SECOND");
    EXPECT_NE(db->Variations()[0]->color, db->Colors()[0]);
}

TEST_F(CatalogueLoaderTest, EquivalentVariationElementsGiveOneVariation) {
    Doc doc;
    // The second element equals the first. The third differs in its bases alone, which is enough
    // to keep it.
    doc.variations = Doc::Variation("1.1", "C1", "1001", "P1", "G10") +
                     Doc::Variation("1.1", "C1", "1001", "P1", "G10") +
                     Doc::Variation("1.1", "C1", "1001", "P1", "G10", "B");
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    ASSERT_EQ(db->Variations().size(), 2u);
    EXPECT_EQ(db->Variations()[0]->baser, u"A");
    EXPECT_EQ(db->Variations()[1]->baser, u"B");
    // The two variations have the same name because the bases are not part of it. The name, and
    // with it the id, therefore does not identify a variation uniquely.
    EXPECT_EQ(db->Variations()[0]->Name(), db->Variations()[1]->Name());
}

TEST_F(CatalogueLoaderTest, AnnouncedColorsAreSkippedEntirely) {
    Doc doc;
    // The exact word Nyhet in place of a position marks a colour that is only announced. The
    // element is passed over before its colour is placed, given the gloss or made into a
    // variation.
    doc.variations =
        Doc::Variation("Nyhet", "C1", "1001", "P1", "G10") + Doc::Variation("1.1", "C1", "1002", "P1", "G10");
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    EXPECT_EQ(Layout(*db->ColorCharts()[0]), (std::vector<std::string>{"1002"}));
    EXPECT_EQ(db->Variations().size(), 1u);
    EXPECT_TRUE(db->Colors()[0]->glosses.empty());
}

TEST_F(CatalogueLoaderTest, AttributeValuesAsTheFileStatesThem) {
    Doc doc;
    // The type is compared without regard to case. A text that is neither interior nor exterior,
    // as well as a missing attribute, gives both.
    doc.charts =
        R"(<ColorChart id="A" no="a" type="INTERIOR" texture="no"/><ColorChart id="B" no="b" type="exterior" texture="no"/>)"
        R"(<ColorChart id="C" no="c" type="both" texture="no"/><ColorChart id="D" no="d" texture="no"/>)";
    // The colour parts are read as whole numbers: 510 gives 2.0, text without a number gives 0 and
    // 12.7 gives 12. The luminance is read as a decimal number, so 1e1 is 10. None of these stops
    // the load, unlike a bad gloss level or position.
    doc.colors = R"(<Color id="1001" r="510" g="abc" b="12.7" ncs="" luminance="1e1"/>)";
    doc.variations = Doc::Variation("2", "A", "1001", "P1", "G10");
    auto db = Load(doc.Xml());
    ASSERT_TRUE(db->IsLoaded());
    using vinra::Paint_Type;
    std::vector<Paint_Type> types;
    for (const auto& c : db->ColorCharts()) types.push_back(c->paintType);
    EXPECT_EQ(types, (std::vector<Paint_Type>{Paint_Type::Interior, Paint_Type::Exterior,
                                              Paint_Type::InteriorExterior, Paint_Type::InteriorExterior}));
    const auto& color = *db->Colors()[0];
    EXPECT_DOUBLE_EQ(color.red, 2.0);    // not clipped
    EXPECT_DOUBLE_EQ(color.green, 0.0);  // no number
    EXPECT_DOUBLE_EQ(color.blue, 12 / 255.0);
    EXPECT_DOUBLE_EQ(color.luminance, 10.0);
    // One number is both column and row.
    EXPECT_EQ(Layout(*db->ColorCharts()[0]), (std::vector<std::string>{". .", ". 1001"}));
}

TEST_F(CatalogueLoaderTest, OnlySectionsWithTheirExactNamesAreRead) {
    // No section is required: a Root without any gives a loaded catalogue with nothing in it.
    auto db = Load("<Root/>");
    EXPECT_TRUE(db->IsLoaded());
    EXPECT_TRUE(db->Variations().empty());

    // The section name differs from Colors in case only and is passed over without a report. Were
    // it read, the load would fail, since colour 1 has no localized name.
    db = Load(
        R"(<Root><colors><Color id="1" r="1" g="1" b="1" ncs="x" luminance="1"/></colors><Other/></Root>)");
    EXPECT_TRUE(db->IsLoaded());
    EXPECT_TRUE(db->Colors().empty());
    EXPECT_TRUE(host.SessionReport().empty());
}

TEST_F(CatalogueLoaderTest, ShippedCatalogueLoads) {
    // Points the host at the installed add-on, so the reader takes the catalogue found there
    // instead of one written by the test.
    host.SetOwnLocation(host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder()));
    auto db = vinra::ReadCatalogue("vinra_product_db.xml");
    EXPECT_TRUE(db->IsLoaded());
    EXPECT_TRUE(host.SessionReport().empty());
    // Only lower bounds are checked, so records added to the catalogue do not break the test,
    // while a section that was not read does.
    EXPECT_GE(db->Colors().size(), 150u);
    EXPECT_GE(db->Products().size(), 5u);
    EXPECT_GE(db->Glosses().size(), 4u);
}

}  // namespace
