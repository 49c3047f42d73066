#pragma once
// Process-wide flags of the add-on's dialogs, all false when the add-on is loaded.
// They outlive every dialog: the shell and the dialogs read and set them on the
// host's user-interface thread only.

#include "src/Catalogue/Color.hpp"  // showNcsCodes: colour labels show NCS codes

namespace vinra {

// The colour manager's palette list shows icons (true) or a list with names (false).
extern bool colorManagerIconMode;
// The texture library was added to the host's libraries in this project; the shell
// clears it when the project changes, so the next colour manager adds it again.
extern bool textureLibraryLoaded;

}  // namespace vinra
