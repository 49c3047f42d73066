// The colour grid on a chart taller than it shows: it appends the rows its height
// shows and one more, and the others when a cell among them is marked or the host
// reads the rows. What it offers, marks and lists is that of the whole page.

#include <gtest/gtest.h>

#include <string>

#include "host/sim/WindowPicture.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/src/Dialogs/ColorManagerDialogFixture.hpp"

namespace {

using namespace testing_support::colorManagerItems;
using host::sim::UserAction;
using Labels = std::vector<std::u16string>;

constexpr int tallRows = 30, tallColumns = 8;
// The grid's 431 pixels show 8 rows of 55 (the last cut off); one more for a scroll.
constexpr std::size_t shownCells = 9 * 6;

std::string Id(int chart, int row, int column) { return std::to_string(chart * 10000 + row * 100 + column); }

// Chart "Høy" of 30 rows of 8 colours "Farge R.C", and "Sen" whose 8 colours "Sen
// 15.C" lie in row 15, the rows above it empty; one product and gloss for each.
std::string TallCatalogue() {
    std::string names, colours, variations;
    auto add = [&](int chart, int row, int column, const std::string& name) {
        const std::string id = Id(chart, row, column);
        const int k = (row - 1) * tallColumns + column;
        names += "<Localization id=\"" + id + "\" no=\"" + name + "\"/>";
        colours += "<Color id=\"" + id + "\" r=\"" + std::to_string(k * 37 % 256) + "\" g=\"" +
                   std::to_string(k * 91 % 256) + "\" b=\"" + std::to_string(k * 53 % 256) +
                   "\" ncs=\"\" luminance=\"50\"/>";
        variations += "<ProductVariation pos=\"" + std::to_string(column) + "." + std::to_string(row) +
                      "\" colorchart=\"C" + std::to_string(chart) +
                      "\" baser=\"A\" glansgrader=\"G05\" std.nr=\"" + id + "\" produkter=\"P1\"/>";
    };
    for (int row = 1; row <= tallRows; ++row)
        for (int column = 1; column <= tallColumns; ++column)
            add(1, row, column, "Farge " + std::to_string(row) + "." + std::to_string(column));
    for (int column = 1; column <= tallColumns; ++column)
        add(2, 15, column, "Sen 15." + std::to_string(column));
    return "<Root><Localization>" + names + R"(<Localization id="P1" no="Vegg"/></Localization>)" +
           R"(<Textures><Texture id="no" no="Ingen"/></Textures><ColorCharts>)" +
           R"(<ColorChart id="C1" no="Høy" type="interior" texture="no"/>)" +
           R"(<ColorChart id="C2" no="Sen" type="interior" texture="no"/></ColorCharts><Colors>)" + colours +
           R"(</Colors><Glosses><Gloss id="G05" no="Helmatt"/></Glosses>)" +
           R"(<Products><Product id="P1" icon="innevegg_helmatt.png"/></Products><Variations>)" + variations +
           "</Variations></Root>";
}

// The label a cell of "Høy" shows.
std::u16string Label(int row, int column) {
    const std::string text =
        Id(1, row, column) + " Farge " + std::to_string(row) + "." + std::to_string(column);
    return tessel::ToUtf16(text);
}

class ColorManagerGridFillTest : public testing_support::ColorManagerDialogFixture {
protected:
    ColorManagerGridFillTest() { WriteFile("vinra_product_db.xml", TallCatalogue()); }

    // The cells the host holds now, without asking the add-on for the others.
    std::size_t CellsHeld() const { return Item(gridItem).rows.size(); }
};

TEST_F(ColorManagerGridFillTest, AppendsTheRowsShownAndTheRestWhenTheHostReadsThem) {
    Open();
    Run({UserAction::Wheel(gridItem, {{0, 1}})});
    EXPECT_EQ(CellsHeld(), shownCells);
    // A listing reads every row: the whole page, six columns of each of the 30 rows.
    const Labels cells = RowTexts(gridItem);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(tallRows * 6));
    EXPECT_EQ(cells[0], Label(1, 2));
    EXPECT_EQ(cells.back(), Label(tallRows, 7));
    EXPECT_EQ(RowTexts(gridItem, true).size(), cells.size());
    EXPECT_EQ(CellsHeld(), cells.size());

    // A picture reads them too, after the next page is shown.
    Run({UserAction::Wheel(gridItem, {{0, 1}})});
    EXPECT_EQ(CellsHeld(), shownCells);
    host::sim::WindowPicture picture(Window().id);
    EXPECT_EQ(CellsHeld(), static_cast<std::size_t>(tallRows * 6));
}

// A cell the person picks far below the rows shown is there to be picked, and chosen.
TEST_F(ColorManagerGridFillTest, ACellBelowTheRowsShownIsChosen) {
    Open();
    Run({UserAction::ChooseText(gridItem, Label(28, 3))});
    ASSERT_NE(controller->color, nullptr);
    EXPECT_EQ(controller->color->Id(), tessel::ToUtf16(Id(1, 28, 3)));
    EXPECT_EQ(SelectedText(gridItem), Label(28, 3));
    EXPECT_TRUE(Item(addItem).enabled);

    Open();
    Run({UserAction::ChooseRow(gridItem, 27 * 6 + 1)});
    ASSERT_NE(controller->color, nullptr);
    EXPECT_EQ(controller->color->Id(), tessel::ToUtf16(Id(1, 28, 1)));
}

// A search that pages to a match far down marks it: the grid appends the cells up
// to it, no further, and greys every other cell.
TEST_F(ColorManagerGridFillTest, ASearchMatchFarDownIsMarkedAndOffered) {
    Open();
    Run({UserAction::Type(searchItem, u"Farge 25.7")});
    EXPECT_EQ(dialog->GridPosition(), 3);  // the last page, which holds column 7
    const std::size_t cell = 24 * 6 + 4;   // row 25, column 7 on the page from column 3
    EXPECT_EQ(CellsHeld(), cell + 1);
    EXPECT_EQ(SelectedText(gridItem), Label(25, 7));
    EXPECT_EQ(RowTexts(gridItem, true), (Labels{Label(25, 7)}));
    EXPECT_TRUE(Item(addItem).enabled);
    ASSERT_NE(controller->color, nullptr);
    EXPECT_EQ(controller->color->Id(), tessel::ToUtf16(Id(1, 25, 7)));
}

// The first colour a chart offers lies below the rows the grid shows: it is chosen
// and marked, with its gloss and product, and can be added.
TEST_F(ColorManagerGridFillTest, TheFirstColourOfferedBelowTheRowsShownIsChosen) {
    Open();
    Run({UserAction::ChooseText(chartItem, u"Sen")});
    ASSERT_NE(controller->color, nullptr);
    EXPECT_EQ(controller->color->Id(), tessel::ToUtf16(Id(2, 15, 1)));
    EXPECT_EQ(CellsHeld(), 14 * 6 + 1);
    EXPECT_EQ(SelectedText(gridItem), u"21501 Sen 15.1");
    EXPECT_EQ(RowTexts(productItem), (Labels{u"Vegg"}));
    EXPECT_TRUE(Item(addItem).enabled);
}

}  // namespace
