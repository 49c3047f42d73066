#pragma once
// Variations waiting to go on the colour manager's palette list: the contrast window
// queues a suggestion here, and the next opening of the colour manager lists it after
// the project's paint materials, as if the user had added it, so that "Lag materialer"
// makes its material and the painter palette then offers it. The queue lives for the
// add-on's run and is taken whole by that opening; a variation is kept by its material
// name, which the colour manager's own catalogue resolves again.

#include <string>
#include <vector>

#include "src/Catalogue/ProductVariation.hpp"

namespace vinra {

// Queues the variation once; false when it waits already.
bool QueuePaletteAddition(const ProductVariation& variation);
// The material names queued, oldest first; the queue is empty afterwards.
std::vector<std::u16string> TakePaletteAdditions();
// The names waiting, without taking them.
const std::vector<std::u16string>& QueuedPaletteAdditions();

}  // namespace vinra
