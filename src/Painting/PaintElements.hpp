#pragma once
// The paint command the painter palette's paint button runs: the user clicks
// elements one after another and each is given the palette's current material, on
// the clicked surface only or on every paintable surface, each element as one
// undoable step "RePaint surface". It returns when the user cancels the click, clicks
// where there is no element, or stops painting from the palette.

#include "src/Controllers/PaletteController.hpp"

namespace vinra {

inline constexpr const char* repaintStepName = "RePaint surface";

// Reads the controller's current material and paint method afresh at every use, and
// paintingActive after every click. Failures of the database scope (TesselException)
// and malformed 3D polygons (TesselException, tessel::geom::PolyBuildException)
// leave the command: the caller that runs it for the host must catch them.
void PaintElements(PaletteController& controller);

}  // namespace vinra
