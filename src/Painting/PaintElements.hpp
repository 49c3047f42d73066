#pragma once
// The paint command the painter palette's paint button runs: the user clicks
// elements one after another and each is given the palette's current material, on
// the clicked surface only or on every paintable surface, each element as one
// undoable step "RePaint surface". It returns when the user cancels the click, clicks
// where there is no element, or stops painting from the palette.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/Controllers/PaletteController.hpp"

namespace vinra {

inline constexpr const char* repaintStepName = "RePaint surface";

// The question a clicked surface of a library part raises when more than one of the
// part's material parameters holds the material it shows (the 3D model cannot tell
// them apart): which of them to paint.
struct PartQuestion {
    // The parameters by the names the part gives them, in the part's order; the
    // answer "Alle" (every one of them) follows them.
    std::vector<std::u16string> parts;
    // The answer to preselect: the last one given on this kind of part, else "Alle"
    // (parts.size()).
    std::size_t preselected = 0;
};

// Puts the question to the user: the answer chosen (an index into parts, or
// parts.size() for "Alle"), or nothing when the user cancels.
using AskWhichPart = std::function<std::optional<std::size_t>(const PartQuestion&)>;

// Reads the controller's current material and paint method afresh at every use, and
// paintingActive after every click. Failures of the database scope (TesselException)
// and malformed 3D polygons (TesselException, tessel::geom::PolyBuildException)
// leave the command: the caller that runs it for the host must catch them.
// When painting stops for a reason other than the user's (Esc, empty space, the
// palette's button), the session report says why: "Painting stopped: " and the reason.
// A clicked surface that several material parameters of a library part show is put to
// ask, and only what the answer names is painted; a cancelled question paints nothing,
// makes no step and painting goes on with the next click. The answer is remembered in
// the controller for the next such click on that library part. Without ask, such a
// click paints nothing.
void PaintElements(PaletteController& controller, const AskWhichPart& ask);

// Writes "Painting stopped: " and why into the session report.
void ReportPaintingStopped(const std::string& why);

}  // namespace vinra
