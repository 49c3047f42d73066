#pragma once
// The resource ids and fixed values the add-on's shell registers with the host.

#include "host/api/GSRoot.hpp"

namespace vinra {

inline constexpr short addOnInfoList = 32000;      // 1: name, 2: description
inline constexpr short colourPaletteMenu = 32502;  // "Colour Palette"
inline constexpr short colourPainterMenu = 32503;  // "Colour Painter"
inline constexpr short colourPalettePrompt = 32522;
inline constexpr short colourPainterPrompt = 32523;
inline constexpr short contrastCheckMenu = 32504;  // "Contrast Check"
inline constexpr short contrastCheckPrompt = 32525;
inline constexpr short paintScheduleMenu = 32540;  // "Paint Schedule"
inline constexpr short paintSchedulePrompt = 32543;
inline constexpr Int32 paletteReferenceID = 32401;    // the painter palette window and its dialog
inline constexpr GSFlags paletteControlFlags = 1015;  // the palette's behaviour towards the host
// New, new and reset, close, quit; and the host's undo and redo, after which the
// painter list is read again.
inline constexpr GSFlags projectEventMask = 227;
inline constexpr const char* paletteGuidText = "{c548a432-7983-44cd-9ab6-b64df127c178}";
inline constexpr const char* catalogueFile = "vinra_product_db.xml";
// What the "Colour Palette" command answers when the catalogue did not load completely.
inline constexpr GSErrCode catalogueNotLoadedResult = -50;

}  // namespace vinra
