#pragma once
// "Erstatt": one paint material replaced by another in every element of the project,
// so that a change of mind costs one click instead of repainting surface by surface.

#include <string>

#include "src/Materials/MaterialUses.hpp"

namespace vinra {

// Every place of every element that holds the material named from holds the material
// named to, in the one undoable step "Replace surface material". The session report
// gets "Erstattet på 37 flater i 11 elementer". Throws TesselException when either
// material is not in the project; a failure rolls the whole step back.
MaterialUse ReplaceEverywhere(const std::u16string& from, const std::u16string& to);

}  // namespace vinra
