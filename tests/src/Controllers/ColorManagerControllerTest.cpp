// The colour manager controller's selection chain and palette list, seen through a
// view that records what it is asked to show.

#include "src/Controllers/ColorManagerController.hpp"

#include <gtest/gtest.h>

#include "src/Materials/MaterialName.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using namespace vinra;
using tessel::ToUtf8;

// Drives the controller through its selection chain (paint type, chart, texture, colour, gloss,
// product) and checks what each choice sends to the view and leaves selected. A choice works
// downwards: the levels below it are worked out again and their lists are sent in that order. The
// recording view turns each call into a line of text, and tests take those lines away between
// steps so that each expectation covers one action. Later tests follow the palette, its pending
// deletions and its rebuilding from the project's materials. This catalogue is written to a file,
// which the controller reads when constructed.
const char* const catalogue = R"(<Root>
  <Localization>
    <Localization id="1001" no="Hvit"/><Localization id="1002" no="Sort"/><Localization id="1004" no="Blå"/>
    <Localization id="P1" no="Innevegg"/><Localization id="P2" no="Tak"/>
  </Localization>
  <Textures>
    <Texture id="no" no="Ingen"/><Texture id="FIN" no="Fin" gsm="fin.gsm"/><Texture id="GROV" no="Grov" gsm="grov.gsm"/>
  </Textures>
  <ColorCharts>
    <ColorChart id="C1" no="Klassisk" type="interior" texture="no"/>
    <ColorChart id="C2" no="Struktur" type="interior" texture="GROV FIN"/>
    <ColorChart id="C3" no="Kyst" type="exterior" texture=""/>
    <ColorChart id="C4" no="Begge" texture="no"/>
  </ColorCharts>
  <Colors>
    <Color id="1001" r="255" g="255" b="255" ncs="S 0500-N" luminance="92.5"/>
    <Color id="1002" r="0" g="0" b="0" ncs="" luminance="3"/>
    <Color id="1004" r="0" g="0" b="200" ncs="S 3050-B" luminance="20"/>
  </Colors>
  <Glosses><Gloss id="G5" no="Helmatt"/><Gloss id="G25" no="Halvmatt"/></Glosses>
  <Products><Product id="P1"/><Product id="P2"/></Products>
  <Variations>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G5" std.nr="1001" produkter="P1"/>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G25" std.nr="1001" produkter="P2"/>
    <ProductVariation pos="1.1" colorchart="C1" baser="B" glansgrader="G25" std.nr="1001" produkter="P1"/>
    <ProductVariation pos="2.1" colorchart="C1" baser="A" glansgrader="G5" std.nr="1002" produkter="P1"/>
    <ProductVariation pos="1.1" colorchart="C2" baser="A" glansgrader="G25" std.nr="1004" produkter="P2"/>
    <ProductVariation pos="1.1" colorchart="C3" baser="A" glansgrader="G25" std.nr="1004" produkter="P2"/>
  </Variations>
</Root>)";

// Stands in for the dialog and keeps no state of a dialog, only the calls in the order they came.
class RecordingView : public IColorManagerView {
public:
    void Close(bool accepted) override { calls.push_back(accepted ? "Close(true)" : "Close(false)"); }
    void SetColorCharts(const std::vector<std::shared_ptr<ColorChart>>& charts) override {
        calls.push_back("SetColorCharts(" + Ids(charts) + ")");
    }
    void SetTextures(const std::set<std::shared_ptr<Texture>, IdLess>& textures) override {
        calls.push_back("SetTextures(" + Ids(textures) + ")");
    }
    void SetGlosses(const std::vector<std::shared_ptr<Gloss>>& glosses) override {
        calls.push_back("SetGlosses(" + Ids(glosses) + ")");
    }
    void SetSelectedTexture(const std::shared_ptr<Texture>& texture) override {
        // A null texture is recorded as "-"; the product further down is read without such a test
        // and must not be null.
        calls.push_back("SetSelectedTexture(" + (texture ? ToUtf8(texture->Id()) : "-") + ")");
    }
    void SetProducts(const std::vector<std::shared_ptr<Product>>& products) override {
        calls.push_back("SetProducts(" + Ids(products) + ")");
    }
    void SetSelectedProduct(const std::shared_ptr<Product>& product) override {
        calls.push_back("SetSelectedProduct(" + ToUtf8(product->Id()) + ")");
    }
    void SetPalette(const std::vector<std::shared_ptr<ProductVariation>>& palette) override {
        calls.push_back("SetPalette(" + std::to_string(palette.size()) + ")");
    }
    void PaletteAppended(const std::shared_ptr<ProductVariation>& variation) override {
        // Records the colour's id alone, so variations of one colour in different glosses look the
        // same here.
        calls.push_back("PaletteAppended(" + ToUtf8(variation->color->Id()) + ")");
    }
    void PaletteRemoved(std::size_t index) override {
        calls.push_back("PaletteRemoved(" + std::to_string(index) + ")");
    }
    // Asked after every choice: counted, not listed.
    void UpdateCommands() override { ++commandUpdates; }

