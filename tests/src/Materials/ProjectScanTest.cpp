// The colour manager's and the painter's scans of the project's surface materials.

#include "host/api/ACAPinc.hpp"
#include "src/Materials/MaterialDeletion.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Materials/ProjectScan.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using namespace vinra;
using tessel::ac::SolidFillAttribute;
using tessel::ac::SurfaceMaterialAttribute;
using testing_support::PaintName;

// The eight fields after the maker's word are joined by no-break spaces, so ordinary spaces may
// occur inside a field, as in "S 0500-N". The texture field is the letter T followed by the id,
// here "no".
const std::u16string hvit = testing_support::PaintName(
    {u"P1", u"Tno", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});
// The fifth field is empty but still takes its place, giving two separators in a row. Dropping it
// would move Lum100 and the fields after it one place forward.
const std::u16string sort =
    testing_support::PaintName({u"P1", u"Tno", u"1002", u"Sort", u"", u"Lum100", u"Innevegg", u"G25"});

class ProjectScanTest : public testing_support::ProjectFixture {
protected:
    std::vector<std::string> Scan() {
        auto catalogue = ReadCatalogue("vinra_product_db.xml");
        EXPECT_TRUE(catalogue->IsLoaded());
        palette.clear();
        ScanProjectMaterials(*catalogue, baseFill, palette);
        std::vector<std::string> names;
        for (const auto& v : palette) names.push_back(tessel::ToUtf8(v->Name()));
        return names;
    }
    std::vector<std::shared_ptr<SurfaceMaterialAttribute>> Collect() {
        std::vector<std::shared_ptr<SurfaceMaterialAttribute>> list;
        CollectPaintMaterials(list);
        return list;
    }

    std::shared_ptr<SolidFillAttribute> baseFill;
    std::vector<std::shared_ptr<ProductVariation>> palette;
};

TEST_F(ProjectScanTest, AProjectWithoutPaintMaterials) {
    AddMaterial(u"Betong");
    EXPECT_TRUE(Scan().empty());
    // The base fill is read even if no paint material is found, so callers can use it in an empty
    // project.
    ASSERT_NE(baseFill, nullptr);
    EXPECT_EQ(baseFill->index, baseFillIndex);
    EXPECT_EQ(baseFill->name, u"Solid Fill");
    EXPECT_TRUE(Collect().empty());
}

TEST_F(ProjectScanTest, PaintMaterialsInAttributeOrderEachOnce) {
    AddMaterial(sort);
    AddMaterial(u"Vinra");  // the word alone is no paint material
    AddMaterial(u"Tre");
    AddMaterial(hvit, 0, /*deleted=*/true);  // a deleted slot in the middle
    AddMaterial(hvit);
    AddMaterial(sort);             // a second material of one variation
    AddMaterial(u"Vinra P1 Tno");  // an ordinary space: not the separator
    // Six UTF-16 units are cut off: the five letters of "Vinra" and one separator. This must
    // happen before the conversion, because the separator takes two bytes in UTF-8.
    const std::string s = tessel::ToUtf8(sort.substr(6)), h = tessel::ToUtf8(hvit.substr(6));
    EXPECT_EQ(Scan(), (std::vector<std::string>{s, h}));
    EXPECT_EQ(palette[0]->gloss->Id(), u"G25");
    EXPECT_EQ(palette[1]->texture->Id(), u"no");
    // The painter keeps duplicates: two of sort and one of hvit make 3, whereas the palette above
    // holds 2 variations.
    EXPECT_EQ(Collect().size(), 3u);
}

