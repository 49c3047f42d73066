#pragma once
// The painter palette: the add-on's modeless window "Vinra Tintra Painter". It lists
// the project's paint materials with their swatches, offers the paint method and the
// paint toggle ("Male" / "Avslutt Male"), and opens the colour manager to add more
// colours. The palette shows the process-wide painter controller; the controller
// reaches it back as its IPaletteView. At most one exists at a time.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/api/DG.hpp"
#include "src/Controllers/IPaletteView.hpp"
#include "src/Controllers/PaletteController.hpp"
#include "tessel/ac/SurfaceMaterialAttribute.hpp"
#include "tessel/ac/dgx/ButtonX.hpp"
#include "tessel/ac/dgx/DialogX.hpp"
#include "tessel/ac/dgx/EntryFunctions.hpp"
#include "tessel/ac/dgx/IIconOwner.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/IconItemX.hpp"
#include "tessel/ac/dgx/LeftTextX.hpp"
#include "tessel/ac/dgx/PictureItemX.hpp"
#include "tessel/ac/dgx/PopUpX.hpp"
#include "tessel/ac/dgx/SingleSelListViewX.hpp"

namespace vinra {

// True while the palette's material list shows icons (swatches only) rather than a
// list of names; false at load.
extern bool painterIconMode;

}  // namespace vinra

namespace tessel::ac::dgx {

// A paint material of the palette: its row text (PaletteRowText); its swatch on the
// small prototype, 33 x 33 in list mode, 50 x 50 in icon mode.
template <>
struct EntryFunctions<std::shared_ptr<SurfaceMaterialAttribute>> {
    static std::u16string Text(const std::shared_ptr<SurfaceMaterialAttribute>& material);
    static std::shared_ptr<IIconOwner> Image(const std::shared_ptr<SurfaceMaterialAttribute>& material,
                                             const EntryContext& context);
};

// A paint method: its text from the add-on's resources and the brush, fitted into the
// popup. A value other than the two methods throws TesselException "Unknown paint method!".
template <>
struct EntryFunctions<vinra::PaintMethod> {
    static std::u16string Text(const vinra::PaintMethod& method);
    static std::shared_ptr<IIconOwner> Image(const vinra::PaintMethod& method, const EntryContext& context);
};

}  // namespace tessel::ac::dgx

namespace vinra::dialogs {

// The text of a paint material's row, so that two rows of one colour in two glosses,
// products or textures differ at a glance: in list mode the colour code and name on
// one line and the product's name and the gloss on the next; in icon mode, under the
// swatch, the colour code, product id and gloss. A texture other than the plain one
// follows the gloss. A name that is not made of a paint material's fields shows
// whole in list mode and not at all in icon mode. The material names stay as they are.
// A product name of `productNamesShared` is followed by the product's id in list mode
// ("Vegg (P1)"), as two products of that name would otherwise read the same.
std::u16string PaletteRowText(const std::u16string& name, const std::u16string& separator, bool iconMode,
                              const std::set<std::u16string>& productNamesShared = {});

// The product names of these paint material names that come with more than one product id.
std::set<std::u16string> SharedProductNames(const std::vector<std::u16string>& names,
                                            const std::u16string& separator);

class PaletteDialog : public tessel::ac::dgx::DialogX<DG::Palette>, public IPaletteView {
public:
    static constexpr short resourceId = 32401;

    // Item numbers of the palette resource.
    enum Item : short {
        logoItem = 1,
        listModeItem = 3,
        iconModeItem = 4,
        materialListItem = 5,
        addColorsItem = 6,
        methodLabelItem = 8,
        methodPopUpItem = 9,
        paintItem = 10,
        usesItem = 11,
    };

    // Makes the palette on its resource, attaches itself to the controller as its view,
    // reads the project's paint materials, sets itself up and starts its event
    // processing. The process-wide controller unless another is given.
    explicit PaletteDialog(PaletteController& controller = paletteController);
    // Detaches itself from the controller, so the controller never refills a window
    // that is gone.
    ~PaletteDialog() override;

