#pragma once
// The paint command the painter palette's paint button runs: the user clicks
// elements one after another and each is given the palette's current material, on
// the clicked surface only or on every paintable surface, each element as one
// undoable step "RePaint surface". It returns when the user cancels the click, clicks
// where there is no element, or stops painting from the palette.

#include <string>

#include "src/Controllers/PaletteController.hpp"

namespace vinra {

inline constexpr const char* repaintStepName = "RePaint surface";

// Reads the controller's current material and paint method afresh at every use, and
// paintingActive after every click. Failures of the database scope (TesselException)
// and malformed 3D polygons (TesselException, tessel::geom::PolyBuildException)
// leave the command: the caller that runs it for the host must catch them.
// When painting stops for a reason other than the user's (Esc, empty space, the
// palette's button), the session report says why: "Painting stopped: " and the reason.
void PaintElements(PaletteController& controller);

// Writes "Painting stopped: " and why into the session report.
void ReportPaintingStopped(const std::string& why);

}  // namespace vinra
