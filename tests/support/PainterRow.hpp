#pragma once
// The row the painter list shows for a material name: what tells it apart, and in
// list mode the count of the elements that show the material, read from the project
// as it stands.

#include <string>

#include "src/Dialogs/PaletteDialog.hpp"
#include "src/Materials/MaterialUses.hpp"

namespace testing_support {

inline std::u16string PainterRow(const std::u16string& name, bool iconMode = false) {
    std::u16string row = vinra::dialogs::PaletteRowText(name, u"\u00A0", iconMode);
    if (iconMode) return row;
    const API_AttributeIndex index = vinra::MaterialIndex(name, "The test's material could not be looked up: ");
    return row + u"\n" + vinra::UsesText(index == 0 ? vinra::MaterialUse{} : vinra::CountMaterialUses(index));
}

}  // namespace testing_support
