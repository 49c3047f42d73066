// Which sold variation is offered in place of a material the catalogue no longer sells.

#include "src/Materials/DiscontinuedMaterial.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tessel/TextConversion.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using namespace vinra;

class DiscontinuedMaterialTest : public testing_support::ProjectFixture {};

// Colour 1001 is sold in chart C1 as P1 G5, P2 G5 and P1 G25; the offer keeps the
// material's product first, then its gloss (or the nearest by number), then comes
// first in catalogue order.
TEST_F(DiscontinuedMaterialTest, TheOfferKeepsTheProductThenTheGloss) {
    std::string xml = testing_support::smallCatalogue;
    const std::string last = "</Variations>";
    xml.insert(
        xml.find(last),
        "<ProductVariation pos=\"1.1\" colorchart=\"C1\" baser=\"A\" glansgrader=\"G5\" std.nr=\"1001\" "
        "produkter=\"P2\"/><ProductVariation pos=\"1.1\" colorchart=\"C1\" baser=\"A\" glansgrader=\"G25\" "
        "std.nr=\"1001\" produkter=\"P1\"/>");
    const auto catalogue = Load(xml);
    ASSERT_TRUE(catalogue->IsLoaded());
    const NearestColors sold(*catalogue);
    struct Case {
        const char16_t *product, *gloss;  // of the gone material
        const char *offeredProduct, *offeredGloss;
    };
    const Case cases[] = {
        {u"P1", u"G5", "P1", "G5"},    // its own product and gloss
        {u"P2", u"G25", "P2", "G5"},   // its product before its gloss
        {u"P7", u"G25", "P1", "G25"},  // a product gone: its gloss
        {u"P7", u"G60", "P1", "G25"},  // neither: the gloss nearest by number (25 of 5 and 25)
        {u"P7", u"G5", "P1", "G5"},    // of P1 G5 and P2 G5 the first in catalogue order
    };
    const API_RGBColor white{1, 1, 1};
    for (const Case& c : cases) {
        const std::vector<std::u16string> fields{u"Vinra",    c.product,  u"Tno",      u"1999", u"Kritt",
                                                 u"S 0500-N", u"Lum92.5", u"Innevegg", c.gloss};
        SCOPED_TRACE(tessel::ToUtf8(std::u16string(c.product) + u" " + c.gloss));
        const auto entry = DiscontinuedVariation(*catalogue, fields, u"kritt", white);
        const ReplacementOffer offer = NearestSoldOffer(*catalogue, sold, *entry, white);
        ASSERT_NE(offer.nearest, nullptr);
        EXPECT_EQ(offer.nearest->color->Id(), u"1001");
        EXPECT_LT(offer.deltaE, 0.01);
        ASSERT_NE(offer.variation, nullptr);
        EXPECT_EQ(offer.variation->color->Id(), u"1001");
        EXPECT_EQ(tessel::ToUtf8(offer.variation->product->Id()), c.offeredProduct);
        EXPECT_EQ(tessel::ToUtf8(offer.variation->gloss->Id()), c.offeredGloss);
    }
}

// Past CIEDE2000 5 nothing is offered; at it, the colour is.
TEST_F(DiscontinuedMaterialTest, NothingIsOfferedBeyondFive) {
    const auto catalogue = Load(testing_support::smallCatalogue);
    const NearestColors sold(*catalogue);
    const std::vector<std::u16string> fields{u"Vinra",    u"P1",      u"Tno",      u"1999", u"Kritt",
                                             u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"};
    const auto entry = DiscontinuedVariation(*catalogue, fields, u"kritt", {0.9, 0.1, 0.1});
    const ReplacementOffer far = NearestSoldOffer(*catalogue, sold, *entry, {0.9, 0.1, 0.1});
    EXPECT_EQ(far.nearest, nullptr);
    EXPECT_EQ(far.variation, nullptr);
    EXPECT_EQ(DiscontinuedReport(u"Vinra kritt", "gone", far),
              "A material the catalogue no longer sells is listed as \"utg\u00e5tt\": gone [Vinra kritt]");
    // A grey a little off white: within 5 of 1001 Hvit, and named so in the report.
    const ReplacementOffer near = NearestSoldOffer(*catalogue, sold, *entry, {0.97, 0.97, 0.97});
    ASSERT_NE(near.nearest, nullptr);
    EXPECT_GT(near.deltaE, 1.0);
    EXPECT_LE(near.deltaE, 5.0);
    EXPECT_NE(DiscontinuedReport(u"Vinra kritt", "gone", near)
                  .find("; offered in its place: 1001 Hvit in \"Innevegg\", gloss G5"),
              std::string::npos);
}

}  // namespace
