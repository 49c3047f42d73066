// The contrast window's controller on the stand-in host: the project's pairs by the
// chosen rule, the nearest sold colours that would pass (of the surface's product and
// gloss where any passes, else of any), and a suggestion put on the colour manager's
// palette list, which its next opening takes up and "Lag materialer" makes.

#include "src/Controllers/ContrastController.hpp"

#include <gtest/gtest.h>

#include <set>

#include "src/Contrast/ContrastCheck.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Controllers/PaletteAdditions.hpp"
#include "src/Dialogs/DialogFlags.hpp"
#include "tests/src/Dialogs/ColorManagerDialogFixture.hpp"
#include "tests/support/ContrastScene.hpp"

namespace {

using testing_support::PaintName;
using vinra::ContrastRule;

class ContrastControllerTest : public testing_support::ProjectFixture {
protected:
    ContrastControllerTest() {
        WriteFile("vinra_product_db.xml", testing_support::dialogCatalogue);
        vinra::ForgetContrastVerdicts();
        vinra::TakePaletteAdditions();
        blue = Paint(u"1004", u"Blå", u"S 3050-R80B", u"Lum20", 40 / 255.0, 60 / 255.0, 160 / 255.0);
        seaBlue = Paint(u"1007", u"HAVBLÅ", u"S 4040-B", u"Lum18", 30 / 255.0, 90 / 255.0, 140 / 255.0);
    }
    ~ContrastControllerTest() override {
        vinra::contrastRule = ContrastRule::Tek17;
        vinra::TakePaletteAdditions();
    }

    API_AttributeIndex Paint(const std::u16string& id, const std::u16string& name, const std::u16string& ncs,
                             const std::u16string& lum, double r, double g, double b) {
        const API_AttributeIndex index =
            AddMaterial(PaintName({u"P1", u"Tno", id, name, ncs, lum, u"Innevegg", u"G05"}));
        host.Setup().materials[static_cast<std::size_t>(index - 1)].record.material.surfaceRGB = {r, g, b};
        return index;
    }
    // A wall of 1004 Blå (LRV 20) on side 1 with a door standing in it.
    API_Guid Scene(API_AttributeIndex door) { return testing_support::WallWithDoor(host, blue, door); }

