// The colour manager dialog driven through the stand-in dialog manager: its set-up
// against the item table, the selection chain, the palette list and the create
// action, the re-selection failures, paging, search and the display modes.

#include "src/Dialogs/ColorManagerDialog.hpp"

#include <gtest/gtest.h>

#include "src/Dialogs/MakerWebPage.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/ReportWriter.hpp"
#include "tests/src/Dialogs/ColorManagerDialogFixture.hpp"

namespace {

using host::sim::UserAction;
using vinra::dialogs::ColorManagerDialog;
using Labels = std::vector<std::u16string>;

using namespace testing_support::colorManagerItems;

class ColorManagerDialogTest : public testing_support::ColorManagerDialogFixture {
protected:
    std::vector<std::string> PaletteNames() const {
        std::vector<std::string> names;
        for (const auto& variation : controller->palette) names.push_back(tessel::ToUtf8(variation->Name()));
        return names;
    }
    std::shared_ptr<vinra::ColorChart> Chart(const std::u16string& id) const {
        for (const auto& chart : controller->Catalogue().ColorCharts())
            if (chart->Id() == id) return chart;
        return nullptr;
    }
};

TEST_F(ColorManagerDialogTest, SetUpFillsTheItemsAndSelectsTheFirstInteriorChoice) {
    Open();
    ASSERT_TRUE(dialog->IsReady());
    EXPECT_EQ(tessel::ToUtf8(Window().resource->title), "Vinra Tintra Palette");

    EXPECT_EQ(RowTexts(paintTypeItem), (Labels{u"Eksteriør", u"Interiør"}));
    EXPECT_EQ(SelectedText(paintTypeItem), u"Interiør");
    EXPECT_EQ(RowTexts(displayModeItem), (Labels{u"Std.nr + Fargenavn", u"NCS kode"}));
    EXPECT_EQ(SelectedText(displayModeItem), u"Std.nr + Fargenavn");  // the mode the labels show

    EXPECT_EQ(RowTexts(chartItem), (Labels{u"Klassisk", u"Struktur", u"Tom"}));
    EXPECT_EQ(SelectedText(chartItem), u"Klassisk");
    EXPECT_EQ(RowTexts(textureItem), (Labels{u"Ingen"}));
    EXPECT_EQ(SelectedText(textureItem), u"Ingen");

    // 827 / 132 columns of both rows; row 2 ends in blank cells.
    EXPECT_EQ(dialog->ColumnsPerPage(), 6);
    EXPECT_EQ(dialog->GridPosition(), 1);
    EXPECT_EQ(RowTexts(gridItem),
              (Labels{u"1001 Hvit", u"1002 Sort", u"1003 Ærfugl", u"1004 Blå", u"1005 Grønn", u"1006 Gul",
                      u"1011 Lys grå", u"1012 Mørk grå", u"1013 Sand", u"", u"", u""}));
    EXPECT_EQ(RowTexts(gridItem, true).size(), 9u);
    EXPECT_EQ(SelectedText(gridItem), u"1001 Hvit");
    const DG::Icon& swatch = Item(gridItem).rows[0].icon;
    ASSERT_NE(swatch.GetImage(), nullptr);
    EXPECT_EQ(swatch.GetImage()->GetWidth(), 130);
    EXPECT_EQ(swatch.GetImage()->GetHeight(), 33);
    EXPECT_EQ(Item(scrollBarItem).maximum, 2);
    EXPECT_EQ(Item(scrollBarItem).value, 1);

    // The gloss key and name in two columns, the first a quarter of the width but wide
    // enough for "20-40", cut at the end.
    EXPECT_EQ(RowTexts(glossItem), (Labels{u"05\tHelmatt", u"10\tMatt"}));
    EXPECT_EQ(SelectedText(glossItem), u"05\tHelmatt");
    const auto& tabs = Item(glossItem).tabFields;
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(Item(glossItem).headerItemCount, 2);
    EXPECT_EQ(std::make_pair(tabs[0].begin, tabs[0].end), std::make_pair(short(0), short(46)));
    EXPECT_EQ(std::make_pair(tabs[1].begin, tabs[1].end), std::make_pair(short(46), short(130)));
    for (const auto& tab : tabs) {
        EXPECT_EQ(tab.truncation, DG::EndTruncate);
        EXPECT_EQ(tab.justification, DG::DefaultJustification);
        EXPECT_TRUE(tab.hasSeparator && tab.enabled);
    }

    // Products with their pictures at the pictures' own size.
    EXPECT_EQ(RowTexts(productItem), (Labels{u"Innevegg", u"Tak og vegg"}));
    EXPECT_EQ(SelectedText(productItem), u"Innevegg");
    ASSERT_NE(Item(productItem).rows[1].icon.GetImage(), nullptr);
    EXPECT_EQ(Item(productItem).rows[1].icon.GetImage()->GetWidth(), 80);

    // The palette list in list mode; the focus in the search field.
    EXPECT_EQ(Item(paletteItem).viewMode, DG::ListMode);
    EXPECT_EQ(std::make_pair(Item(paletteItem).cellWidth, Item(paletteItem).cellHeight),
              std::make_pair(short(265), short(48)));
    EXPECT_FALSE(vinra::colorManagerIconMode);
    EXPECT_EQ(Window().focus, searchItem);

    EXPECT_EQ(controller->paintType, vinra::Paint_Type::Interior);
    EXPECT_EQ(controller->colorChart, Chart(u"C1"));
    EXPECT_EQ(tessel::ToUtf8(controller->product->Name()), "Innevegg");
}

TEST_F(ColorManagerDialogTest, ThePaletteListOpensWithTheProjectsPaintMaterials) {
    AddMaterial(testing_support::PaintName(
        {u"P2", u"Tno", u"1013", u"Sand", u"S 2010-Y30R", u"Lum55", u"Tak og vegg", u"G10"}));
    Open();
    ASSERT_EQ(controller->palette.size(), 1u);
    // A material of the project says how many elements use it; this one none.
    EXPECT_EQ(RowTexts(paletteItem), (Labels{u"1013 Sand · 10 Matt\nTak og vegg\nikke i bruk"}));
    const DG::Icon& swatch = Item(paletteItem).rows[0].icon;
    ASSERT_NE(swatch.GetImage(), nullptr);
    EXPECT_EQ(swatch.GetImage()->GetWidth(), 33);
    EXPECT_EQ(swatch.GetImage()->GetHeight(), 33);
}

TEST_F(ColorManagerDialogTest, RecordsWithoutAPictureNameAreNotLookedFor) {
    // The charts and textures of this catalogue name no picture: their popups show
    // texts only, and nothing is reported missing.
    testing_support::CapturedErrors errors;
    Open();
    EXPECT_EQ(errors.Text(), "");
    EXPECT_FALSE(View(chartItem).rows[0].hasIcon);
    EXPECT_TRUE(View(productItem).rows[0].hasIcon);
}

TEST_F(ColorManagerDialogTest, PaintTypesAreNamedFromTheResources) {
    using Entries = tessel::ac::dgx::EntryFunctions<vinra::Paint_Type>;
    EXPECT_EQ(Entries::Text(vinra::Paint_Type::Interior), u"Interiør");
    EXPECT_EQ(Entries::Text(vinra::Paint_Type::Exterior), u"Eksteriør");
    for (vinra::Paint_Type other : {vinra::Paint_Type::None, vinra::Paint_Type::InteriorExterior}) {
        try {
            Entries::Text(other);
            ADD_FAILURE() << "no exception";
        } catch (const tessel::TesselException& e) {
            EXPECT_STREQ(e.what(), "Unknown paint type!");
        }
    }
}

TEST_F(ColorManagerDialogTest, TheTextureLibraryIsAddedAtTheFirstOpeningInAProjectOnly) {
    Open();
    ASSERT_EQ(host.CurrentProject().libraries.size(), 1u);
    EXPECT_TRUE(vinra::textureLibraryLoaded);
    GS::UniString path;
    host.CurrentProject().libraries[0].location.ToPath(&path);
    EXPECT_EQ(path.ToCStr(CC_UTF8), (folder / "VinraLibrary").string());

    // Taken off the list by the user: the flag keeps a later opening from adding it again.
    host.Setup().libraries.clear();
    Open();
    EXPECT_TRUE(dialog->IsReady());
    EXPECT_TRUE(host.CurrentProject().libraries.empty());

    // A new project clears the flag; the next opening adds the library again.
    vinra::textureLibraryLoaded = false;
    Open();
    EXPECT_EQ(host.CurrentProject().libraries.size(), 1u);
    EXPECT_TRUE(Report().empty());
}

TEST_F(ColorManagerDialogTest, AFailedTextureLibraryIsReportedAndTheDialogIsNotReady) {
    boost::filesystem::remove(folder / "VinraLibrary");
    Open();
    EXPECT_FALSE(dialog->IsReady());
    EXPECT_FALSE(vinra::textureLibraryLoaded);
    EXPECT_EQ(Report(),
              (std::vector<std::pair<std::string, bool>>{{"Failed to load texture library!", true}}));
    // Nothing was set up: the controller was never asked for its chain.
    EXPECT_TRUE(Item(paintTypeItem).rows.empty());
    EXPECT_EQ(controller->paintType, vinra::Paint_Type::None);
}

TEST_F(ColorManagerDialogTest, TheSelectionCascadesFromInteriorToExteriorAndBack) {
    Open();
    Run({UserAction::ChooseText(paintTypeItem, u"Eksteriør")});
    EXPECT_EQ(RowTexts(chartItem), (Labels{u"Kyst"}));
    EXPECT_EQ(SelectedText(chartItem), u"Kyst");
    EXPECT_EQ(RowTexts(gridItem, true), (Labels{u"1031 Kystgrå"}));
    EXPECT_EQ(SelectedText(gridItem), u"1031 Kystgrå");
    EXPECT_EQ(Item(scrollBarItem).maximum, 1);
    EXPECT_EQ(RowTexts(glossItem), (Labels{u"05\tHelmatt"}));
    EXPECT_EQ(SelectedText(productItem), u"Innevegg");
    EXPECT_EQ(controller->colorChart, Chart(u"C3"));
    EXPECT_EQ(tessel::ToUtf8(controller->color->Name()), "Kystgrå");

    Run({UserAction::ChooseText(paintTypeItem, u"Interiør")});
    EXPECT_EQ(RowTexts(chartItem), (Labels{u"Klassisk", u"Struktur", u"Tom"}));
    EXPECT_EQ(SelectedText(chartItem), u"Klassisk");
    EXPECT_EQ(SelectedText(gridItem), u"1001 Hvit");
    EXPECT_EQ(RowTexts(glossItem), (Labels{u"05\tHelmatt", u"10\tMatt"}));
    EXPECT_EQ(controller->colorChart, Chart(u"C1"));

    // Down the chain by hand: a textured chart, its second texture, a colour of row 2, a gloss.
    Run({UserAction::ChooseText(chartItem, u"Struktur"), UserAction::ChooseText(textureItem, u"Grov")});
    EXPECT_EQ(RowTexts(textureItem), (Labels{u"Fin", u"Grov"}));
    EXPECT_EQ(SelectedText(textureItem), u"Grov");
    EXPECT_EQ(tessel::ToUtf8(controller->texture->Id()), "GROV");
    EXPECT_EQ(RowTexts(productItem), (Labels{u"Tak og vegg"}));

    Run({UserAction::ChooseText(chartItem, u"Klassisk"), UserAction::ChooseText(gridItem, u"1013 Sand")});
    EXPECT_EQ(SelectedText(gridItem), u"1013 Sand");
    EXPECT_EQ(RowTexts(glossItem), (Labels{u"10\tMatt"}));
    EXPECT_EQ(SelectedText(productItem), u"Tak og vegg");
    Run({UserAction::ChooseText(gridItem, u"1001 Hvit"), UserAction::ChooseText(glossItem, u"Matt")});
    EXPECT_EQ(RowTexts(productItem), (Labels{u"Innevegg"}));
    EXPECT_EQ(tessel::ToUtf8(controller->gloss->Id()), "G10");
}

TEST_F(ColorManagerDialogTest, AFullPassAddsRemovesAndCreatesTheMaterials) {
    Open();
    const bool accepted =
        Run({UserAction::Click(addItem),  // Innevegg 1001 G05
             UserAction::ChooseText(productItem, u"Tak og vegg"), UserAction::Click(addItem),
             UserAction::ChooseRow(paletteItem, 1), UserAction::Click(deleteItem),  // takes Innevegg off
             UserAction::Click(createItem), UserAction::Click(goToPaletteItem)});
    EXPECT_TRUE(accepted);

    ASSERT_EQ(controller->palette.size(), 1u);
    const std::string kept = tessel::ToUtf8(vinra::MaterialName(*controller->palette[0]));
    EXPECT_EQ(tessel::ToUtf8(controller->palette[0]->product->Name()), "Tak og vegg");
    // Made now: the row says how many elements use it.
    EXPECT_EQ(RowTexts(paletteItem), (Labels{u"1001 Hvit · 05 Helmatt\nTak og vegg\nikke i bruk"}));
    // The deletion was made: nothing is pending, and nothing differs from the project.
    EXPECT_TRUE(controller->removedMaterialNames.empty());
    EXPECT_FALSE(controller->HasUnsavedChanges());
    EXPECT_FALSE(Item(createItem).enabled);

    const std::vector<std::string> materials = MaterialNames();
    EXPECT_EQ(materials, std::vector<std::string>{kept});
    EXPECT_EQ(host.UndoHistory(), (std::vector<std::string>{"Create/Delete surface materials"}));
}

TEST_F(ColorManagerDialogTest, ClosingButtonsAnswerTheOpener) {
    Open();
    EXPECT_FALSE(Run({UserAction::Click(closeItem)}));
    EXPECT_TRUE(Run({UserAction::Click(goToPaletteItem)}));
    EXPECT_FALSE(Run({}));  // the close box
    EXPECT_TRUE(host.UndoHistory().empty());
}

TEST_F(ColorManagerDialogTest, TheLogoOpensTheMakersWebPage) {
    Open();
    Run({UserAction::Click(logoItem)});
    ASSERT_EQ(host.OpenedAddresses().size(), 1u);
    EXPECT_EQ(host.OpenedAddresses()[0].verb, "open");
    EXPECT_EQ(host.OpenedAddresses()[0].address, vinra::makerWebPageAddress);
}

// Each selection of the view that finds no entry throws; the window stays open.
struct FailedSelection {
    const char* name;
    std::function<void(ColorManagerDialog&, vinra::ColorManagerController&)> call;
    const char* message;
};

class FailedSelectionTest : public ColorManagerDialogTest,
                            public ::testing::WithParamInterface<FailedSelection> {};

TEST_P(FailedSelectionTest, ThrowsAndLeavesTheWindowOpen) {
    Open();
    try {
        GetParam().call(*dialog, *controller);
        FAIL() << "no exception";
    } catch (const tessel::TesselException& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    EXPECT_EQ(Window().closeRequest, 0);
}

// Records that are equal to the shown ones but not the same objects are not found.
template <typename Record>
std::shared_ptr<Record> CopyOf(const std::shared_ptr<Record>& record) {
    return std::make_shared<Record>(*record);
}

INSTANTIATE_TEST_SUITE_P(
    EveryView, FailedSelectionTest,
    ::testing::Values(FailedSelection{"Chart",
                                      [](ColorManagerDialog& d, vinra::ColorManagerController& c) {
                                          c.colorChart = CopyOf(c.colorChart);
                                          d.SetTextures(c.colorChart->textures);
                                      },
                                      "Unable to select color chart: Klassisk"},
                      FailedSelection{"Texture",
                                      [](ColorManagerDialog& d, vinra::ColorManagerController& c) {
                                          d.SetSelectedTexture(c.Catalogue().FindTexture(u"FIN"));
                                      },
                                      "Unable to select texture: Fin"},
                      FailedSelection{"Gloss",
                                      [](ColorManagerDialog& d, vinra::ColorManagerController& c) {
                                          const auto glosses = c.OfferedGlosses();
                                          c.gloss = CopyOf(c.gloss);
                                          d.SetGlosses(glosses);
                                      },
                                      "Unable to select shininess value: G05"},
                      FailedSelection{"Product",
                                      [](ColorManagerDialog& d, vinra::ColorManagerController& c) {
                                          d.SetSelectedProduct(CopyOf(c.product));
                                      },
                                      "Unable to select product: Innevegg"}),
    [](const ::testing::TestParamInfo<FailedSelection>& info) { return info.param.name; });

TEST_F(ColorManagerDialogTest, AColourOffThePageShownIsNotMarked) {
    Open();
    controller->color = controller->Catalogue().ColorCharts().back()->Rows()[0][0];  // Kyst's colour
    controller->gloss = nullptr;
    EXPECT_NO_THROW(dialog->SetGlosses({}));
    EXPECT_EQ(SelectedText(gridItem), u"(none)");
}

TEST_F(ColorManagerDialogTest, ANamelessChartIsListedByItsId) {
    std::string catalogue = testing_support::dialogCatalogue;
    const std::string named = R"(no="Kyst")";
    catalogue.replace(catalogue.find(named), named.size(), R"(no="")");
    WriteFile("vinra_product_db.xml", catalogue);
    Open();
    Run({UserAction::ChooseText(paintTypeItem, u"Eksteriør")});
    EXPECT_EQ(RowTexts(chartItem), (Labels{u"C3"}));
    EXPECT_EQ(SelectedText(chartItem), u"C3");
    EXPECT_EQ(SelectedText(gridItem), u"1031 Kystgrå");
    EXPECT_TRUE(Report().empty());
}

TEST_F(ColorManagerDialogTest, AFailureInAHandlerIsReportedAndTheWindowStaysAsBefore) {
    // A chart with neither id, name nor picture gets no popup entry, so it cannot be
    // shown as chosen.
    std::string catalogue = testing_support::dialogCatalogue;
    const std::string named = R"(id="C3" no="Kyst")";
    catalogue.replace(catalogue.find(named), named.size(), R"(id="" no="")");
    WriteFile("vinra_product_db.xml", catalogue);
    Open();
    host.ClearSessionReport();  // the load's report of Kyst's colour, whose chart is gone
    Run({UserAction::Click(addItem), UserAction::ChooseText(gridItem, u"1003 Ærfugl"),
         UserAction::ChooseText(paintTypeItem, u"Eksteriør")});
    ASSERT_EQ(Report().size(), 3u);
    EXPECT_EQ(Report()[0], std::make_pair(std::string(tessel::ac::interop::commandFailedAlert), true));
    EXPECT_EQ(Report()[1].first, "LOAD FAILED! \nUnable to select color chart: \n");
    // The window kept its interior choice and the palette entry added before.
    EXPECT_EQ(SelectedText(paintTypeItem), u"Interiør");
    EXPECT_EQ(RowTexts(chartItem), (Labels{u"Klassisk", u"Struktur", u"Tom"}));
    EXPECT_EQ(SelectedText(chartItem), u"Klassisk");
    EXPECT_EQ(SelectedText(gridItem), u"1003 Ærfugl");
    EXPECT_EQ(RowTexts(glossItem), (Labels{u"05\tHelmatt"}));
    EXPECT_EQ(controller->paintType, vinra::Paint_Type::Interior);
    EXPECT_EQ(tessel::ToUtf8(controller->color->Id()), "1003");
    EXPECT_EQ(controller->palette.size(), 1u);
    EXPECT_EQ(RowTexts(paletteItem).size(), 1u);
}

// The wheel over the grid pages one position per gesture, wrapping at both ends;
// Klassisk has two positions.
struct WheelCase {
    const char* name;
    std::vector<std::vector<std::pair<short, short>>> gestures;
    std::int32_t position;
};

class WheelTest : public ColorManagerDialogTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, PagesAndWraps) {
    Open();
    std::vector<UserAction> actions;
    for (const auto& steps : GetParam().gestures) actions.push_back(UserAction::Wheel(gridItem, steps));
    Run(actions);
    EXPECT_EQ(dialog->GridPosition(), GetParam().position);
    EXPECT_EQ(Item(scrollBarItem).value, GetParam().position);
    EXPECT_EQ(RowTexts(gridItem)[0], GetParam().position == 1 ? u"1001 Hvit" : u"1002 Sort");
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, WheelTest,
    ::testing::Values(
        WheelCase{"ForwardToTheLast", {{{0, 3}}}, 2},
        WheelCase{"ForwardFromTheLastWrapsToTheFirst", {{{0, 3}}, {{0, 1}, {0, 2}}}, 1},
        WheelCase{"BackFromTheFirstWrapsToTheLast", {{{0, -3}}}, 2},
        WheelCase{"ASumOfZeroStepsBack", {{{0, 3}, {0, -3}}}, 2},
        WheelCase{"AGestureWithoutMovementStepsBack", {{}}, 2},
        WheelCase{"ForwardThenBack", {{{0, 2}}, {{0, -2}}}, 1},
        WheelCase{"ALongGestureDoesNotTurnRound", {std::vector<std::pair<short, short>>(300, {0, 120})}, 2}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return info.param.name; });

TEST_F(ColorManagerDialogTest, ShortRowsShowBlankDisabledCellsAndStayAligned) {
    Open();
    Run({UserAction::Scroll(scrollBarItem, 2)});
    EXPECT_EQ(dialog->GridPosition(), 2);
    const Labels cells = RowTexts(gridItem);
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_EQ(Labels(cells.begin(), cells.begin() + 6), (Labels{u"1002 Sort", u"1003 Ærfugl", u"1004 Blå",
                                                                u"1005 Grønn", u"1006 Gul", u"1007 HAVBLÅ"}));
    EXPECT_EQ(Labels(cells.begin() + 6, cells.end()),
              (Labels{u"1012 Mørk grå", u"1013 Sand", u"", u"", u"", u""}));
    const auto& rows = Item(gridItem).rows;
    for (std::size_t i = 8; i < 12; ++i) {
        EXPECT_FALSE(rows[i].enabled) << i;
        EXPECT_EQ(rows[i].icon, rows[8].icon) << i;  // one white swatch
    }
    EXPECT_NE(rows[8].icon, rows[0].icon);
}

TEST_F(ColorManagerDialogTest, AChartWithoutColoursShowsAnEmptyGridThatDoesNotPage) {
    Open();
    Run({UserAction::ChooseText(chartItem, u"Tom"), UserAction::Wheel(gridItem, {{0, 1}}),
         UserAction::Wheel(gridItem, {{0, -1}})});
    EXPECT_TRUE(RowTexts(gridItem).empty());
    EXPECT_EQ(Item(scrollBarItem).maximum, 0);
    EXPECT_EQ(dialog->GridPosition(), 1);
    EXPECT_EQ(controller->color, nullptr);
}

// Search folds case and normalises every letter, and looks in the number, name and
// NCS code; the first match in row order sets the position, and every colour that
// does not match is greyed out.
struct SearchCase {
    const char* name;
    std::u16string text;
    std::int32_t position;
    Labels enabled;
};

class SearchTest : public ColorManagerDialogTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTest, FindsAndGreysOut) {
    Open();
    Run({UserAction::Scroll(scrollBarItem, 2), UserAction::Type(searchItem, GetParam().text)});
    EXPECT_EQ(dialog->GridPosition(), GetParam().position);
    EXPECT_EQ(Item(scrollBarItem).value, GetParam().position);
    EXPECT_EQ(RowTexts(gridItem, true), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    SearchTexts, SearchTest,
    ::testing::Values(
        SearchCase{"LowerCaseFindsUpperCase", u"havbl", 2, {u"1007 HAVBLÅ"}},
        SearchCase{"UpperCaseFindsLowerCase", u"HVIT", 1, {u"1001 Hvit"}},
        SearchCase{
            "NonAsciiLowerCaseFindsBothCases", u"å", 2, {u"1004 Blå", u"1007 HAVBLÅ", u"1012 Mørk grå"}},
        SearchCase{
            "NonAsciiUpperCaseFindsBothCases", u"Å", 2, {u"1004 Blå", u"1007 HAVBLÅ", u"1012 Mørk grå"}},
        SearchCase{"AnUpperCaseLigatureLetter", u"ÆRFUGL", 2, {u"1003 Ærfugl"}},
        SearchCase{
            "ADecomposedLetterFindsTheComposedOne", u"gra\u030A", 1, {u"1011 Lys grå", u"1012 Mørk grå"}},
        SearchCase{"TheNcsCodeInNameMode", u"s 3050", 2, {u"1004 Blå", u"1005 Grønn"}},
        SearchCase{"TheFirstMatchInRowOrder", u"gr", 2, {u"1005 Grønn", u"1012 Mørk grå"}},
        SearchCase{"ASecondRowMatch", u"1011", 1, {u"1011 Lys grå"}},
        SearchCase{"NoMatchKeepsThePosition", u"zzz", 2, {}},
        SearchCase{"AnEmptyTextGoesBackToTheStart",
                   u"",
                   1,
                   {u"1001 Hvit", u"1002 Sort", u"1003 Ærfugl", u"1004 Blå", u"1005 Grønn", u"1006 Gul",
                    u"1011 Lys grå", u"1012 Mørk grå", u"1013 Sand"}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST_F(ColorManagerDialogTest, NcsCodesGreyOutColoursWithoutOneAndSurviveReopening) {
    Open();
    Run({UserAction::ChooseText(displayModeItem, u"NCS kode")});
    EXPECT_TRUE(vinra::showNcsCodes);
    const Labels cells = RowTexts(gridItem);
    EXPECT_EQ(cells[0], u"S 0500-N");
    EXPECT_EQ(cells[1], u"");
    EXPECT_FALSE(Item(gridItem).rows[1].enabled);  // Sort has no NCS code

    // A person cannot choose it, and the controller ignores it when asked.
    user.Queue(UserAction::ChooseRow(gridItem, 2));
    EXPECT_THROW(dialog->Panel().Invoke(), host::sim::DialogError);
    user.ClearQueue();
    const auto before = controller->color;
    controller->SelectColor(controller->colorChart->Rows()[0][1], true);
    EXPECT_EQ(controller->color, before);

    // Back to numbers and names.
    Run({UserAction::ChooseText(displayModeItem, u"Std.nr + Fargenavn")});
    EXPECT_FALSE(vinra::showNcsCodes);
    EXPECT_EQ(RowTexts(gridItem)[1], u"1002 Sort");

    // The next opening keeps the labels, and its popup shows their mode.
    Run({UserAction::ChooseText(displayModeItem, u"NCS kode")});
    Open();
    EXPECT_TRUE(vinra::showNcsCodes);
    EXPECT_EQ(RowTexts(gridItem)[0], u"S 0500-N");
    EXPECT_EQ(SelectedText(displayModeItem), u"NCS kode");
}

TEST_F(ColorManagerDialogTest, ControlsThatCanDoNothingAreDisabled) {
    Open();
    // A complete choice: add enabled; no palette entry selected: "Slett" disabled;
    // nothing differs from the project: "Lag materialer" disabled.
    EXPECT_TRUE(Item(addItem).enabled);
    EXPECT_FALSE(Item(deleteItem).enabled);
    EXPECT_FALSE(Item(createItem).enabled);
    user.Queue(UserAction::Click(deleteItem));
    EXPECT_THROW(dialog->Panel().Invoke(), host::sim::DialogError);
    user.ClearQueue();

    Run({UserAction::Click(addItem)});
    EXPECT_EQ(controller->palette.size(), 1u);
    EXPECT_TRUE(Item(createItem).enabled);
    EXPECT_FALSE(Item(deleteItem).enabled);
    Run({UserAction::ChooseRow(paletteItem, 1)});
    EXPECT_TRUE(Item(deleteItem).enabled);
    Run({UserAction::Click(deleteItem)});
    EXPECT_TRUE(controller->palette.empty());
    EXPECT_FALSE(Item(deleteItem).enabled);
    EXPECT_FALSE(Item(createItem).enabled);  // back to what the project holds
    EXPECT_TRUE(controller->removedMaterialNames.size() == 1u);

    // A chart without colours: nothing to add.
    Run({UserAction::ChooseText(chartItem, u"Tom")});
    EXPECT_FALSE(Item(addItem).enabled);
    EXPECT_TRUE(RowTexts(glossItem).empty());
    EXPECT_TRUE(RowTexts(productItem).empty());
}

TEST_F(ColorManagerDialogTest, LagMaterialerWithNothingToMakeMakesNoUndoStep) {
    Open();
    controller->CreateMaterials();
    EXPECT_TRUE(host.UndoHistory().empty());
    Run({UserAction::Click(addItem), UserAction::Click(createItem)});
    EXPECT_EQ(host.UndoHistory().size(), 1u);
    controller->CreateMaterials();  // made already
    EXPECT_EQ(host.UndoHistory().size(), 1u);
    // A run that only deletes is one step too, and its undo gives the material back.
    const std::vector<std::string> made = MaterialNames();
    Run({UserAction::ChooseRow(paletteItem, 1), UserAction::Click(deleteItem),
         UserAction::Click(createItem)});
    EXPECT_EQ(host.UndoHistory().size(), 2u);
    EXPECT_NE(MaterialNames(), made);
    ASSERT_EQ(host.Undo(), NoError);
    EXPECT_EQ(MaterialNames(), made);
}

TEST_F(ColorManagerDialogTest, ListModeKeepsTheSelectionByIdentity) {
    Open();
    Run({UserAction::Click(addItem), UserAction::ChooseText(productItem, u"Tak og vegg"),
         UserAction::Click(addItem), UserAction::ChooseRow(paletteItem, 2), UserAction::Click(iconModeItem)});
    EXPECT_TRUE(vinra::colorManagerIconMode);
    EXPECT_EQ(Item(paletteItem).viewMode, DG::IconMode);
    EXPECT_EQ(std::make_pair(Item(paletteItem).cellWidth, Item(paletteItem).cellHeight),
              std::make_pair(short(92), short(68)));
    EXPECT_EQ(RowTexts(paletteItem),
              (Labels{u"1001 P1 05", u"1001 P2 05"}));  // a short label under each swatch
    EXPECT_EQ(Item(paletteItem).selected, 2);
    ASSERT_NE(Item(paletteItem).rows[0].icon.GetImage(), nullptr);
    EXPECT_EQ(Item(paletteItem).rows[0].icon.GetImage()->GetWidth(), 50);

    Run({UserAction::Click(listModeItem)});
    EXPECT_FALSE(vinra::colorManagerIconMode);
    EXPECT_EQ(RowTexts(paletteItem),
              (Labels{u"1001 Hvit · 05 Helmatt\nInnevegg", u"1001 Hvit · 05 Helmatt\nTak og vegg"}));
    EXPECT_EQ(Item(paletteItem).selected, 2);
    EXPECT_EQ(Item(paletteItem).rows[0].icon.GetImage()->GetWidth(), 33);

    // The entry removed is the one selected.
    Run({UserAction::Click(deleteItem)});
    ASSERT_EQ(controller->palette.size(), 1u);
    EXPECT_EQ(tessel::ToUtf8(controller->palette[0]->product->Name()), "Innevegg");
}

}  // namespace

namespace {

// "Lukk", "Gå til palett" and the close box with unsaved changes ask whether to make
// the materials first; each answer, for each way of closing.
enum class Leave { Lukk, GoToPalette, CloseBox };
struct UnsavedCase {
    const char* name;
    Leave leave;
    short answer;
};

class UnsavedChangesTest : public ColorManagerDialogTest, public ::testing::WithParamInterface<UnsavedCase> {
protected:
    static UserAction LeaveAction(Leave leave) {
        switch (leave) {
            case Leave::Lukk: return UserAction::Click(closeItem);
            case Leave::GoToPalette: return UserAction::Click(goToPaletteItem);
            case Leave::CloseBox: break;
        }
        return UserAction::Close();
    }
};

TEST_P(UnsavedChangesTest, AskToMakeDiscardOrGoBack) {
    const UnsavedCase& c = GetParam();
    Open();
    user.Queue(UserAction::Click(addItem));
    user.Queue(LeaveAction(c.leave));
    user.Queue(UserAction::Click(c.answer));  // on the question, the frontmost window
    if (c.answer == goBackButton) {
        // Back in the window, which still holds the change: made by hand, then closed
        // without a question.
        user.Queue(UserAction::Click(createItem));
        user.Queue(LeaveAction(c.leave));
    }
    const bool accepted = dialog->Panel().Invoke();
    EXPECT_EQ(user.Pending(), 0u);
    user.ClearQueue();
    EXPECT_EQ(accepted, c.leave == Leave::GoToPalette);
    const std::vector<std::string> made =
        c.answer == discardButton
            ? std::vector<std::string>{}
            : std::vector<std::string>{tessel::ToUtf8(vinra::MaterialName(*controller->palette[0]))};
    EXPECT_EQ(MaterialNames(), made);
    EXPECT_EQ(host.UndoHistory().size(), made.empty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryWayAndAnswer, UnsavedChangesTest,
                         ::testing::Values(UnsavedCase{"LukkMake", Leave::Lukk, 1},
                                           UnsavedCase{"LukkDiscard", Leave::Lukk, 2},
                                           UnsavedCase{"LukkGoBack", Leave::Lukk, 3},
                                           UnsavedCase{"GoToPaletteMake", Leave::GoToPalette, 1},
                                           UnsavedCase{"GoToPaletteDiscard", Leave::GoToPalette, 2},
                                           UnsavedCase{"GoToPaletteGoBack", Leave::GoToPalette, 3},
                                           UnsavedCase{"CloseBoxMake", Leave::CloseBox, 1},
                                           UnsavedCase{"CloseBoxDiscard", Leave::CloseBox, 2},
                                           UnsavedCase{"CloseBoxGoBack", Leave::CloseBox, 3}),
                         [](const ::testing::TestParamInfo<UnsavedCase>& info) { return info.param.name; });

TEST_F(ColorManagerDialogTest, TheQuestionNamesItsAnswersAndIsNotAskedWithoutChanges) {
    Open();
    // No change: no question.
    user.Queue(UserAction::Click(closeItem));
    EXPECT_FALSE(dialog->Panel().Invoke());
    EXPECT_EQ(user.Pending(), 0u);

    // A deletion is a change too; the question as a person sees it.
    AddMaterial(vinra::MaterialName(*controller->Catalogue().Variations()[0]));
    Open();
    ASSERT_EQ(controller->palette.size(), 1u);
    std::vector<host::sim::ItemView> question;
    user.Queue(UserAction::ChooseRow(paletteItem, 1));
    user.Queue(UserAction::Click(deleteItem));
    user.Queue(UserAction::Click(closeItem));
    // The question is looked at when it waits for its answer.
    user.SetSupplier([&](DG::Impl::PanelState& panel) {
        if (!question.empty()) return false;
        question = host::sim::ViewWindow(panel.id).items;
        user.Queue(UserAction::Click(makeButton));
        return false;
    });
    EXPECT_FALSE(dialog->Panel().Invoke());
    user.SetSupplier({});
    ASSERT_EQ(question.size(), 5u);
    EXPECT_EQ(question[0].text, u"Lag materialer");
    EXPECT_EQ(question[1].text, u"Forkast endringer");
    EXPECT_EQ(question[2].text, u"Gå tilbake");
    EXPECT_EQ(question[3].text, u"Fargepaletten har endringer som ikke er laget til materialer.");
    // Made: the deleted material is gone from the project.
    EXPECT_TRUE(MaterialNames().empty());
}

}  // namespace

namespace {

// The current colour is marked whenever the page shown holds it, after every refill.
struct MarkCase {
    const char* name;
    std::u16string color;
    std::vector<UserAction> actions;
    std::u16string marked;
};

class MarkTest : public ColorManagerDialogTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, TheCurrentColourStaysMarked) {
    Open();
    std::vector<UserAction> actions{UserAction::ChooseText(gridItem, GetParam().color)};
    actions.insert(actions.end(), GetParam().actions.begin(), GetParam().actions.end());
    Run(actions);
    EXPECT_EQ(SelectedText(gridItem), GetParam().marked);
    // The choice itself stays, marked or not.
    EXPECT_EQ(tessel::ToUtf8(controller->color->Id()), tessel::ToUtf8(GetParam().color.substr(0, 4)));
}

INSTANTIATE_TEST_SUITE_P(
    Refills, MarkTest,
    ::testing::Values(
        MarkCase{"Wheel", u"1003 Ærfugl", {UserAction::Wheel(gridItem, {{0, 1}})}, u"1003 Ærfugl"},
        MarkCase{"ScrollBar",
                 u"1003 Ærfugl",
                 {UserAction::Scroll(scrollBarItem, 2), UserAction::Scroll(scrollBarItem, 1)},
                 u"1003 Ærfugl"},
        MarkCase{"Search", u"1003 Ærfugl", {UserAction::Type(searchItem, u"ærf")}, u"1003 Ærfugl"},
        MarkCase{"DisplayMode",
                 u"1003 Ærfugl",
                 {UserAction::ChooseText(displayModeItem, u"NCS kode")},
                 u"S 1005-Y20R"},
        MarkCase{"OffThePage", u"1001 Hvit", {UserAction::Wheel(gridItem, {{0, 1}})}, u"(none)"},
        MarkCase{"BackOnThePage",
                 u"1001 Hvit",
                 {UserAction::Wheel(gridItem, {{0, 1}}), UserAction::Wheel(gridItem, {{0, -1}})},
                 u"1001 Hvit"}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// A colour chosen for the user (a chart chosen, the display mode leaving the chosen
// colour without a label) is one the grid offers where it stands: the first cell a
// click could choose, or none, so that the lists below and the add button belong to
// a colour the user sees.
struct OfferedCase {
    const char* name;
    std::vector<UserAction> actions;
    std::u16string marked;  // the grid's marked cell, "(none)" for none
    const char* color;      // the controller's colour, "" for none
};

class OfferedColourTest : public ColorManagerDialogTest, public ::testing::WithParamInterface<OfferedCase> {};

TEST_P(OfferedColourTest, TheChosenColourIsOneTheGridOffers) {
    Open();
    Run(GetParam().actions);
    EXPECT_EQ(SelectedText(gridItem), GetParam().marked);
    EXPECT_EQ(controller->color ? tessel::ToUtf8(controller->color->Id()) : "", GetParam().color);
    const bool chosen = *GetParam().color != 0;
    EXPECT_EQ(Item(addItem).enabled, chosen);
    EXPECT_EQ(RowTexts(glossItem).empty(), !chosen);
}

INSTANTIATE_TEST_SUITE_P(
    ChoicesMadeForTheUser, OfferedColourTest,
    ::testing::Values(
        // The search pages Klassisk to 1007, its last column: 1001 is off the page.
        OfferedCase{"ChartWithSearchMatchOffThePage",
                    {UserAction::Type(searchItem, u"havblå"), UserAction::ChooseText(chartItem, u"Struktur"),
                     UserAction::ChooseText(chartItem, u"Klassisk")},
                    u"1007 HAVBLÅ",
                    "1007"},
        // No colour of Struktur matches: every cell is greyed, none can be clicked.
        OfferedCase{"ChartWithoutSearchMatch",
                    {UserAction::Type(searchItem, u"havblå"), UserAction::ChooseText(chartItem, u"Struktur")},
                    u"(none)",
                    ""},
        // The grid at its second position; 1002 has no NCS code, 1003 is the first that
        // has one there.
        OfferedCase{"NcsModeOnTheSecondPage",
                    {UserAction::Scroll(scrollBarItem, 2), UserAction::ChooseText(gridItem, u"1002 Sort"),
                     UserAction::ChooseText(displayModeItem, u"NCS kode")},
                    u"S 1005-Y20R",
                    "1003"}),
    [](const ::testing::TestParamInfo<OfferedCase>& info) { return info.param.name; });

TEST_F(ColorManagerDialogTest, TheScrollBarShowsWhereAChartSwitchUnderASearchPagedTheGrid) {
    Open();
    // The search pages Klassisk to its second position, 1007 at the last column.
    Run({UserAction::Type(searchItem, u"havblå"), UserAction::ChooseText(chartItem, u"Struktur"),
         UserAction::ChooseText(chartItem, u"Klassisk")});
    EXPECT_EQ(dialog->GridPosition(), 2);
    EXPECT_EQ(Item(scrollBarItem).value, 2);
    // One wheel step back goes from there to the first position.
    Run({UserAction::Wheel(gridItem, {{0, -1}})});
    EXPECT_EQ(dialog->GridPosition(), 1);
    EXPECT_EQ(Item(scrollBarItem).value, 1);
}

TEST_F(ColorManagerDialogTest, TheNearestColourNoteFollowsTheDisplayMode) {
    Open();
    Run({UserAction::Type(searchItem, u"20 20 20")});
    EXPECT_EQ(View(26).text, u"Nærmeste farge: 1002 Sort, ΔE 0,0 (Klassisk)");
    EXPECT_EQ(SelectedText(gridItem), u"1002 Sort");
    // 1002 has no NCS code, so in NCS mode it can be neither chosen nor found: the note
    // names the nearest colour that can, instead of one the grid no longer offers.
    Run({UserAction::ChooseText(displayModeItem, u"NCS kode")});
    EXPECT_NE(View(26).text, u"Nærmeste farge: 1002 Sort, ΔE 0,0 (Klassisk)");
    // It is far from the typed colour, and the note says so; the grid chooses it and
    // offers it ungreyed.
    EXPECT_EQ(View(26).text.rfind(u"Ingen farge innen ΔE 5; nærmest: 1012 Mørk grå, ΔE ", 0), 0u)
        << tessel::ToUtf8(View(26).text);
    EXPECT_EQ(SelectedText(gridItem), u"S 7000-N");  // 1012 Mørk grå
    EXPECT_TRUE(Item(addItem).enabled);
    Run({UserAction::ChooseText(displayModeItem, u"Std.nr + Fargenavn")});
    EXPECT_EQ(View(26).text, u"Nærmeste farge: 1002 Sort, ΔE 0,0 (Klassisk)");
}

TEST_F(ColorManagerDialogTest, ASearchWithoutMatchNamesTheChartsThatHaveOne) {
    Open();
    // Kalk is in Struktur only; Kystgrå in the exterior Kyst, which is not listed here.
    Run({UserAction::Type(searchItem, u"KALK")});
    EXPECT_EQ(View(26).text, u"Ingen treff i dette fargekartet. Treff i «Struktur».");
    EXPECT_TRUE(RowTexts(gridItem, true).empty());
    Run({UserAction::ChooseText(chartItem, u"Struktur")});
    EXPECT_EQ(View(26).text, u"");
    EXPECT_EQ(RowTexts(gridItem, true), Labels{u"1021 Kalk"});
    // Nothing of the paint type matches: the note says so, and nothing is chosen.
    Run({UserAction::ChooseText(chartItem, u"Klassisk"), UserAction::Type(searchItem, u"kystgrå")});
    EXPECT_EQ(View(26).text, u"Ingen treff");
    EXPECT_EQ(SelectedText(gridItem), u"(none)");
    EXPECT_TRUE(RowTexts(glossItem).empty());
    EXPECT_FALSE(Item(addItem).enabled);
    // The message line is the search's own, for any note.
    dialog->ShowSearchNote(u"Nærmeste farge: 1001 Hvit");
    EXPECT_EQ(View(26).text, u"Nærmeste farge: 1001 Hvit");
}

}  // namespace

namespace {

TEST_F(ColorManagerDialogTest, AddsAndRemovalsChangeRowsAsAFullRefillWouldShowThem) {
    Open();
    for (const bool iconMode : {false, true}) {
        Run({UserAction::Click(iconMode ? iconModeItem : listModeItem),
             UserAction::ChooseText(gridItem, u"1001 Hvit"), UserAction::Click(addItem),
             UserAction::ChooseText(productItem, u"Tak og vegg"), UserAction::Click(addItem),
             UserAction::ChooseText(gridItem, u"1013 Sand"), UserAction::Click(addItem),
             UserAction::ChooseRow(paletteItem, 2), UserAction::Click(deleteItem),
             UserAction::ChooseText(gridItem, u"1002 Sort"), UserAction::Click(addItem)});
        const auto rows = [&] {
            std::vector<std::pair<std::u16string, DG::Icon>> shown;
            for (const auto& row : Item(paletteItem).rows) shown.emplace_back(row.text, row.icon);
            return shown;
        };
        const auto changed = rows();
        ASSERT_EQ(changed.size(), controller->palette.size()) << iconMode;
        dialog->SetPalette(controller->palette);
        EXPECT_EQ(rows(), changed) << iconMode;
        for (std::size_t i = controller->palette.size(); i-- > 0;)
            controller->RemoveFromPalette(controller->palette[i]);
        EXPECT_TRUE(Item(paletteItem).rows.empty());
    }
}

}  // namespace
