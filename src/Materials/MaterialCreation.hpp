#pragma once
// "Lag materialer": the palette list becomes surface materials in two undoable
// steps. Textured variations become master scripts in a temporary library that is
// loaded once; the others become attributes written under the progress window,
// where the materials taken off the list are also deleted.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/Catalogue/ProductVariation.hpp"
#include "tessel/SimpleProgress.hpp"
#include "tessel/ac/PlanObjectCollection.hpp"
#include "tessel/ac/SurfaceMaterialAttribute.hpp"

namespace vinra {

// What a creation run works on: the colour manager's palette list and its companions.
struct MaterialRun {
    const std::vector<std::shared_ptr<ProductVariation>>& palette;
    const std::shared_ptr<tessel::ac::SolidFillAttribute>& baseFill;
    std::uint32_t& masterScriptCounter;
    tessel::ac::PlanObjectCollection& objects;
    const std::vector<std::u16string>& removedMaterialNames;
    // Removed material names whose places the named material takes over.
    const std::map<std::u16string, std::u16string>* replacements = nullptr;
};

// The undo step names of string list 17780, by item.
inline constexpr short stepNameList = 17780;
inline constexpr short materialsStep = 1;    // "Create/Delete surface materials"
inline constexpr short libraryStep = 2;      // "Create/Overwrite surface definition library objects"
inline constexpr short replacementStep = 3;  // "Replace surface material"

// Runs body as the undoable step named by item of list 17780. No exception may cross
// the host's frames: one from body fails the step, which the host rolls back, and is
// thrown again from here; a step the host does not run or refuses throws GSException.
void RunUndoableStep(short item, const std::function<void()>& body);

inline constexpr const char* temporaryLibraryName = "VinraTempLibrary";
// The progress window takes its title from dialog resource 32503.
inline constexpr short progressDialogId = 32503;

void CreateMaterials(const MaterialRun& run);

// The first step's body: writes the master scripts, loads and unloads the temporary
// library, and appends to direct every variation that got no script.
void CreateLibraryObjects(const MaterialRun& run, std::vector<std::shared_ptr<ProductVariation>>& direct);

// The second step's body: writes every object and deletes the removed materials.
void ApplyMaterialChanges(const MaterialRun& run, tessel::IProgress& progress);

// The surface material of an untextured variation, based on the base fill.
std::shared_ptr<tessel::ac::SurfaceMaterialAttribute> MakeMaterial(
    const ProductVariation& variation, const std::shared_ptr<tessel::ac::SolidFillAttribute>& baseFill);

// "VinraTempLibrary" in the user's local application data folder; a failed host call
// throws GSException "Error in GS call!".
std::string TemporaryLibraryFolder();

}  // namespace vinra
