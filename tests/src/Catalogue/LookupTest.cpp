// Lookups of a loaded catalogue: by id, the products of a selection, and variations.

#include <gtest/gtest.h>

#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/CatalogueFixture.hpp"
#include "tools/catalogue-gen/CatalogueGenerator.hpp"

namespace {

using namespace vinra;
using tessel::ToUtf8;

// Checks that catalogue lookups give the records, the failures and the order that a walk through
// the lists would give. One fixture loads the XML text below afresh for each test; a second builds
// its records by hand, for states that do not come out of the loader. Helpers reduce results to
// plain values: a thrown TesselException becomes its message, and found products become their ids.
// The last test replaces hand-picked answers with a plain search over a generated catalogue and
// compares the two for each selection.
std::string Message(const std::function<void()>& action) {
    try {
        // Only a TesselException becomes text here. An exception of another type, such as
        // std::out_of_range, passes through and fails the test.
        action();
    } catch (const tessel::TesselException& e) {
        return e.what();
    }
    return "no exception";
}

// The tests index these variation elements from 0. Elements 0 and 3 differ only in their base, 0
// and 2 only in their product, and 5 is the one in chart C2. Colour 1003 and product P3 are listed
// twice, so a lookup by id and a reference can end at different records.
const char* const catalogue = R"(<Root>
  <Localization>
    <Localization id="1001" no="Hvit"/><Localization id="1002" no="Sort"/><Localization id="1003" no="Grå"/>
    <Localization id="P1" no="Først"/><Localization id="P2" no="Annet"/><Localization id="P3" no="Tredje"/>
  </Localization>
  <Textures><Texture id="no" no="Ingen"/><Texture id="FIN" no="Fin" gsm="fin.gsm"/></Textures>
  <ColorCharts>
    <ColorChart id="C1" no="Kart" texture="no"/>
    <ColorChart id="C2" no="Struktur" texture="FIN no"/>
  </ColorCharts>
  <Colors>
    <Color id="1001" r="255" g="255" b="255" ncs="S 0500-N" luminance="92.5"/>
    <Color id="1002" r="0" g="0" b="0" ncs="S 9000-N" luminance="3" exclude="no"/>
    <Color id="1003" r="9" g="9" b="9" ncs="FIRST" luminance="21"/>
    <Color id="1003" r="9" g="9" b="9" ncs="SECOND" luminance="22"/>
  </Colors>
  <Glosses><Gloss id="G10" no="Matt"/><Gloss id="G20-40" no="Halvmatt"/></Glosses>
  <Products><Product id="P1"/><Product id="P2"/><Product id="P3"/><Product id="P3"/></Products>
  <Variations>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G10" std.nr="1001" produkter="P2"/>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G20-40" std.nr="1001" produkter="P1"/>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G10" std.nr="1001" produkter="P1"/>
    <ProductVariation pos="1.1" colorchart="C1" baser="B" glansgrader="G10" std.nr="1001" produkter="P2"/>
    <ProductVariation pos="2.1" colorchart="C1" baser="A" glansgrader="G10" std.nr="1003" produkter="P3"/>
    <ProductVariation pos="1.1" colorchart="C2" baser="A" glansgrader="G10" std.nr="1001" produkter="P1"/>
  </Variations>
</Root>)";

class LookupTest : public testing_support::HostFixture {
protected:
    LookupTest() : db(Load(catalogue)) {}

    // Keeps the order and the repeats of what ProductsFor returned, so a comparison of the ids
    // checks both.
    std::vector<std::string> Products(const std::u16string& texture, const std::u16string& chart,
                                      const std::u16string& color, const std::u16string& glossKey) {
        std::vector<std::string> ids;
        for (const auto& p : db->ProductsFor(texture, chart, color, glossKey)) ids.push_back(ToUtf8(p->Id()));
        return ids;
    }

    std::unique_ptr<ProductDB> db;
};

