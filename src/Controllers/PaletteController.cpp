#include "src/Controllers/PaletteController.hpp"

#include <utility>

#include "src/Controllers/ColorManagerController.hpp"
#include "src/Materials/ProjectScan.hpp"

namespace vinra {

std::function<void(ColorManagerController&)> colorManagerDialogRunner;
PaletteController paletteController;
bool paintingActive = false;

PaletteController::PaletteController(std::string catalogueFileName)
    : catalogueFileName(std::move(catalogueFileName)) {}

void PaletteController::Refresh() {
    const std::shared_ptr<tessel::ac::SurfaceMaterialAttribute> earlier = currentMaterial;
    materials.clear();
    CollectPaintMaterials(materials);
    // An empty list shows no counts: the walk is left out.
    uses = materials.empty() ? std::map<API_AttributeIndex, MaterialUse>{} : CountAllMaterialUses();
    if (!materials.empty()) {
        // The user's choice stays while the project still holds it; the rescan makes
        // new objects, so it is found by index and name.
        auto same = [](const auto& a, const auto& b) {
            return b != nullptr && a->index == b->index && a->name == b->name;
        };
        currentMaterial = materials.front();
        for (const auto& material : materials)
            if (same(material, earlier)) currentMaterial = material;
        for (const auto& material : materials)
            if (same(material, chosenMaterial)) currentMaterial = material;
    }
    if (view) view->Update(*this);
}

void PaletteController::SelectMaterial(
    const std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>& material) {
    if (material != currentMaterial) currentMaterial = material;
    chosenMaterial = material;
}

void PaletteController::ElementRepainted(const ElementMaterials& before, const ElementMaterials& after) {
    MoveElementUses(uses, before, after);
    if (view) view->Update(*this);
}

MaterialUse PaletteController::UsesOf(const tessel::ac::SurfaceMaterialAttribute& material) const {
    const auto found = uses.find(material.index);
    return found == uses.end() ? MaterialUse{} : found->second;
}

void PaletteController::OpenColorManager() {
    if (catalogueFileName.empty()) return;
    // The catalogue's loaded flag is not looked at: after a failed load, already
    // reported, the colour manager opens on what was read.
    ColorManagerController controller(catalogueFileName);
    if (colorManagerDialogRunner) colorManagerDialogRunner(controller);
    Refresh();
}

}  // namespace vinra