    // Takes vectors and sets alike. A set comes out in the order of its comparison, so the
    // textures of C2, written "GROV FIN", are recorded as "FIN GROV".
    template <typename List>
    static std::string Ids(const List& list) {
        std::string ids;
        // The space goes before each id but the first: C1, then " C2", gives "C1 C2".
        for (const auto& record : list) ids += (ids.empty() ? "" : " ") + ToUtf8(record->Id());
        return ids;
    }

    // Hands over the calls and leaves the list empty, so the next Take shows just what happened
    // since.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    int commandUpdates = 0;
};

using Calls = std::vector<std::string>;

class ColorManagerControllerTest : public testing_support::ProjectFixture {
protected:
    ColorManagerControllerTest() {
        // The file has to exist before the next line, because the controller loads the catalogue
        // in its constructor.
        WriteFile("vinra_product_db.xml", catalogue);
        controller = std::make_unique<ColorManagerController>("vinra_product_db.xml");
        controller->SetView(&view);
    }
    // Returns the catalogue's own record, not a copy, so a change made through it is seen by the
    // controller. Gives null for an unknown id.
    std::shared_ptr<ColorChart> Chart(const char16_t* id) {
        for (const auto& chart : controller->Catalogue().ColorCharts())
            if (chart->Id() == id) return chart;
        return nullptr;
    }
    // Writes chart, texture, colour, gloss and product in the order of the chain, with "-" for a
    // level that has nothing selected.
    std::string Selection() const {
        auto id = [](const auto& record) { return record ? ToUtf8(record->Id()) : std::string("-"); };
        const auto& c = *controller;
        return id(c.colorChart) + " " + id(c.texture) + " " + id(c.color) + " " + id(c.gloss) + " " +
               id(c.product);
    }

    // Declared before the controller and so destroyed after it; the controller holds a plain
    // pointer to this view.
    RecordingView view;
    std::unique_ptr<ColorManagerController> controller;
};

TEST_F(ColorManagerControllerTest, ChoosingAPaintTypeCascadesDownToTheProduct) {
    ASSERT_TRUE(controller->Catalogue().IsLoaded());
    // Begge has no type: it is sold for both and listed under both.
    controller->SelectPaintType(Paint_Type::Interior, true);
    // The first entry is taken at each level: C1, its texture "no", colour 1001, gloss G5, product
    // P1. Compared as text, G25 would come before G5.
    EXPECT_EQ(view.Take(), (Calls{"SetColorCharts(C1 C2 C4)", "SetTextures(no)", "SetGlosses(G5 G25)",
                                  "SetProducts(P1)"}));
    EXPECT_EQ(Selection(), "C1 no 1001 G5 P1");  // glosses in the order of their numbers

    // The same chart again is worked out afresh, to the same result.
    controller->SelectColorChart(Chart(u"C1"), true, true);
    // SetColorCharts is missing because choosing a chart leaves the list of charts as it is.
    EXPECT_EQ(view.Take(), (Calls{"SetTextures(no)", "SetGlosses(G5 G25)", "SetProducts(P1)"}));
    EXPECT_EQ(Selection(), "C1 no 1001 G5 P1");

    // A textured chart: its first texture in id order.
    controller->SelectColorChart(Chart(u"C2"), true, true);
    // C2 has the single colour 1004, sold in G25 as P2, so each level below the texture has one
    // choice.
    EXPECT_EQ(view.Take(), (Calls{"SetTextures(FIN GROV)", "SetGlosses(G25)", "SetProducts(P2)"}));
    EXPECT_EQ(Selection(), "C2 FIN 1004 G25 P2");

    // The other gloss lists the product of each of its variations once (P1 has two bases).
    controller->SelectPaintType(Paint_Type::Interior, true);
    controller->SelectGloss(controller->Catalogue().FindGloss(u"G25"), true);
    EXPECT_EQ(controller->OfferedProducts().size(), 2u);
    // In G25, colour 1001 has P2 from the second variation and P1 from the third, listed in that
    // order.
    EXPECT_EQ(view.Take().back(), "SetProducts(P2 P1)");
    controller->SelectProduct(controller->Catalogue().FindProduct(u"P1"));
    ASSERT_NE(controller->CurrentVariation(), nullptr);
    // P1 has base A in G5 and base B in G25, so the base shows that the chosen gloss took part in
    // finding the variation.
    EXPECT_EQ(controller->CurrentVariation()->baser, u"B");
}