// A material whose colour, gloss, product or texture the catalogue no longer has (or
// withholds), or whose records no longer make a variation, is listed as discontinued
// under its own name and reported once with the reason; the scan goes on past it.
TEST_F(ProjectScanTest, NamesTheCatalogueNoLongerResolvesAreListedAsDiscontinued) {
    struct Case {
        std::u16string name;
        const char* failure;
    };
    const Case cases[] = {
        {PaintName({u"P1", u"Tno", u"1999", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"}),
         "Invalid color code: 1999"},
        {PaintName({u"P1", u"TMET", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"}),
         "Invalid texture id: MET"},
        {PaintName({u"P7", u"Tno", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"}),
         "Invalid product id: P7"},
        // A gloss the catalogue still names but withholds from this market.
        {PaintName({u"P1", u"Tno", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G60"}),
         "Invalid shininess name: G60"},
        // A no-break space inside the colour name shifts the gloss out of its field.
        {PaintName({u"P2", u"Tno", u"1003", u"Grå", u"dis", u"S 5000-N", u"Lum12.3457", u"Tak", u"G5"}),
         "Invalid shininess name: Tak"},
        // A texture the colour's chart does not offer.
        {PaintName({u"P1", u"TFIN", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"}),
         "Error! The following product variation is invalid: P1\u00A0TFIN\u00A01001\u00A0Hvit\u00A0S 0500-N"
         "\u00A0Lum92.5\u00A0Innevegg\u00A0G5"},
    };
    std::string catalogue = testing_support::smallCatalogue;
    const std::string glosses = "<Gloss id=\"G25\" no=\"Halvmatt\"/>";
    catalogue.insert(catalogue.find(glosses) + glosses.size(), "<Gloss id=\"G60\" no=\"Halvblank\" exclude=\"no\"/>");
    WriteFile("vinra_product_db.xml", catalogue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        host.Setup().materials.clear();
        AddMaterial(hvit);
        const API_AttributeIndex stale = AddMaterial(c.name);
        host.Setup().materials[static_cast<std::size_t>(stale - 1)].record.material.surfaceRGB = {0.2, 0.4, 0.6};
        AddMaterial(sort);
        host.ClearSessionReport();
        const std::vector<std::string> names = Scan();
        ASSERT_EQ(Report().size(), 1u);
        const auto [errors, alert] = Report().front();
        EXPECT_FALSE(alert);
        const std::string name = tessel::ToUtf8(c.name.substr(6));
        EXPECT_EQ(names, (std::vector<std::string>{tessel::ToUtf8(hvit.substr(6)), name,
                                                   tessel::ToUtf8(sort.substr(6))}));
        EXPECT_FALSE(palette[0]->discontinued);
        ASSERT_TRUE(palette[1]->discontinued);
        EXPECT_EQ(MaterialName(*palette[1]), c.name);  // taking it off deletes this very material
        EXPECT_EQ(palette[1]->color->red, 0.2);
        EXPECT_EQ(palette[1]->color->blue, 0.6);
        EXPECT_EQ(palette[1]->product->Id(), SplitName(c.name, nameSeparator)[1]);
        EXPECT_EQ(errors.rfind("A material the catalogue no longer sells is listed as \"utg\u00e5tt\": " +
                                   std::string(c.failure) + " [" + tessel::ToUtf8(c.name) + "]",
                               0),
                  0u)
            << errors;
        // The painter lists every paint material whatever its fields say.
        EXPECT_EQ(Collect().size(), 3u);
    }
}

// The report offers the nearest sold colour only within CIEDE2000 5 of the material's own.
TEST_F(ProjectScanTest, TheReportOffersANearSoldColour) {
    const std::u16string gone =
        PaintName({u"P1", u"Tno", u"1999", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});
    struct Case {
        API_RGBColor surface;
        const char* offered;
    };
    const Case cases[] = {{{1.0, 1.0, 0.99}, "; nearest sold colour: 1001 Hvit in \"Kart\" (CIEDE2000 1.34)"},
                          {{0.9, 0.1, 0.1}, nullptr}};
    for (const Case& c : cases) {
        host.Setup().materials.clear();
        AddMaterial(gone);
        host.Setup().materials[0].record.material.surfaceRGB = c.surface;
        host.ClearSessionReport();
        Scan();
        ASSERT_EQ(Report().size(), 1u);
        const std::string errors = Report().front().first;
        if (c.offered != nullptr)
            EXPECT_NE(errors.find(c.offered), std::string::npos) << errors;
        else
            EXPECT_EQ(errors.find("nearest sold colour"), std::string::npos) << errors;
    }
}

// Every paint material the catalogue no longer writes as it stands: listed under its own
// name with the replacement offered, which the report names; a name with a field of
// its own is no catalogue name and stays off the list, as ever.
TEST_F(ProjectScanTest, EachStaleNameIsListedWithTheOfferTheReportNames) {
    enum Kind { discontinued, renamed, foreign };
    struct Case {
        const char* what;
        std::u16string name;
        API_RGBColor surface;
        Kind kind;
        int offered;  // the catalogue variation offered, -1 none
    };
    const std::u16string goneColour =
        PaintName({u"P1", u"Tno", u"1999", u"Kritt", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});
    // 1002 is sold in P1 alone, and in G25 alone.
    const std::u16string goneProduct =
        PaintName({u"P7", u"Tno", u"1002", u"Sort", u"", u"Lum100", u"Gammel", u"G5"});
    const std::u16string renamedColour =
        PaintName({u"P1", u"Tno", u"1001", u"Kritt", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});
    const std::u16string renamedProduct =
        PaintName({u"P1", u"Tno", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg matt", u"G5"});
    const Case cases[] = {
        {"a colour gone, a sold one near", goneColour, {1.0, 1.0, 0.99}, discontinued, 0},
        {"a colour gone, none near", goneColour, {0.9, 0.1, 0.1}, discontinued, -1},
        {"a product gone, the colour sold", goneProduct, {0.2, 0.4, 0.6}, discontinued, 1},
        {"a colour renamed", renamedColour, {0.9, 0.1, 0.1}, renamed, 0},
        {"a product renamed", renamedProduct, {1, 1, 1}, renamed, 0},
        {"a field of its own", hvit + u"\u00A0egen", {1, 1, 1}, foreign, -1},
        // Its colour gone too: the field after the gloss still makes it no catalogue name.
        {"a field of its own after a colour gone", goneColour + u"\u00A0egen", {1, 1, 1}, foreign, -1},
    };
    const std::string reports[] = {
        "A material the catalogue no longer sells is listed as \"utg\u00e5tt\": ",
        "A material whose colour or product the catalogue now names otherwise is listed as "
        "\"omd\u00f8pt\", its name kept ["};
    auto catalogue = ReadCatalogue("vinra_product_db.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.Setup().materials.clear();
        AddMaterial(c.name);
        host.Setup().materials[0].record.material.surfaceRGB = c.surface;
        host.ClearSessionReport();
        std::string errors;
        {
            testing_support::CapturedErrors captured;
            Scan();
            errors = captured.Text();
        }
        if (c.kind == foreign) {
            EXPECT_TRUE(palette.empty());
            EXPECT_TRUE(Report().empty());
            EXPECT_EQ(errors, "Found and invalid VINRA material name! [" + tessel::ToUtf8(c.name) + "]\n");
            continue;
        }
        ASSERT_EQ(palette.size(), 1u);
        const ProductVariation& entry = *palette[0];
        EXPECT_TRUE(entry.discontinued);  // never written again
        EXPECT_EQ(entry.renamed, c.kind == renamed);
        EXPECT_EQ(MaterialName(entry), c.name);
        // Shown as the material is: its own colour and product names, its surface colour.
        const std::vector<std::u16string> fields = SplitName(c.name, nameSeparator);
        EXPECT_EQ(entry.color->Name(), fields[4]);
        if (c.kind == renamed) EXPECT_EQ(entry.product->Name(), fields[7]);
        EXPECT_EQ(entry.color->red, c.surface.f_red);
        ASSERT_EQ(Report().size(), 1u);
        const std::string line = Report().front().first;
        EXPECT_EQ(line.rfind(reports[c.kind], 0), 0u) << line;
        EXPECT_NE(line.find("[" + tessel::ToUtf8(c.name) + "]"), std::string::npos) << line;
        if (c.offered < 0) {
            EXPECT_EQ(entry.offered, nullptr);
            EXPECT_EQ(line.find("offered"), std::string::npos) << line;
            continue;
        }
        // The offer is the catalogue's own record, and the one the report names.
        const auto& offer = catalogue->Variations()[static_cast<std::size_t>(c.offered)];
        ASSERT_NE(entry.offered, nullptr);
        EXPECT_EQ(MaterialName(*entry.offered), MaterialName(*offer));
        const std::string named = "; offered in its place: " + tessel::ToUtf8(offer->color->Id()) + " " +
                                  tessel::ToUtf8(offer->color->Name()) + " in \"" +
                                  tessel::ToUtf8(offer->product->Name()) + "\", gloss " +
                                  tessel::ToUtf8(offer->gloss->Id());
        EXPECT_NE(line.find(named), std::string::npos) << line;
    }
}

// Two materials of one name that the catalogue no longer resolves are one entry, reported once.
TEST_F(ProjectScanTest, ADiscontinuedNameTwiceIsListedAndReportedOnce) {
    const std::u16string gone =
        PaintName({u"P1", u"Tno", u"1999", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});
    AddMaterial(gone);
    AddMaterial(gone);
    EXPECT_EQ(Scan(), std::vector<std::string>{tessel::ToUtf8(gone.substr(6))});
    EXPECT_EQ(Report().size(), 1u);
}

TEST_F(ProjectScanTest, NamesCutShortAreReportedAndSkipped) {
    // Four fields instead of eight. Unlike an unknown code, this does not throw: the scan reports
    // the name and goes on, so hvit after it is still found.
    AddMaterial(u"Vinra\u00A0P1\u00A0Tno\u00A01001\u00A0Hvit");
    AddMaterial(hvit);
    std::vector<std::string> names;
    std::string errors;
    {
        testing_support::CapturedErrors captured;
        names = Scan();
        errors = captured.Text();
    }
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(errors,
              "Found and invalid VINRA material name! [Vinra\u00A0P1\u00A0Tno\u00A01001\u00A0Hvit]\n");
}

TEST_F(ProjectScanTest, AMalformedNameIsReportedReadably) {
    // Host names are arbitrary UTF-16; the report replaces what UTF-8 cannot hold.
    AddMaterial(std::u16string(u"Vinra\u00A0P1\u00A0") + char16_t(0xD800));
    testing_support::CapturedErrors captured;
    EXPECT_TRUE(Scan().empty());
    // The bytes EF BF BD are U+FFFD, the replacement character, in UTF-8. It stands in for the
    // lone surrogate 0xD800, which has no valid UTF-8 form.
    EXPECT_EQ(captured.Text(), "Found and invalid VINRA material name! [Vinra\u00A0P1\u00A0\xEF\xBF\xBD]\n");
}

TEST_F(ProjectScanTest, ThePainterReadsEachMaterialWithItsFill) {
    AddMaterial(hvit, 0);
    AddMaterial(sort, 3);
    const auto list = Collect();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name, hvit);
    // Attribute indices start at 1, so the first material has index 1 although it is at position 0
    // of the list.
    EXPECT_EQ(list[0]->index, 1);
    EXPECT_EQ(list[0]->shine, 500);
    ASSERT_NE(list[0]->fill, nullptr);
    EXPECT_EQ(list[0]->fill->index, baseFillIndex);  // no fill named: the base fill
    EXPECT_EQ(list[1]->fill->index, 3);
    EXPECT_NE(list[0]->guid, tessel::ac::Guid{});
}

// Deleted slots up to (not including) an index, as a project of many materials has them.
void FillUpTo(std::vector<host::sim::AttributeSlot>& slots, API_AttrTypeID type, API_AttributeIndex index) {
    // An index is the position plus one, so filling stops one slot short: for 40000 the list ends
    // with 39999 slots, and the next one pushed gets index 40000. A list that is already long
    // enough is left alone.
    while (slots.size() + 1 < static_cast<std::size_t>(index)) {
        host::sim::AttributeSlot slot;
        ZeroRecord(slot.record);
        slot.record.header.typeID = type;
        slot.record.header.index = static_cast<API_AttributeIndex>(slots.size() + 1);
        slot.deleted = true;
        slots.push_back(slot);
    }
}

TEST_F(ProjectScanTest, IndicesBeyondSixteenBitsAreReadScannedAndDeleted) {
    const std::u16string fin =
        PaintName({u"P2", u"TFIN", u"1004", u"Blå", u"S 3050-B", u"Lum20", u"Tak", u"G25"});
    auto& fills = host.Setup().fills;
    FillUpTo(fills, API_FilltypeID, 40000);
    // Copies the solid fill's slot by value, since push_back may move the list's storage and would
    // leave a reference dangling. The index and the name are then changed to tell it apart from
    // the original.
    host::sim::AttributeSlot fill = fills[host::sim::solidFillIndex - 1];
    fill.record.header.index = 40000;
    fill.name = GS::UniString(u"Heltrukken 40000");
    fills.push_back(fill);
    // The three indices probe different limits: 32768 is the first beyond a signed 16-bit number,
    // 65535 the last of an unsigned one, and 65537 would be cut to 1. The slots must be filled in
    // rising order, as FillUpTo can only extend the list.
    FillUpTo(host.Setup().materials, API_MaterialID, 32768);
    ASSERT_EQ(AddMaterial(hvit, 40000), 32768);
    FillUpTo(host.Setup().materials, API_MaterialID, 65535);
    ASSERT_EQ(AddMaterial(sort), 65535);
    FillUpTo(host.Setup().materials, API_MaterialID, 65537);
    ASSERT_EQ(AddMaterial(fin), 65537);

    EXPECT_EQ(Scan(),
              (std::vector<std::string>{tessel::ToUtf8(hvit.substr(6)), tessel::ToUtf8(sort.substr(6)),
                                        tessel::ToUtf8(fin.substr(6))}));
    const auto list = Collect();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->index, 32768);
    EXPECT_EQ(list[1]->index, 65535);
    EXPECT_EQ(list[2]->index, 65537);
    EXPECT_EQ(list[0]->fill->index, 40000);
    EXPECT_EQ(list[0]->fill->name, u"Heltrukken 40000");

    // All three deletions run in one undoable command, so the history below holds a single step.
    // The names are passed in a different order from the attributes, which must not matter.
    ACAPI_CallUndoableCommand(GS::UniString("delete"), [&] {
        DeleteRemovedMaterials({sort, hvit, fin});
        return NoError;
    });
    EXPECT_EQ(host.Attribute(API_MaterialID, 32768), nullptr);
    EXPECT_EQ(host.Attribute(API_MaterialID, 65535), nullptr);
    EXPECT_EQ(host.Attribute(API_MaterialID, 65537), nullptr);
    EXPECT_EQ(host.UndoHistory(), std::vector<std::string>{"delete"});
}

TEST_F(ProjectScanTest, MaterialNamesJoinTheMakersWordAndTheVariation) {
    auto catalogue = ReadCatalogue("vinra_product_db.xml");
    EXPECT_EQ(MaterialName(*catalogue->Variations()[0]), hvit);
    EXPECT_EQ(MaterialName(*catalogue->Variations()[1]), sort);  // empty NCS code: two separators in a row
    // The separators on both sides make the search match the whole field, so a value with further
    // decimals would not pass.
    EXPECT_NE(catalogue->Variations()[2]->Name().find(u"\u00A0Lum12.3457\u00A0"), std::u16string::npos);
    // The word needs the separator after it to count as a paint material; nothing has to follow
    // the separator, as the next check shows.
    EXPECT_FALSE(IsPaintMaterialName(u"Vinra", nameSeparator));
    EXPECT_TRUE(IsPaintMaterialName(u"Vinra\u00A0", nameSeparator));
    // The empty part between two separators is kept, which a name with an empty NCS code relies on
    // to keep its later fields in place.
    EXPECT_EQ(SplitName(u"a\u00A0\u00A0b", nameSeparator), (std::vector<std::u16string>{u"a", u"", u"b"}));
}

}  // namespace
