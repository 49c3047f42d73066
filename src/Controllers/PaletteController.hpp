#pragma once
// The model half of the painter palette: the project's paint materials, the one the
// paint command applies and how it applies it. There is one, built when the add-on
// is loaded; the palette window reaches it as its view's controller.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/api/APIAddOnDefs.hpp"
#include "src/Contrast/ElementGuidHash.hpp"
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
    // uses in one walk of the project (see uses); with recount false the counts kept
    // from the element observer's events stay (an undo or redo, whose events moved the
    // shares of the elements it changed), unless none are kept. The material the
    // user chose last becomes current again whenever the list holds it (the same index
    // and name: an undo may take it away and a redo give it back); else the current
    // one stays while the list holds it; otherwise the first of a non-empty list
    // becomes current, and an empty list leaves it as it was. A failed read throws
    // SyncException and leaves what was read before it.
    void Refresh(bool recount = true);
    // Counts the uses of every material in one walk of the project, each element's
    // share kept with them; a host error throws TesselException and leaves none kept.
    void CountUses();
    void SelectMaterial(const std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>& material);
    // One element was changed, made or deleted (by a paint step, the host's own tools,
    // another command of the add-on, an undo or a redo): its share of the counts moves
    // from what it showed when last read to what it shows now, none when it is gone,
    // and the view shows the counts that moved (UsesMoved). Reads that element alone; nothing
    // while no counts are kept. A host error throws TesselException.
    void ElementChanged(const API_Guid& element);
    // What the element observer is told, as ElementChanged at once. Never throws: a
    // share that cannot be read has the counts made again, or none kept when that fails.
    void Note(const API_NotifyElementType& event) noexcept;
    // Keeps no counts: the project they were made of is going away. The next Refresh
    // counts anew, whether asked to or not.
    void DropCounts() noexcept;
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
    // Refresh (the palette opened or switched between list and icons, the colour
    // manager closed), then kept element by element (ElementChanged) for each paint
    // step and each element the observer is told of, so that keeping them costs an
    // edit as much in a large project as in a small one.
    std::map<API_AttributeIndex, MaterialUse> uses;
    // What each counted element showed when it was last read: the share it holds of uses.
    std::unordered_map<API_Guid, ElementMaterials, ElementGuidHash> shares;
    // Whether uses and shares are kept (a walk made them); until then no share moves.
    bool counted = false;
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
