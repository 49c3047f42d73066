/*
 * Holds the single definitions behind the header's extern flags.
 */
#include "src/Dialogs/DialogFlags.hpp"

namespace vinra {

bool colorManagerIconMode = false;
bool textureLibraryLoaded = false;

}  // namespace vinra