TEST_F(ColorManagerControllerTest, ChartsWithNothingToShow) {
    controller->SelectPaintType(Paint_Type::Interior, true);
    // Drops the calls of the setup step, so that the next expectation starts from nothing.
    view.Take();
    // A paint type no chart has: the chain is cleared and every list below emptied.
    controller->SelectPaintType(Paint_Type::None, true);
    // Empty lists are sent as well; without them the view would go on showing the entries of the
    // earlier choice.
    EXPECT_EQ(view.Take(), (Calls{"SetColorCharts()", "SetTextures()", "SetGlosses()", "SetProducts()"}));
    EXPECT_EQ(Selection(), "- - - - -");
    EXPECT_FALSE(controller->CanAdd());

    // A chart without textures has no variations, so no colours: its (empty) textures
    // are shown, the texture becomes the catalogue's "no" unseen, and nothing below.
    controller->SelectPaintType(Paint_Type::Exterior, true);
    EXPECT_EQ(view.Take(),
              (Calls{"SetColorCharts(C3 C4)", "SetTextures()", "SetGlosses()", "SetProducts()"}));
    // The texture is set although SetTextures was sent an empty list, so the selection can hold a
    // texture the view does not offer.
    EXPECT_EQ(Selection(), "C3 no - - -");
    EXPECT_FALSE(controller->CanAdd());
}

TEST_F(ColorManagerControllerTest, ColoursThatCannotBeChosen) {
    controller->SelectPaintType(Paint_Type::Interior, true);
    view.Take();
    // Kept for comparison: a refused colour must leave the whole chain as it was, besides sending
    // nothing.
    const auto before = Selection();
    controller->SelectColor(nullptr, true);
    controller->SelectColor(SharedBlankColor(), true);  // an empty label
    EXPECT_TRUE(view.Take().empty());

    // In NCS mode a colour without an NCS code has no label either.
    showNcsCodes = true;
    // 1002 has an empty ncs attribute. The same call with the switch off goes through further
    // down, so the label alone decides.
    controller->SelectColor(controller->Catalogue().FindColor(u"1002"), true);
    showNcsCodes = false;
    EXPECT_TRUE(view.Take().empty());
    EXPECT_EQ(Selection(), before);

    // The current colour again: its lists afresh.
    controller->SelectColor(controller->color, true);
    // Only the levels below the colour are sent again; the chart and texture lists stay untouched.
    EXPECT_EQ(view.Take(), (Calls{"SetGlosses(G5 G25)", "SetProducts(P1)"}));

    controller->SelectColor(controller->Catalogue().FindColor(u"1002"), true);
    // 1002 is sold in G5 alone, so the gloss list shrinks from two entries to one.
    EXPECT_EQ(view.Take(), (Calls{"SetGlosses(G5)", "SetProducts(P1)"}));
    EXPECT_EQ(Selection(), "C1 no 1002 G5 P1");
    // No gloss: no product either, and nothing to add.
    controller->SelectGloss(nullptr, true);
    // Unlike a null colour, which is ignored, a null gloss is accepted and clears the product
    // below it.
    EXPECT_EQ(view.Take(), Calls{"SetProducts()"});
    EXPECT_EQ(Selection(), "C1 no 1002 - -");
    EXPECT_FALSE(controller->CanAdd());
}

TEST_F(ColorManagerControllerTest, ThePaletteListAndThePendingDeletions) {
    controller->AddToPalette();  // nothing chosen yet: nothing happens
    EXPECT_TRUE(view.Take().empty());
    EXPECT_FALSE(controller->HasUnsavedChanges());

    controller->SelectPaintType(Paint_Type::Interior, true);
    view.Take();
    controller->AddToPalette();
    controller->AddToPalette();  // the same variation again
    // Two additions give one call: a variation already in the palette is not appended again.
    EXPECT_EQ(view.Take(), Calls{"PaletteAppended(1001)"});
    ASSERT_EQ(controller->palette.size(), 1u);
    EXPECT_TRUE(controller->HasUnsavedChanges());
    // Holds the variation by a pointer of its own, since removing it below drops the palette's
    // entry.
    const auto added = controller->palette[0];
    const std::u16string name = MaterialName(*added);

    controller->RemoveFromPalette(added);
    controller->RemoveFromPalette(added);  // not listed: nothing
    // The name is noted once, although removal was asked for twice.
    EXPECT_EQ(controller->removedMaterialNames, (std::vector<std::u16string>{name}));
    // The project never held this material, so a noted deletion does not by itself count as an
    // unsaved change.
    EXPECT_FALSE(controller->HasUnsavedChanges());  // back to what the project holds
    controller->AddToPalette();
    // Adding the variation again takes its name off the pending deletions; otherwise it would be
    // both listed and marked for removal.
    EXPECT_TRUE(controller->removedMaterialNames.empty());
    EXPECT_EQ(view.Take(), (Calls{"PaletteRemoved(0)", "PaletteAppended(1001)"}));
}