TEST_F(LookupTest, ByIdFindsTheListedRecord) {
    ASSERT_TRUE(db->IsLoaded());
    // Comparing pointers asks for the listed object itself; an equal copy would not pass.
    EXPECT_EQ(db->FindProduct(u"P2"), db->Products()[1]);
    EXPECT_EQ(db->FindColor(u"1001"), db->Colors()[0]);
    EXPECT_EQ(db->FindGloss(u"G20-40"), db->Glosses()[1]);
    EXPECT_EQ(db->FindTexture(u"FIN"), db->Textures()[1]);
    // Of two records with one id the list keeps the first, while references resolve to the later.
    EXPECT_EQ(db->FindColor(u"1003")->ncs, u"FIRST");
    EXPECT_EQ(db->Variations()[4]->color->ncs, u"SECOND");

    EXPECT_EQ(Message([&] { db->FindProduct(u"P9"); }), "Invalid product id: P9");
    // With 1002 left out, Colors() holds 1001 at 0 and the first 1003 at 1, which the tests below
    // rely on.
    EXPECT_EQ(Message([&] { db->FindColor(u"1002"); }), "Invalid color code: 1002");  // withheld
    // Ids compare by exact case: G10 and the texture "no" exist, g10 and NO do not.
    EXPECT_EQ(Message([&] { db->FindGloss(u"g10"); }), "Invalid shininess name: g10");
    EXPECT_EQ(Message([&] { db->FindTexture(u"NO"); }), "Invalid texture id: NO");
}

