#include "src/Controllers/PaletteController.hpp"

#include <set>
#include <utility>

#include "src/Controllers/ColorManagerController.hpp"
#include "src/Materials/ProjectScan.hpp"

namespace vinra {

std::function<void(ColorManagerController&)> colorManagerDialogRunner;
PaletteController paletteController;
bool paintingActive = false;

PaletteController::PaletteController(std::string catalogueFileName)
    : catalogueFileName(std::move(catalogueFileName)) {}

void PaletteController::Refresh(bool recount) {
    const std::shared_ptr<tessel::ac::SurfaceMaterialAttribute> earlier = currentMaterial;
    materials.clear();
    CollectPaintMaterials(materials);
    if (materials.empty()) {
        // An empty list shows no counts: the walk is left out.
        DropCounts();
    } else if (recount || !counted) {
        CountUses();
    }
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

void PaletteController::CountUses() {
    DropCounts();
    for (auto& [guid, shown] : AllElementMaterialUses()) {
        AddElementUses(uses, shown);
        if (!shown.empty()) shares.emplace(guid, std::move(shown));
    }
    counted = true;
}

void PaletteController::ElementChanged(const API_Guid& element) {
    if (!counted) return;
    ElementMaterials after = PresentElementMaterialUses(element);
    const auto kept = shares.find(element);
    const ElementMaterials none;
    const ElementMaterials& before = kept != shares.end() ? kept->second : none;
    // Told twice of one element (a paint step and the observer), the share is already moved.
    if (before == after) return;
    std::set<API_AttributeIndex> moved;
    for (const ElementMaterials* shown : {&before, static_cast<const ElementMaterials*>(&after)})
        for (const auto& [material, surfaces] : *shown) moved.insert(material);
    MoveElementUses(uses, before, after);
    if (after.empty())
        shares.erase(element);
    else
        shares[element] = std::move(after);
    if (view) view->UsesMoved(*this, moved);
}

void PaletteController::Note(const API_NotifyElementType& event) noexcept {
    try {
        ElementChanged(event.elemHead.guid);
    } catch (...) {
        // Counts that missed a change would not read as the project does.
        try {
            CountUses();
            if (view) view->Update(*this);
        } catch (...) {
            DropCounts();
        }
    }
}

void PaletteController::DropCounts() noexcept {
    uses.clear();
    shares.clear();
    counted = false;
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
