#pragma once
// An open-addressing hash table of list positions. The entries live in a list of
// their owner's; the table only finds their positions by hash, so a slot is 8 bytes
// and a catalogue's indexes are a few large blocks instead of a node per entry.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vinra {

class FlatIndex {
public:
    static constexpr std::uint32_t none = 0xFFFFFFFF;

    // Room for entries without growing.
    void Reserve(std::size_t entries);
    std::size_t Size() const { return size; }

    // The position for which equal(position) holds among the entries of this hash, or none.
    template <typename Equal>
    std::uint32_t Find(std::uint32_t hash, Equal&& equal) const {
        if (slots.empty()) return none;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            if (slot.position == 0) return none;
            if (slot.hash == hash && equal(slot.position - 1)) return slot.position - 1;
        }
    }

    // Asks the processor to fetch the first slot of hash, for a Find or Insert soon after.
    void Prefetch(std::uint32_t hash) const {
        if (!slots.empty()) __builtin_prefetch(&slots[hash & mask]);
    }

    // Enters position under hash unless an entry that equal accepts is there already:
    // returns that entry's position, or none when position was entered. The first
    // entry of each key therefore stays.
    template <typename Equal>
    std::uint32_t Insert(std::uint32_t hash, std::uint32_t position, Equal&& equal) {
        if (2 * (size + 1) > slots.size()) Grow(size + 1);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.position == 0) {
                slot = {hash, position + 1};
                ++size;
                return none;
            }
            if (slot.hash == hash && equal(slot.position - 1)) return slot.position - 1;
        }
    }

private:
    struct Slot {
        std::uint32_t hash;
        std::uint32_t position;  // the entry's position + 1; 0 is an empty slot
    };
    // At least twice as many slots as entries, a power of two.
    void Grow(std::size_t entries);

    std::vector<Slot> slots;
    std::size_t mask = 0;
    std::size_t size = 0;
};

// Visits 0 to count - 1 in order, having asked prefetch for each a few visits ahead:
// for entering many entries into tables too large for the processor's caches, whose
// slots are then fetched while the entries before them are entered.
template <typename Prefetch, typename Visit>
void VisitFetchingAhead(std::size_t count, Prefetch prefetch, Visit visit) {
    constexpr std::size_t ahead = 16;
    for (std::size_t i = 0; i < ahead && i < count; ++i) prefetch(i);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count) prefetch(i + ahead);
        visit(i);
    }
}

// A 64-bit hash folded into the table's 32 bits.
inline std::uint32_t FoldHash(std::size_t hash) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) ^
                                      (static_cast<std::uint64_t>(hash) >> 32));
}

// The table's hash of an id, for tables of records by id.
inline std::uint32_t IdSlotHash(std::u16string_view id) {
    return FoldHash(std::hash<std::u16string_view>{}(id));
}

}  // namespace vinra
