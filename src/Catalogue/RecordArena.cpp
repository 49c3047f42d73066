#include "src/Catalogue/RecordArena.hpp"

#include <new>

namespace vinra {

namespace {

// Every record starts on the alignment that operator new gives.
constexpr std::size_t recordAlignment = alignof(std::max_align_t);
// Below the size from which the allocator maps new memory for each block.
constexpr std::size_t blockBytes = 64 * 1024 - 64;

}  // namespace

RecordArena* RecordArena::Open() { return new RecordArena(); }

void RecordArena::Close() {
    open = false;
    ReleaseIfUnused();
}

void* RecordArena::Allocate(std::size_t bytes) {
    const std::size_t rounded = (bytes + recordAlignment - 1) / recordAlignment * recordAlignment;
    if (rounded > free) {
        const std::size_t size = rounded > blockBytes ? rounded : blockBytes;
        blocks.reserve(blocks.size() + 1);
        next = static_cast<char*>(::operator new(size));
        blocks.push_back(next);
        free = size;
    }
    void* record = next;
    next += rounded;
    free -= rounded;
    ++live;
    return record;
}

void RecordArena::Deallocate(void*) {
    --live;
    ReleaseIfUnused();
}

void RecordArena::ReleaseIfUnused() {
    if (open || live != 0) return;
    for (void* block : blocks) ::operator delete(block);
    delete this;
}

}  // namespace vinra