    // Set-up: the paint methods, list mode, the clicked-surface method, the current
    // material selected, which items are enabled, the handlers, painting off.
    void Init() override;

    // Shows the material list as a list of names (true) or as a grid of swatches.
    // The material selected before stays current and selected: the rescan makes new
    // material objects, so it is found again by its name.
    void SetListMode(bool listMode);

    // The paint toggle. Starts painting and runs the paint command until painting
    // ends; pressed again while the command waits for a click, it cancels that input.
    // A failure of the paint command leaves this function (see the button's handler).
    void Paint();

    // While the host waits for input only the logo and the paint button respond (the
    // paint button when painting runs or there is a material to paint with).
    void DisableForInput();
    // Every item responds, but the paint method and the paint button only when the
    // controller has materials, and "Vis bruk" only when an element shows the current
    // one; while painting runs the palette stays as for input.
    void EnableAfterInput();

    // Activates the palette, shows it where the host had it and brings it to the front.
    void ShowPalette();
    // Shows it where the host had it, without activating it.
    void ShowWindow();
    void HideWindow();
    bool IsVisible() const;
    // The dialog manager's close request, which the palette answers (see Hide).
    void RequestClose();
    // Puts the palette above the other palettes.
    void SetZPosition();

    // IPaletteView: hides the palette, ending painting as Esc does, and accepts the close request.
    bool Hide() override;
    // IPaletteView: refills the material list from the controller, selects its current
    // material and sets which items are enabled.
    void Update(PaletteController& controller) override;
    // IPaletteView: in list mode rewrites the rows of those materials alone, their
    // counts on their third line; then sets which items are enabled ("Vis bruk"
    // follows the current material's count).
    void UsesMoved(PaletteController& controller, const std::set<API_AttributeIndex>& materials) override;

    // The controls, for the tests and the window pictures that look at them.
    const tessel::ac::dgx::SingleSelListViewX<std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>>&
    MaterialList() const {
        return materialList;
    }
    const tessel::ac::dgx::PopUpX<PaintMethod>& MethodPopUp() const { return methodPopUp; }

private:
    // Runs a handler the dialog manager calls. Nothing may leave it into the dialog
    // manager and so into the host, which would end the host with the user's unsaved
    // work: a failure is written to the session report as a guarded command reports
    // it, with the alert, and painting stops.
    void AtHostEdge(const std::function<void()>& handler);
    // paintingActive off, the button reading "Male" again and the items as the input state says.
    void EndPainting();
    // Which items respond: while the host waits for input or painting runs, only the
    // logo and the paint button; otherwise all, the method and the paint button only
    // with materials.
    void ShowInputState();
    void BindHandlers();
    // "Vis bruk": the elements that show the current material, in their window.
    void ShowUses();

    tessel::ac::dgx::IconCache iconCache;
    PaletteController* controller;
    tessel::ac::dgx::IconItemX listModeIcon;
    tessel::ac::dgx::IconItemX iconModeIcon;
    tessel::ac::dgx::SingleSelListViewX<std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>> materialList;
    tessel::ac::dgx::ButtonX addColorsButton;
    tessel::ac::dgx::LeftTextX methodLabel;
    tessel::ac::dgx::PopUpX<PaintMethod> methodPopUp;
    tessel::ac::dgx::ButtonX paintButton;
    tessel::ac::dgx::PictureItemX logo;
    tessel::ac::dgx::ButtonX usesButton;
    // The listed materials by index, as the list was last filled: the rows a change of
    // counts rewrites (UsesMoved), found without going through the list.
    std::multimap<API_AttributeIndex, std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>> rowsOfMaterial;
    // Between the host's messages that it starts and stops waiting for input.
    bool waitingForInput = false;
};

}  // namespace vinra::dialogs
