#pragma once
// The colour manager on the stand-in host with the add-on's installed resources and
// images, a catalogue of its own in the add-on folder and a scripted user.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <memory>
#include <string>
#include <vector>

#include "host/sim/DialogManager.hpp"
#include "host/sim/ScriptedUser.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Dialogs/ColorManagerDialog.hpp"
#include "src/Dialogs/DialogFlags.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace testing_support {

namespace colorManagerItems {
// Item numbers of dialog 32501.
enum : short {
    createItem = 1,
    closeItem = 2,
    logoItem = 4,
    displayModeItem = 5,
    paintTypeItem = 6,
    chartItem = 7,
    textureItem = 8,
    searchItem = 10,
    gridItem = 11,
    scrollBarItem = 14,
    glossItem = 15,
    productItem = 16,
    addItem = 17,
    listModeItem = 20,
    iconModeItem = 21,
    paletteItem = 22,
    deleteItem = 24,
    goToPaletteItem = 25,
    noteItem = 26,
};
}  // namespace colorManagerItems

// Chart "Klassisk" (interior, untextured): row 1 holds seven colours, one more than
// the grid shows; row 2 three, so it ends in empty cells. 1002 has no NCS code,
// 1003 and 1007 have non-ASCII letters in both cases. Chart "Struktur" (interior,
// textures FIN and GROV) and "Tom" (interior, no colours); chart "Kyst" (exterior).
inline const char* const dialogCatalogue = R"(<Root>
  <Localization>
    <Localization id="1001" no="Hvit"/><Localization id="1002" no="Sort"/>
    <Localization id="1003" no="Ærfugl"/><Localization id="1004" no="Blå"/>
    <Localization id="1005" no="Grønn"/><Localization id="1006" no="Gul"/>
    <Localization id="1007" no="HAVBLÅ"/><Localization id="1011" no="Lys grå"/>
    <Localization id="1012" no="Mørk grå"/><Localization id="1013" no="Sand"/>
    <Localization id="1021" no="Kalk"/><Localization id="1031" no="Kystgrå"/>
    <Localization id="P1" no="Innevegg"/><Localization id="P2" no="Tak og vegg"/>
  </Localization>
  <Textures>
    <Texture id="no" no="Ingen"/>
    <Texture id="FIN" no="Fin" gsm="vinra_struktur_fin.gsm"/>
    <Texture id="GROV" no="Grov" gsm="vinra_struktur_grov.gsm"/>
  </Textures>
  <ColorCharts>
    <ColorChart id="C1" no="Klassisk" type="interior" texture="no"/>
    <ColorChart id="C2" no="Struktur" type="interior" texture="FIN GROV"/>
    <ColorChart id="C4" no="Tom" type="interior" texture="no"/>
    <ColorChart id="C3" no="Kyst" type="exterior" texture="no"/>
  </ColorCharts>
  <Colors>
    <Color id="1001" r="255" g="255" b="255" ncs="S 0500-N" luminance="92.5"/>
    <Color id="1002" r="20" g="20" b="20" ncs="" luminance="3"/>
    <Color id="1003" r="200" g="190" b="170" ncs="S 1005-Y20R" luminance="60"/>
    <Color id="1004" r="40" g="60" b="160" ncs="S 3050-R80B" luminance="20"/>
    <Color id="1005" r="40" g="140" b="60" ncs="S 3050-G" luminance="25"/>
    <Color id="1006" r="230" g="200" b="40" ncs="S 1070-Y" luminance="70"/>
    <Color id="1007" r="30" g="90" b="140" ncs="S 4040-B" luminance="18"/>
    <Color id="1011" r="200" g="200" b="200" ncs="S 2000-N" luminance="58"/>
    <Color id="1012" r="90" g="90" b="90" ncs="S 7000-N" luminance="10"/>
    <Color id="1013" r="210" g="190" b="150" ncs="S 2010-Y30R" luminance="55"/>
    <Color id="1021" r="240" g="235" b="225" ncs="S 0804-Y30R" luminance="85"/>
    <Color id="1031" r="120" g="130" b="135" ncs="S 4502-B" luminance="22"/>
  </Colors>
  <Glosses><Gloss id="G05" no="Helmatt"/><Gloss id="G10" no="Matt"/></Glosses>
  <Products><Product id="P1" icon="innevegg_helmatt.png"/><Product id="P2" icon="tak_og_vegg.png"/></Products>
  <Variations>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G05" std.nr="1001" produkter="P1"/>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G05" std.nr="1001" produkter="P2"/>
    <ProductVariation pos="1.1" colorchart="C1" baser="A" glansgrader="G10" std.nr="1001" produkter="P1"/>
    <ProductVariation pos="2.1" colorchart="C1" baser="C" glansgrader="G05" std.nr="1002" produkter="P1"/>
    <ProductVariation pos="3.1" colorchart="C1" baser="A" glansgrader="G05" std.nr="1003" produkter="P1"/>
    <ProductVariation pos="4.1" colorchart="C1" baser="B" glansgrader="G05" std.nr="1004" produkter="P1"/>
    <ProductVariation pos="5.1" colorchart="C1" baser="B" glansgrader="G05" std.nr="1005" produkter="P1"/>
    <ProductVariation pos="6.1" colorchart="C1" baser="A" glansgrader="G05" std.nr="1006" produkter="P1"/>
    <ProductVariation pos="7.1" colorchart="C1" baser="B" glansgrader="G05" std.nr="1007" produkter="P1"/>
    <ProductVariation pos="1.2" colorchart="C1" baser="A" glansgrader="G05" std.nr="1011" produkter="P1"/>
    <ProductVariation pos="2.2" colorchart="C1" baser="C" glansgrader="G05" std.nr="1012" produkter="P1"/>
    <ProductVariation pos="3.2" colorchart="C1" baser="A" glansgrader="G10" std.nr="1013" produkter="P2"/>
    <ProductVariation pos="1.1" colorchart="C2" baser="A" glansgrader="G10" std.nr="1021" produkter="P2"/>
    <ProductVariation pos="1.1" colorchart="C3" baser="A" glansgrader="G05" std.nr="1031" produkter="P1"/>
  </Variations>
