// The replacement the colour manager offers for a material the catalogue no longer
// sells (the nearest sold colour within CIEDE2000 5) or now names otherwise (the
// catalogue's variation of today): the palette row that names it, and the question of
// "Slett" and of "Erstatt" (dialog 32504) with it preselected.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "host/sim/ElementSpec.hpp"
#include "src/Dialogs/ColorManagerEntries.hpp"
#include "src/Dialogs/PaletteDialog.hpp"
#include "src/Dialogs/ReplaceMaterialDialog.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/src/Dialogs/ColorManagerDialogFixture.hpp"
#include "tests/support/PictureText.hpp"
#include "tools/vinra-sim/ProjectFile.hpp"

namespace {

using host::sim::UserAction;
using testing_support::PaintName;
using Labels = std::vector<std::u16string>;

using namespace testing_support::colorManagerItems;

constexpr short replaceItem = 27;
constexpr short questionId = 32504, answerReplace = 1, candidateItem = 4;

// A colour gone since (white, so 1001 Hvit is sold at no difference), one gone in a
// colour no sold one comes near, a material of today, and one made before 1003 was
// renamed "Ærfugl"; a wall shows the first, second and fourth.
const std::u16string kritt =
    PaintName({u"P1", u"Tno", u"1999", u"Kritt", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G05"});
const std::u16string rosa =
    PaintName({u"P1", u"Tno", u"1998", u"Rosa", u"S 1050-R", u"Lum40", u"Innevegg", u"G05"});
const std::u16string sand =
    PaintName({u"P2", u"Tno", u"1013", u"Sand", u"S 2010-Y30R", u"Lum55", u"Tak og vegg", u"G10"});
const std::u16string gammel =
    PaintName({u"P1", u"Tno", u"1003", u"Gammel", u"S 1005-Y20R", u"Lum60", u"Innevegg", u"G05"});
// The variations offered for kritt and gammel.
const std::u16string hvit =
    PaintName({u"P1", u"Tno", u"1001", u"Hvit", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G05"});
const std::u16string aerfugl =
    PaintName({u"P1", u"Tno", u"1003", u"Ærfugl", u"S 1005-Y20R", u"Lum60", u"Innevegg", u"G05"});

// Every line of every row of the list shows whole where the list draws it: the swatch
// and its margins off the list's inner width.
void ExpectEveryLineWhole(const DG::Impl::ItemState& list) {
    ASSERT_FALSE(list.rows.empty());
    const double textWidth = list.rect.width - 2 - (2 + 33 + 6) - 2;
    for (const auto& row : list.rows)
        for (std::size_t begin = 0, end = 0; begin <= row.text.size(); begin = end + 1) {
            end = std::min(row.text.find(u'\n', begin), row.text.size());
            const std::u16string line = row.text.substr(begin, end - begin);
            EXPECT_LE(testing_support::RowTextWidth(line), textWidth) << tessel::ToUtf8(line);
        }
}

class ReplacementOfferTest : public testing_support::ColorManagerDialogFixture {
protected:
    ReplacementOfferTest() {
        for (const auto& [name, surface] : {std::pair{kritt, API_RGBColor{1, 1, 1}},
                                            {rosa, API_RGBColor{0.9, 0.1, 0.5}},
                                            {sand, API_RGBColor{210 / 255.0, 190 / 255.0, 150 / 255.0}},
                                            {gammel, API_RGBColor{200 / 255.0, 190 / 255.0, 170 / 255.0}}}) {
            const API_AttributeIndex index = AddMaterial(name);
            host.Setup().materials[static_cast<std::size_t>(index - 1)].record.material.surfaceRGB = surface;
        }
        host::sim::StoredElement wall = host::sim::ElementSpec::Wall({0, 0}, {5, 0}, 0.2, 2.7);
        wall.record.wall.surfaces[0] = {1, 1};
        wall.record.wall.surfaces[1] = {2, 1};
        wall.record.wall.surfaces[2] = {4, 1};
        this->wall = host.AddElement(wall);
    }

    // The material the wall's surface shows, by name.
    std::u16string WallSurface(std::size_t surface) const {
        const API_AttributeIndex index = host.Element(wall)->record.wall.surfaces[surface].material;
        return host.Attribute(API_MaterialID, index)->name.ToU16();
    }
    std::vector<std::u16string> PaletteNames() const {
        std::vector<std::u16string> names;
        for (const auto& entry : controller->palette) names.push_back(vinra::MaterialName(*entry));
        return names;
    }

    API_Guid wall;
};

TEST_F(ReplacementOfferTest, RowsNameTheOfferWithoutCuttingTheMarkOrTheCount) {
    Open();
    // The offer begins the second line, the gloss left at its key; a material with no
    // sold colour near is shown as before.
    EXPECT_EQ(RowTexts(paletteItem),
              (Labels{u"utgått · 1999 Kritt · 05\n→ 1001 Hvit · Innevegg\ni bruk i 1 element",
                      u"utgått · 1998 Rosa · 05 Helmatt\nInnevegg\ni bruk i 1 element",
                      u"1013 Sand · 10 Matt\nTak og vegg\nikke i bruk",
                      u"omdøpt · 1003 Gammel · 05\n→ Ærfugl · Innevegg\ni bruk i 1 element"}));
    // Every line shows whole where the list draws it.
    ExpectEveryLineWhole(Item(paletteItem));
    // Under an icon there is no room for it; the popups of the question name the entry
    // as it stands, its gloss whole.
    Run({UserAction::Click(iconModeItem)});
    EXPECT_EQ(RowTexts(paletteItem),
              (Labels{u"1999 P1 05 utgått", u"1998 P1 05 utgått", u"1013 P2 10", u"1003 P1 05 omdøpt"}));
}

// The colour manager and the painter palette with the shipped catalogue, on a project
// the sessions open, of materials made before the catalogue renamed or stopped selling
// a colour, a gloss or a product.
class OlderCatalogueRowsTest : public testing_support::ColorManagerDialogFixture,
                               public testing::WithParamInterface<const char*> {
protected:
    OlderCatalogueRowsTest() {
        std::ifstream in(std::string(VINRA_SOURCE_DIR) + "/data/vinra_product_db.xml", std::ios::binary);
        WriteFile("vinra_product_db.xml",
                  std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        const std::string path = std::string(VINRA_SOURCE_DIR) + "/tests/e2e/projects/" + GetParam();
        tools::session::OpenProject(host, tools::session::ReadProjectFile(path), elements, path);
    }
    ~OlderCatalogueRowsTest() override { painter.reset(); }

    tools::session::Elements elements;
    vinra::PaletteController painterController{"vinra_product_db.xml"};
    std::unique_ptr<vinra::dialogs::PaletteDialog> painter;
};

// The mark, the offer of what replaces an entry and the count of its uses are never
// cut off a row's end, in either list.
TEST_P(OlderCatalogueRowsTest, EveryLineOfEveryRowShowsWhole) {
    Open();
    ASSERT_TRUE(dialog->IsReady());
    bool offered = false;
    for (const auto& row : Item(paletteItem).rows) offered |= row.text.find(u'\u2192') != std::u16string::npos;
    EXPECT_TRUE(offered) << "a row that names its offer";
    {
        SCOPED_TRACE("the colour manager");
        ExpectEveryLineWhole(Item(paletteItem));
    }
    dialog.reset();
    painter = std::make_unique<vinra::dialogs::PaletteDialog>(painterController);
    SCOPED_TRACE("the painter palette");
    ExpectEveryLineWhole(painter->Panel().State().items.at(vinra::dialogs::PaletteDialog::materialListItem - 1));
}

INSTANTIATE_TEST_SUITE_P(Projects, OlderCatalogueRowsTest,
                         testing::Values("older-catalogue.json", "older-catalogue-renamed.json"));

// "Slett" of an entry in use asks with its offer chosen; the offer joins the list,
// unsaved, only when it is what replaces the entry.
TEST_F(ReplacementOfferTest, TheDeleteQuestionPreselectsTheOffer) {
    struct Case {
        const char* what;
        short row;
        std::u16string chosen;  // empty: the question's preselection stands
        std::u16string replacement;
        bool offerListed;  // the offer put on the list
    };
    const Case cases[] = {
        {"a discontinued colour's offer", 1, u"", hvit, true},
        {"another chosen instead", 1, u"1013 Sand · 10 Matt · Tak og vegg", sand, false},
        {"no sold colour near: the first entry, as ever", 2, u"", kritt, false},
        {"a renamed colour's variation of today", 4, u"", aerfugl, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        const std::vector<std::u16string> before = PaletteNames();
        const std::u16string removed = before[static_cast<std::size_t>(c.row - 1)];
        std::vector<UserAction> actions{UserAction::ChooseRow(paletteItem, c.row),
                                        UserAction::Click(deleteItem)};
        if (!c.chosen.empty()) actions.push_back(UserAction::ChooseText(candidateItem, c.chosen, questionId));
        actions.push_back(UserAction::Click(answerReplace, questionId));
        Run(actions);
        ASSERT_EQ(controller->replacements.count(removed), 1u);
        EXPECT_EQ(controller->replacements.at(removed), c.replacement);
        std::vector<std::u16string> expected = before;
        expected.erase(expected.begin() + (c.row - 1));
        if (c.offerListed) expected.push_back(c.replacement);
        EXPECT_EQ(PaletteNames(), expected);
    }
}

// The offer already on the list is the list's entry, once among the candidates.
TEST_F(ReplacementOfferTest, AnOfferTheListHoldsIsItsEntry) {
    AddMaterial(hvit);
    Open();
    ASSERT_EQ(controller->palette.size(), 5u);
    EXPECT_EQ(controller->ListedOffer(*controller->palette[0]), controller->palette[4]);
    Run({UserAction::ChooseRow(paletteItem, 1), UserAction::Click(deleteItem),
         UserAction::Click(answerReplace, questionId)});
    EXPECT_EQ(controller->replacements.at(kritt), hvit);
    EXPECT_EQ(controller->palette.size(), 4u);
}

// "Erstatt" of an entry whose offer the project lacks: the offer, preselected, is put
// on the list and made first, then it replaces the entry on every surface.
TEST_F(ReplacementOfferTest, ReplacingByTheOfferMakesItThenReplaces) {
    Open();
    Run({UserAction::ChooseRow(paletteItem, 1), UserAction::Click(replaceItem),
         UserAction::Click(answerReplace, questionId)});
    EXPECT_EQ(WallSurface(0), hvit);
    EXPECT_EQ(WallSurface(1), rosa);
    EXPECT_EQ(WallSurface(2), gammel);
    EXPECT_EQ(host.UndoHistory(),
              (std::vector<std::string>{"Create/Delete surface materials", "Replace surface material"}));
    EXPECT_EQ(PaletteNames(), (std::vector<std::u16string>{kritt, rosa, sand, gammel, hvit}));
    // Made, and nothing left unsaved: the old material stays, as "Erstatt" leaves it.
    EXPECT_TRUE(controller->IsMade(*controller->palette[4]));
    EXPECT_FALSE(controller->HasUnsavedChanges());
    EXPECT_NE(MaterialNames().end(),
              std::find(MaterialNames().begin(), MaterialNames().end(), tessel::ToUtf8(kritt)));
}

// With no other entry made, "Erstatt" acts on an entry that has an offer, never on one
// without.
TEST_F(ReplacementOfferTest, ReplaceActsOnAnEntryWithAnOfferAlone) {
    for (const auto& [name, surface, replaceable] :
         {std::tuple{kritt, API_RGBColor{1, 1, 1}, true}, {rosa, API_RGBColor{0.9, 0.1, 0.5}, false}}) {
        SCOPED_TRACE(tessel::ToUtf8(name));
        host.Setup().materials.clear();
        AddMaterial(name);
        host.Setup().materials[0].record.material.surfaceRGB = surface;
        Open();
        ASSERT_EQ(controller->palette.size(), 1u);
        EXPECT_EQ(controller->CanReplace(*controller->palette[0]), replaceable);
        Run({UserAction::ChooseRow(paletteItem, 1)});
        EXPECT_EQ(Item(replaceItem).enabled, replaceable);
    }
}

// The question names every candidate whole in its popup, in either mode of the list:
// the longest colour and gloss names of the catalogue with its longest product name.
TEST_F(ReplacementOfferTest, TheQuestionShowsEveryCandidateWhole) {
    const std::u16string granitt = PaintName(
        {u"P9", u"Tno", u"1997", u"Gammel granitt", u"S 3502-Y", u"Lum30", u"Innevegg Helmatt", u"G05"});
    AddMaterial(granitt);
    for (const bool iconMode : {false, true}) {
        SCOPED_TRACE(iconMode ? "icon mode" : "list mode");
        Open();
        vinra::colorManagerIconMode = iconMode;
        const std::vector<std::shared_ptr<vinra::ProductVariation>>& palette = controller->palette;
        const std::vector<std::shared_ptr<vinra::ProductVariation>> others(palette.begin() + 1, palette.end());
        vinra::dialogs::ReplaceMaterialDialog question(vinra::dialogs::ReplaceMaterialDialog::Purpose::Delete,
                                                       palette.front(), vinra::MaterialUse{1, 1}, others,
                                                       nullptr);
        const DG::Impl::ItemState& popup =
            question.Panel().State().items[static_cast<std::size_t>(candidateItem - 1)];
        ASSERT_EQ(popup.rows.size(), others.size());
        // Where the picture draws a popup's text: after the swatch and its margins,
        // before the arrow and its margin.
        const double room = popup.rect.width - (4 + vinra::dialogs::paletteListSwatchSize + 4) -
                            (12 + popup.rect.height * 0.3);
        for (const auto& row : popup.rows)
            EXPECT_LE(testing_support::RowTextWidth(row.text), room) << tessel::ToUtf8(row.text);
        EXPECT_EQ(popup.rows.back().text, u"utgått · 1997 Gammel granitt · 05 Helmatt · Innevegg Helmatt");
    }
    vinra::colorManagerIconMode = false;
}

}  // namespace