TEST_F(ColorManagerControllerTest, ATextureChangeKeepsTheChoicesItStillOffers) {
    controller->SelectPaintType(Paint_Type::Interior, true);
    controller->SelectColorChart(Chart(u"C2"), true, true);
    view.Take();
    controller->SelectTexture(controller->Catalogue().FindTexture(u"GROV"));
    // The view is told which texture is selected and does not get the texture list again. Colour
    // 1004 stays, and so do its gloss and product.
    EXPECT_EQ(view.Take(), (Calls{"SetSelectedTexture(GROV)", "SetGlosses(G25)", "SetProducts(P2)"}));
    EXPECT_EQ(Selection(), "C2 GROV 1004 G25 P2");
    controller->AddToPalette();
    ASSERT_EQ(controller->palette.size(), 1u);
    // One catalogue element for "GROV FIN" serves both textures, so the palette entry shows that
    // the variation found is the one for GROV.
    EXPECT_EQ(controller->palette[0]->texture->Id(), u"GROV");

    // A texture the chart's colour is not offered in: nothing below it, nothing to add.
    controller->SelectTexture(controller->Catalogue().FindTexture(u"no"));
    // The colour stays selected even though no variation of C2 has this texture; gloss and product
    // are what becomes empty.
    EXPECT_EQ(Selection(), "C2 no 1004 - -");
    EXPECT_FALSE(controller->CanAdd());
    controller->AddToPalette();
    EXPECT_EQ(controller->palette.size(), 1u);
}

TEST_F(ColorManagerControllerTest, ChartsForBothPaintTypesAreListedUnderBothAndTypeNoneUnderNeither) {
    EXPECT_TRUE(ListedUnder(Paint_Type::InteriorExterior, Paint_Type::Interior));
    EXPECT_TRUE(ListedUnder(Paint_Type::InteriorExterior, Paint_Type::Exterior));
    EXPECT_TRUE(ListedUnder(Paint_Type::Interior, Paint_Type::Interior));
    EXPECT_FALSE(ListedUnder(Paint_Type::Interior, Paint_Type::Exterior));
    EXPECT_FALSE(ListedUnder(Paint_Type::None, Paint_Type::Interior));
    EXPECT_FALSE(ListedUnder(Paint_Type::None, Paint_Type::Exterior));
    // Asking for None lists nothing, not even a chart meant for both types.
    EXPECT_FALSE(ListedUnder(Paint_Type::InteriorExterior, Paint_Type::None));
    // A chart read without a type is one for both.
    EXPECT_EQ(Chart(u"C4")->paintType, Paint_Type::InteriorExterior);
    // Changes the loaded record itself. The fixture is built anew for each test, so the others
    // still see C4 as a chart for both.
    Chart(u"C4")->paintType = Paint_Type::None;
    EXPECT_EQ(RecordingView::Ids(controller->ChartsOf(Paint_Type::Interior)), "C1 C2");
}

TEST_F(ColorManagerControllerTest, AColourThatLosesItsLabelIsReplacedByTheFirstWithOne) {
    controller->SelectPaintType(Paint_Type::Interior, true);
    controller->SelectColor(controller->Catalogue().FindColor(u"1002"), true);
    view.Take();
    showNcsCodes = true;  // 1002 has no NCS code
    // The switch has just taken the label of 1002 away, so the choice moves to 1001, whose code is
    // "S 0500-N", and the lists below follow.
    controller->RefreshColor();
    showNcsCodes = false;
    EXPECT_EQ(Selection(), "C1 no 1001 G5 P1");
    EXPECT_EQ(view.Take(), (Calls{"SetGlosses(G5 G25)", "SetProducts(P1)"}));
    // 1001 has a label with the switch on or off, so this call finds nothing to replace.
    controller->RefreshColor();  // it has one: nothing changes
    EXPECT_TRUE(view.Take().empty());
}

TEST_F(ColorManagerControllerTest, TheProjectsPaintMaterialsFormThePaletteAtConstruction) {
    // The materials are added before a second controller is made, because the palette is formed in
    // the constructor. Variation 3 is colour 1002 in G5; "Betong" is no variation's name and is
    // passed over.
    AddMaterial(MaterialName(*controller->Catalogue().Variations()[3]));
    AddMaterial(u"Betong");
    ColorManagerController reopened("vinra_product_db.xml");
    ASSERT_EQ(reopened.palette.size(), 1u);
    // Compared with the second controller's own catalogue: each controller loads its own records,
    // so pointers from the fixture's would differ.
    EXPECT_EQ(reopened.palette[0], reopened.Catalogue().Variations()[3]);
    EXPECT_EQ(reopened.baseFill->index, 65);
    // Rebuilding the palette selects nothing: the paint type stays None until one is chosen.
    EXPECT_EQ(reopened.paintType, Paint_Type::None);
}

}  // namespace