    API_AttributeIndex blue = 0, seaBlue = 0;
};

TEST_F(ContrastControllerTest, FailingPairsComeFirstAndTheRuleChecksThemAgain) {
    Scene(seaBlue);
    vinra::ContrastController controller("vinra_product_db.xml");
    ASSERT_EQ(controller.Pairs().size(), 2u);
    EXPECT_TRUE(controller.Pairs()[0].checked);
    EXPECT_FALSE(controller.Pairs()[0].score.passes) << "18 against 20: K 0.10";
    EXPECT_FALSE(controller.Pairs()[1].checked) << "the wall's side 2 shows no material the host can tell";
    ASSERT_NE(controller.SelectedPair(), nullptr);
    EXPECT_EQ(controller.SelectedPair()->pair.side, 1);

    controller.SelectRule(ContrastRule::Bs8300);
    EXPECT_EQ(vinra::contrastRule, ContrastRule::Bs8300) << "the live check follows the window's rule";
    EXPECT_NEAR(controller.Pairs()[0].score.value, 2, 1e-9);
    controller.SelectPair(1);
    EXPECT_TRUE(controller.Suggestions().empty()) << "none for a pair not checked";
    controller.SelectPair(7);
    EXPECT_EQ(controller.SelectedPair(), nullptr);
}

TEST_F(ContrastControllerTest, SuggestsTheNearestPassingColoursOfTheSameProductAndGloss) {
    Scene(seaBlue);
    vinra::ContrastController controller("vinra_product_db.xml");
    const auto& suggestions = controller.Suggestions();
    ASSERT_EQ(suggestions.size(), vinra::ContrastController::suggestionCount);
    std::set<const vinra::Color*> colours;
    double before = 0;
    for (const vinra::ContrastSuggestion& s : suggestions) {
        ASSERT_TRUE(s.variation);
        EXPECT_EQ(s.variation->product->Id(), u"P1");
        EXPECT_EQ(s.variation->gloss->Id(), u"G05");
        EXPECT_TRUE(s.score.passes);
        EXPECT_TRUE(vinra::Score(ContrastRule::Tek17, vinra::LrvOfColor(*s.variation->color).value, 20).passes);
        EXPECT_TRUE(colours.insert(s.variation->color.get()).second) << "each colour once";
        EXPECT_GE(s.deltaE, before) << "nearest first";
        before = s.deltaE;
    }
    // 1012 Mørk grå (LRV 10) is the nearest to 1007 that passes against 20.
    EXPECT_EQ(suggestions[0].variation->color->Id(), u"1012");
}

TEST_F(ContrastControllerTest, AMaterialNotOfTheCatalogueGetsAnySoldColour) {
    const API_AttributeIndex betong = AddMaterial(u"Betong");
    host.Setup().materials[static_cast<std::size_t>(betong - 1)].record.material.surfaceRGB = {0.48, 0.48, 0.48};  // LRV 19.6
    Scene(betong);
    vinra::ContrastController controller("vinra_product_db.xml");
    ASSERT_FALSE(controller.Pairs()[0].score.passes);
    EXPECT_TRUE(controller.Pairs()[0].firstMaterial->lrv.computed);
    ASSERT_FALSE(controller.Suggestions().empty());
    for (const vinra::ContrastSuggestion& s : controller.Suggestions()) EXPECT_TRUE(s.score.passes);
}

TEST_F(ContrastControllerTest, AChosenSuggestionGoesOnTheNextColourManagersPaletteList) {
    Scene(seaBlue);
    std::u16string name;
    {
        vinra::ContrastController controller("vinra_product_db.xml");
        controller.AddSuggestion(0);
        controller.AddSuggestion(0);  // once
        controller.AddSuggestion(9);  // no such suggestion: nothing
        ASSERT_EQ(vinra::QueuedPaletteAdditions().size(), 1u);
        name = vinra::QueuedPaletteAdditions()[0];
    }
    vinra::ColorManagerController manager("vinra_product_db.xml");
    EXPECT_TRUE(vinra::QueuedPaletteAdditions().empty()) << "the opening took the queue";
    EXPECT_TRUE(manager.HasUnsavedChanges());
    manager.CreateMaterials();
    bool made = false;
    for (const auto& slot : host.CurrentProject().materials) made = made || slot.name.ToU16() == name;
    EXPECT_TRUE(made) << "\"Lag materialer\" made the suggestion's material";
}

TEST_F(ContrastControllerTest, AQueuedVariationTheCatalogueNoLongerHasIsReportedAndDropped) {
    vinra::ContrastController controller("vinra_product_db.xml");  // an empty project: no pair
    EXPECT_TRUE(controller.Pairs().empty());
    EXPECT_TRUE(controller.Suggestions().empty());
    auto catalogue = vinra::ReadCatalogue("vinra_product_db.xml");
    vinra::QueuePaletteAddition(*catalogue->Variations().front());
    // Another catalogue, and a project without the first one's paint materials.
    WriteFile("vinra_product_db.xml", testing_support::smallCatalogue);
    host.Setup().materials.clear();
    testing_support::CapturedErrors errors;
    vinra::ColorManagerController manager("vinra_product_db.xml");
    EXPECT_FALSE(manager.HasUnsavedChanges());
    EXPECT_NE(errors.Text().find("Not put on the palette list, as the catalogue no longer has it: Vinra"),
              std::string::npos)
        << errors.Text();
    EXPECT_TRUE(vinra::QueuedPaletteAdditions().empty());
}

}  // namespace
