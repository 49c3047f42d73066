#pragma once
// From the host's 3D model of a clicked element to the surface that was painted:
// the clicked polygon's outward normal, the face of a morph's own mesh it stands
// for, the curtain-wall part that holds the clicked point, and the project material
// of the clicked polygon.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tessel/ac/SurfaceMaterialAttribute.hpp"

namespace vinra {

using PaintMaterials = std::vector<std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>>;

// The attribute index of the first painter material whose shine is the given one
// and whose name starts with the name's maker word, product and texture fields
// (up to and with the third separator); -1 when the name has fewer than three
// separators or no material matches. The 3D model cuts material names short, so
// materials that differ only after the texture cannot be told apart: the first wins.
std::int32_t PaletteIndexForMaterialName(const std::u16string& name, std::int16_t shine,
                                         const PaintMaterials& materials);

}  // namespace vinra
