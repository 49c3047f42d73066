#pragma once
// The model half of the painter palette: the project's paint materials, the one the
// paint command applies and how it applies it. There is one, built when the add-on
// is loaded; the palette window reaches it as its view's controller.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/Controllers/IPaletteView.hpp"
#include "src/Materials/MaterialUses.hpp"
#include "tessel/ac/SurfaceMaterialAttribute.hpp"

namespace vinra {

class ColorManagerController;

// How the paint command paints a clicked element.
enum PaintMethod : std::int32_t {
    PaintClickedSurface = 0,
    PaintWholeElement = 1,
};

class PaletteController {
public:
    explicit PaletteController(std::string catalogueFileName = "vinra_product_db.xml");
    PaletteController(const PaletteController&) = delete;
    PaletteController& operator=(const PaletteController&) = delete;

    // Replaces the list by the project's paint materials, read anew, and counts their
    // uses in one walk of the project (see uses). The material the
    // user chose last becomes current again whenever the list holds it (the same index
    // and name: an undo may take it away and a redo give it back); else the current
    // one stays while the list holds it; otherwise the first of a non-empty list
    // becomes current, and an empty list leaves it as it was. A failed read throws
    // SyncException and leaves what was read before it.
    void Refresh();
    void SelectMaterial(const std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>& material);
    // A paint step changed one element, which showed before what it shows after: only
    // that element's share of the counts moves, and the view shows them.
    void ElementRepainted(const ElementMaterials& before, const ElementMaterials& after);
    // The uses of one of the listed materials: none when no element shows it.
    MaterialUse UsesOf(const tessel::ac::SurfaceMaterialAttribute& material) const;
    void SetPaintMethod(PaintMethod method) { paintMethod = method; }
    // Opens the colour manager on the catalogue (through colorManagerDialogRunner),
    // then refreshes the list. Nothing happens without a catalogue file name.
    void OpenColorManager();

    std::vector<std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>> materials;
    std::shared_ptr<tessel::ac::SurfaceMaterialAttribute> currentMaterial;
    // The material the user chose last (SelectMaterial), which a refresh may have had
    // to replace as the current one while the project lacked it.
    std::shared_ptr<tessel::ac::SurfaceMaterialAttribute> chosenMaterial;
    PaintMethod paintMethod = PaintClickedSurface;
    // How many elements show each material of the project, by index: counted anew by
    // Refresh (the palette opened or switched between list and icons, an undo or redo,
    // the colour manager closed), then kept by each paint step for the painted element
    // alone, so that keeping them costs a click as much in a large project as in a small one.
    std::map<API_AttributeIndex, MaterialUse> uses;
    // The last answer to the question which part of a library part to paint, by the
    // library part's index: the name of the part chosen, empty for "Alle". The next
    // such question on that library part preselects it.
    std::map<std::int32_t, std::u16string> partAnswers;
    IPaletteView* view = nullptr;  // not owned; the palette window attaches itself
    std::string catalogueFileName;
};

// Builds the colour manager dialog on a controller and runs it modally when its
// set-up succeeded. The add-on shell installs it; until then the palette opens the
// colour manager's controller only.
extern std::function<void(ColorManagerController&)> colorManagerDialogRunner;

// The process-wide painter controller, built at load.
extern PaletteController paletteController;

// True while the paint command runs; the palette's paint button sets and clears it.
extern bool paintingActive;

}  // namespace vinra
