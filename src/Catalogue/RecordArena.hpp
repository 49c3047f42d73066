#pragma once
// Memory for the records that one load makes together, each with its shared-pointer
// control block and its text, taken in blocks of many records: making a record moves
// an offset, and releasing the records frees the blocks at once, when the last record
// is released. A record that outlives its catalogue keeps the blocks alive. The blocks
// are small enough for the allocator to take them from memory it holds already
// (such as the parsed document's, released before the records are made). The
// catalogue is used on one thread only, so the count of live records is a plain one.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace vinra {

class RecordArena {
public:
    static RecordArena* Open();
    // Ends the opener's hold: the arena goes with its last record, or now when none lives.
    void Close();

    // Memory taken with operator new that the next records go into, before any new
    // block is taken; it is freed with the blocks.
    void Adopt(void* block, std::size_t bytes);

    // Room for a record of the given size and alignment.
    void* Allocate(std::size_t bytes, std::size_t alignment);
    void Deallocate(void* pointer);
    // A copy of text beside the records, kept as long as the arena: as long as any
    // record made in it lives.
    std::u16string_view KeepText(std::u16string_view text) { return KeepText({text}); }
    // A copy of the pieces joined, kept so.
    std::u16string_view KeepText(std::initializer_list<std::u16string_view> pieces);

private:
    RecordArena() = default;
    void* Take(std::size_t bytes, std::size_t alignment);
    // Room in the list of blocks for one more, made before the block is taken, so that
    // a failure to make it leaves nothing unlisted.
    void RoomForBlock();
    void ReleaseIfUnused();

    std::vector<void*> blocks;
    std::size_t free = 0;  // bytes left at the end of the last block
    char* next = nullptr;  // where the next record goes in it
    std::size_t live = 0;  // records made and not yet released
    bool open = true;
};

// The allocator that std::allocate_shared copies into each record's control block.
template <typename T>
class RecordAllocator {
public:
    using value_type = T;
    explicit RecordAllocator(RecordArena* recordArena) : arena(recordArena) {}
    template <typename U>
    RecordAllocator(const RecordAllocator<U>& other) : arena(other.arena) {}

    T* allocate(std::size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* pointer, std::size_t) { arena->Deallocate(pointer); }

    template <typename U>
    bool operator==(const RecordAllocator<U>& other) const {
        return arena == other.arena;
    }
    template <typename U>
    bool operator!=(const RecordAllocator<U>& other) const {
        return arena != other.arena;
    }

private:
    template <typename U>
    friend class RecordAllocator;
    RecordArena* arena;
};

// A new shared record of the arena.
template <typename T, typename... Args>
std::shared_ptr<T> MakeRecord(RecordArena& arena, Args&&... args) {
    return std::allocate_shared<T>(RecordAllocator<T>(&arena), std::forward<Args>(args)...);
}

}  // namespace vinra