</Root>)";

class ColorManagerDialogFixture : public ProjectFixture {
protected:
    // The buttons of the unsaved-changes question.
    static constexpr short makeButton = 1, discardButton = 2, goBackButton = 3;

    ColorManagerDialogFixture() {
        ResetFlags();
        WriteFile("vinra_product_db.xml", dialogCatalogue);
        boost::filesystem::create_directory(folder / "VinraLibrary");
        boost::filesystem::create_directory_symlink(host::sim::InstalledAddOnFolder() + "/Icons",
                                                    folder / "Icons");
        host.SetLocalApplicationDataFolder((folder / "LocalAppData").string());
        user.ClearQueue();
    }
    ~ColorManagerDialogFixture() override {
        user.ClearQueue();
        dialog.reset();
        controller.reset();
        ResetFlags();
    }

    static void ResetFlags() {
        vinra::showNcsCodes = vinra::colorManagerIconMode = vinra::textureLibraryLoaded = false;
    }

    // A new controller and dialog, as the opener builds them; the one open before goes first.
    void Open() {
        dialog.reset();
        controller = std::make_unique<vinra::ColorManagerController>("vinra_product_db.xml");
        dialog = std::make_unique<vinra::dialogs::ColorManagerDialog>(*controller);
    }

    // Runs the modal loop over the actions, then closes it with the close box unless
    // an action closed it; the question about unsaved changes that the close box may
    // ask is answered with its second button, leaving them unmade. True when it closed
    // with accept.
    bool Run(const std::vector<host::sim::UserAction>& actions) {
        for (const auto& action : actions) user.Queue(action);
        user.Queue(host::sim::UserAction::Close());
        user.Queue(host::sim::UserAction::Click(discardButton));
        const bool accepted = dialog->Panel().Invoke();
        user.ClearQueue();
        return accepted;
    }

    DG::Impl::PanelState& Window() const { return dialog->Panel().State(); }
    DG::Impl::ItemState& Item(short number) const {
        return Window().items[static_cast<std::size_t>(number - 1)];
    }

    host::sim::ItemView View(short number) const {
        return host::sim::ViewWindow(Window().id).items[static_cast<std::size_t>(number - 1)];
    }
    // The texts of an item's rows (list boxes: the cells joined by tabs), all or the enabled only.
    std::vector<std::u16string> RowTexts(short number, bool enabledOnly = false) const {
        std::vector<std::u16string> texts;
        for (const auto& row : View(number).rows)
            if (!enabledOnly || row.enabled) texts.push_back(row.text);
        return texts;
    }
    std::u16string SelectedText(short number) const {
        for (const auto& row : View(number).rows)
            if (row.selected) return row.text;
        return u"(none)";
    }

    std::vector<std::string> MaterialNames() const {
        std::vector<std::string> names;
        for (const auto& slot : host.CurrentProject().materials)
            if (!slot.deleted) names.push_back(slot.name.ToCStr(CC_UTF8));
        return names;
    }

    host::sim::ScriptedUser& user = host::sim::ScriptedUser::Instance();
    std::unique_ptr<vinra::ColorManagerController> controller;
    std::unique_ptr<vinra::dialogs::ColorManagerDialog> dialog;
};

}  // namespace testing_support
