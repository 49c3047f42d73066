#include "src/Catalogue/RecordArena.hpp"

#include <algorithm>
#include <cstdint>
#include <new>

namespace vinra {

namespace {

// Below the size from which the allocator maps new memory for each block.
constexpr std::size_t blockBytes = 64 * 1024 - 64;

}  // namespace

RecordArena* RecordArena::Open() { return new RecordArena(); }

void RecordArena::Close() {
    open = false;
    ReleaseIfUnused();
}

void RecordArena::Adopt(void* block, std::size_t bytes) {
    try {
        RoomForBlock();
    } catch (...) {
        ::operator delete(block);
        throw;
    }
    blocks.push_back(block);
    next = static_cast<char*>(block);
    free = bytes;
}

void RecordArena::RoomForBlock() {
    // Doubled when full: a load takes thousands of blocks, and room for one more each
    // time moved the whole list for each of them.
    if (blocks.size() == blocks.capacity()) blocks.reserve(std::max<std::size_t>(16, 2 * blocks.size()));
}

void* RecordArena::Allocate(std::size_t bytes, std::size_t alignment) {
    // A record aligned only as its type needs: a variation and its control block take
    // 8 bytes less than on operator new's alignment.
    void* record = Take(bytes, alignment);
    ++live;
    return record;
}

std::u16string_view RecordArena::KeepText(std::initializer_list<std::u16string_view> pieces) {
    std::size_t length = 0;
    for (std::u16string_view piece : pieces) length += piece.size();
    auto* copy = static_cast<char16_t*>(Take(length * sizeof(char16_t), alignof(char16_t)));
    char16_t* end = copy;
    for (std::u16string_view piece : pieces) end = std::copy(piece.begin(), piece.end(), end);
    return {copy, length};
}

void* RecordArena::Take(std::size_t bytes, std::size_t alignment) {
    auto paddingAt = [&](const char* at) {
        return (alignment - reinterpret_cast<std::uintptr_t>(at) % alignment) % alignment;
    };
    std::size_t padding = paddingAt(next);
    if (next == nullptr || padding + bytes > free) {
        // A new block holds the record whatever the alignment operator new gave it.
        const std::size_t needed = bytes + alignment - 1;
        const std::size_t size = needed > blockBytes ? needed : blockBytes;
        RoomForBlock();
        next = static_cast<char*>(::operator new(size));
        blocks.push_back(next);
        free = size;
        padding = paddingAt(next);
    }
    void* taken = next + padding;
    next += padding + bytes;
    free -= padding + bytes;
    return taken;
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
