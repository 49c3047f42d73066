/*
 * Resolves both names to attribute indices, counts the shown places, and opens an undoable step
 * only if that count calls for one, then reports the result.
 */
#include "src/Materials/MaterialReplacement.hpp"

#include "host/api/ACAPinc.hpp"
#include "src/Materials/MaterialCreation.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"

namespace vinra {

MaterialUse ReplaceEverywhere(const std::u16string& from, const std::u16string& to) {
    constexpr const char* failure = "The material to replace could not be looked up: ";
    const API_AttributeIndex replaced = MaterialIndex(from, failure);
    const API_AttributeIndex by = MaterialIndex(to, failure);
    // Must precede the replacement: ReplaceMaterialUses takes index 0 as "hold none" and would
    // clear the places.
    for (const auto& [index, name] : {std::pair{replaced, &from}, {by, &to}})
        if (index == 0)
            throw tessel::TesselException("The material is not in the project: " + tessel::ToUtf8Lossy(*name));
    // Stays at zero when the step is skipped, which selects the "Ingenting erstattet" report.
    MaterialUse changed;
    // Nothing to change makes no undo step.
    if (replaced != by && CountMaterialUses(replaced).surfaces > 0)
        RunUndoableStep(replacementStep, [&] { changed = ReplaceMaterialUses({replaced}, by); });
    // "Erstattet på 0 flater i 0 elementer" would read as a count of nothing.
    ACAPI_WriteReport(GS::UniString(changed.surfaces == 0 ? std::u16string(u"Ingenting erstattet: materialet er ikke i bruk")
                                                          : u"Erstattet på " + PlacesText(changed)),
                      false);
    // Two showing overrides and one switched off on a wall give 2 surfaces, 1 element, though all
    // three are rewritten.
    return changed;
}

}  // namespace vinra