TEST_F(LookupTest, ProductsForASelectionInVariationOrder) {
    // Two variations that differ only in their bases give their product twice.
    EXPECT_EQ(Products(u"no", u"C1", u"1001", u"10"), (std::vector<std::string>{"P2", "P1", "P2"}));
    // The key is compared whole: "20-40" finds element 1, while "40" below finds nothing although
    // that key ends in it.
    EXPECT_EQ(Products(u"no", u"C1", u"1001", u"20-40"), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(Products(u"FIN", u"C2", u"1001", u"10"), (std::vector<std::string>{"P1"}));
    // C1 offers the texture "no" alone. A selection without a match, even with the unknown chart
    // C9 below, gives an empty list, where the Find methods throw.
    EXPECT_EQ(Products(u"FIN", u"C1", u"1001", u"10"), (std::vector<std::string>{}));
    EXPECT_EQ(Products(u"no", u"C1", u"1001", u"40"), (std::vector<std::string>{}));
    EXPECT_EQ(Products(u"no", u"C9", u"1001", u"10"), (std::vector<std::string>{}));
    // The variation refers to the later P3; the product found is the listed one.
    ASSERT_EQ(db->ProductsFor(u"no", u"C1", u"1003", u"10").size(), 1u);
    // The list holds P1, P2 and the first P3, so index 2 is that P3, while the variation's own
    // pointer leads to the second.
    EXPECT_EQ(db->ProductsFor(u"no", u"C1", u"1003", u"10")[0], db->Products()[2]);
    EXPECT_NE(db->ProductsFor(u"no", u"C1", u"1003", u"10")[0], db->Variations()[4]->product);
}

TEST_F(LookupTest, GlossKeysCompareWhatFollowsTheFirstCharacter) {
    Gloss other;
    // H10 is not in the catalogue, but its key is "10" like that of G10, so it selects the same
    // products.
    other.SetId(u"H10");
    EXPECT_EQ(GlossKey(other), u"10");
    EXPECT_EQ(Products(u"no", u"C1", u"1001", std::u16string(GlossKey(other))),
              (std::vector<std::string>{"P2", "P1", "P2"}));
    // A gloss without an id has no first character to skip, so the key throws instead of coming
    // out empty.
    EXPECT_THROW(GlossKey(Gloss()), std::out_of_range);
}

TEST_F(LookupTest, FindVariationComposesTheNameAgain) {
    // FIN, 1001, P1 and G10 in list positions, which together name element 5.
    auto v = db->FindVariation(*db->Textures()[1], *db->Colors()[0], *db->Products()[0], *db->Glosses()[0]);
    EXPECT_EQ(v, db->Variations()[5]);
    // Two variations of one name (different bases): the first.
    EXPECT_EQ(db->FindVariation(*db->Textures()[0], *db->Colors()[0], *db->Products()[1], *db->Glosses()[0]),
              db->Variations()[0]);
    // The chart of this colour does not offer the texture.
    EXPECT_EQ(Message([&] {
                  // The name in the message is composed from the records passed in, hence FIRST
                  // and 21, although the variation of 1003 refers to the record with SECOND and
                  // 22.
                  db->FindVariation(*db->Textures()[1], *db->Colors()[1], *db->Products()[0],
                                    *db->Glosses()[0]);
              }),
              "Error! The following product variation is invalid: P1\u00A0TFIN\u00A01003\u00A0Grå\u00A0FIRST"
              "\u00A0Lum21\u00A0Først\u00A0G10");
}

// A catalogue built by hand: the loader never lists a variation whose gloss has no
// id, but a search of the list fails on one once it passes its chart and colour.
class HandBuiltLookupTest : public testing_support::HostFixture {
protected:
    // Makes new chart, texture and gloss records on each call, so two variations of chart "C" hold
    // different objects and can match a selection only by id.
    std::shared_ptr<ProductVariation> Variation(const std::u16string& chart, const std::u16string& texture,
                                                const std::shared_ptr<Product>& product,
                                                const std::u16string& gloss) {
        auto v = std::make_shared<ProductVariation>();
        v->colorChart = std::make_shared<ColorChart>();
        v->colorChart->SetId(chart);
        v->texture = std::make_shared<Texture>();
        v->texture->SetId(texture);
        v->color = color;
        v->product = product;
        v->gloss = std::make_shared<Gloss>();
        v->gloss->SetId(gloss);
        // The count goes up before use: the first variation gets "b", the second "bb".
        v->baser = std::u16string(++count, u'b');  // never equivalent to another
        return v;
    }

    std::shared_ptr<Color> color = [] {
        auto c = std::make_shared<Color>();
        c->SetId(u"1");
        return c;
    }();
    std::shared_ptr<Product> listed = [] {
        auto p = std::make_shared<Product>();
        p->SetId(u"P");
        return p;
    }();
    std::shared_ptr<Product> unlisted = [] {
        auto p = std::make_shared<Product>();
        p->SetId(u"X");
        return p;
    }();
    int count = 0;
};

TEST_F(HandBuiltLookupTest, FailuresComeInTheOrderOfTheList) {
    ProductDB db;
    db.AddProduct(listed);
    db.AddVariation(Variation(u"C", u"T", listed, u"G1"));
    db.AddVariation(Variation(u"C", u"other", listed, u""));  // another texture, no gloss id
    db.AddVariation(Variation(u"D", u"T", unlisted, u"G1"));
    // The first variation matches, but the search goes on. The second has the same chart and
    // colour, and its gloss key is taken before its texture could rule it out.
    EXPECT_THROW(db.ProductsFor(u"T", u"C", u"1", u"1"), std::out_of_range);
    EXPECT_THROW(db.ProductsFor(u"none", u"C", u"1", u"1"), std::out_of_range);
    // Chart D rules out the first two variations before their glosses matter, so the third is
    // reached, whose product was not added to the list.
    EXPECT_EQ(Message([&] { db.ProductsFor(u"T", u"D", u"1", u"1"); }), "Invalid product id: X");

    ProductDB productFirst;
    productFirst.AddVariation(Variation(u"C", u"T", unlisted, u"G1"));
    // Now the unlisted product stands before the gloss without an id, so its failure is the one
    // that comes out.
    productFirst.AddVariation(Variation(u"C", u"T", listed, u""));
    EXPECT_EQ(Message([&] { productFirst.ProductsFor(u"T", u"C", u"1", u"1"); }), "Invalid product id: X");
}

// The indexes answer as a search of the lists in list order does, on a generated catalogue.
TEST_F(LookupTest, IndexesAnswerAsASearchOfTheListsDoes) {
    const tools::CatalogueSize size{40, 3, 3,
                                    4,  2, 300};  // colours, charts, products, glosses, textures, elements
    auto generated = Load(tools::GenerateCatalogue(size));
    ASSERT_TRUE(generated->IsLoaded());
    ASSERT_EQ(generated->Variations().size(), tools::ExpectedVariations(size));

    // Counts selections that have products; without the check on it, the comparison could pass on
    // empty lists alone.
    std::size_t nonEmpty = 0;
    for (const auto& chart : generated->ColorCharts())
        for (const auto& color : generated->Colors())
            for (const auto& texture : generated->Textures())
                for (const auto& gloss : generated->Glosses()) {
                    const std::u16string key(GlossKey(*gloss));
                    std::vector<std::shared_ptr<Product>> expected;
                    // Walks the list in order and keeps repeats, so the equality below covers
                    // order and repetition too.
                    for (const auto& v : generated->Variations())
                        if (v->colorChart->Id() == chart->Id() && v->color->Id() == color->Id() &&
                            GlossKey(*v->gloss) == key && v->texture->Id() == texture->Id())
                            expected.push_back(v->product);
                    EXPECT_EQ(generated->ProductsFor(texture->Id(), chart->Id(), color->Id(), key), expected);
                    nonEmpty += !expected.empty();
                }
    EXPECT_GT(nonEmpty, 100u);

    // FindVariation gives the first variation of a name, so this also requires that no two
    // generated variations share one.
    for (const auto& v : generated->Variations())
        EXPECT_EQ(generated->FindVariation(*v->texture, *v->color, *v->product, *v->gloss), v);
}

}  // namespace
