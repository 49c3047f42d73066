/*
 * Keeps one process-wide list of material names, in the order queued, which each function reaches
 * through Queue().
 */
#include "src/Controllers/PaletteAdditions.hpp"

#include <algorithm>
#include <utility>

#include "src/Materials/MaterialName.hpp"

namespace vinra {

namespace {

std::vector<std::u16string>& Queue() {
    static std::vector<std::u16string> queue;
    return queue;
}

}  // namespace

bool QueuePaletteAddition(const ProductVariation& variation) {
    std::u16string name = MaterialName(variation);
    if (std::find(Queue().begin(), Queue().end(), name) != Queue().end()) return false;
    Queue().push_back(std::move(name));
    return true;
}

// The exchange leaves an empty list behind, so a name already taken can be queued again.
std::vector<std::u16string> TakePaletteAdditions() { return std::exchange(Queue(), {}); }

const std::vector<std::u16string>& QueuedPaletteAdditions() { return Queue(); }

}  // namespace vinra
