#include "src/Catalogue/FlatIndex.hpp"

namespace vinra {

void FlatIndex::Reserve(std::size_t entries) {
    if (2 * entries > slots.size()) Grow(entries);
}

void FlatIndex::Grow(std::size_t entries) {
    std::size_t capacity = 16;
    while (capacity < 2 * entries) capacity *= 2;
    std::vector<Slot> old(capacity, Slot{0, 0});
    old.swap(slots);
    mask = capacity - 1;
    // No two entries are equal, so they are entered again without comparing them.
    for (const Slot& slot : old) {
        if (slot.position == 0) continue;
        std::size_t i = slot.hash & mask;
        while (slots[i].position != 0) i = (i + 1) & mask;
        slots[i] = slot;
    }
}

}  // namespace vinra
