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

    // Makes the table again of the positions 0 to count - 1, whose keys are distinct,
    // each under hashOf(position).
    template <typename HashOf>
    void Rebuild(std::size_t count, HashOf&& hashOf) {
        FlatIndex table;
        table.Reserve(count);
        for (std::size_t p = 0; p < count; ++p)
            table.Insert(hashOf(p), static_cast<std::uint32_t>(p), [](std::uint32_t) { return false; });
        *this = std::move(table);
    }

    // An entry to enter: its hash and its position.
    struct Entry {
        std::uint32_t hash, position;
    };
    // Enters each of entries, given in the order of their positions, as Insert would
    // one after the other (the first entry of each key stays), but in the order of
    // the slots they go to, so that a table far larger than the processor's caches
    // is written nearly in order rather than at random. equal(listed, entering)
    // compares an entry of the table with one being entered, both by position;
    // found(listed, entering) is told of each entry not entered for the one listed,
    // in no particular order. Everything is allocated before the first entry is
    // entered, so a failure to allocate leaves the table's entries as they were.
    template <typename Equal, typename Found>
    void InsertAll(const std::vector<Entry>& entries, Equal&& equal, Found&& found) {
        Reserve(size + entries.size());
        // Entries of one hash stay in their order (a stable counting sort by the
        // leading bits of their slots), so the first of each key is entered first.
        constexpr unsigned groupBits = 11;
        const unsigned shift = SlotBits() > groupBits ? SlotBits() - groupBits : 0;
        std::vector<std::uint32_t> starts((std::size_t(1) << groupBits) + 1, 0);
        for (const Entry& e : entries) ++starts[((e.hash & mask) >> shift) + 1];
        for (std::size_t g = 1; g < starts.size(); ++g) starts[g] += starts[g - 1];
        std::vector<Entry> sorted(entries.size());
        for (const Entry& e : entries) sorted[starts[(e.hash & mask) >> shift]++] = e;
        for (const Entry& e : sorted) {
            const std::uint32_t listed =
                Insert(e.hash, e.position, [&](std::uint32_t p) { return equal(p, e.position); });
            if (listed != none) found(listed, e.position);
        }
    }
    template <typename Equal>
    void InsertAll(const std::vector<Entry>& entries, Equal&& equal) {
        InsertAll(entries, equal, [](std::uint32_t, std::uint32_t) {});
    }

private:
    // log2 of the number of slots.
    unsigned SlotBits() const { return static_cast<unsigned>(__builtin_popcountll(mask)); }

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

// Appends to list each of records that keep accepts and enters them into index, a
// table of list positions by the IdSlotHash of their ids, all at once (InsertAll).
// When two of their ids are equal, or one equals an id the list holds, list and
// index are put back as they were and false is returned, for the caller to add the
// records one by one with its own rule for such ids.
template <typename List, typename Records, typename Keep>
bool AppendDistinctById(List& list, FlatIndex& index, const Records& records, Keep keep) {
    const std::size_t before = list.size();
    std::vector<FlatIndex::Entry> entries;
    bool repeated = false;
    try {
        entries.reserve(records.size());
        for (const auto& record : records) {
            if (!keep(record)) continue;
            list.push_back(record);
            entries.push_back({IdSlotHash(record->Id()), static_cast<std::uint32_t>(list.size() - 1)});
        }
        index.InsertAll(
            entries, [&](std::uint32_t a, std::uint32_t b) { return list[a]->Id() == list[b]->Id(); },
            [&](std::uint32_t, std::uint32_t) { repeated = true; });
    } catch (...) {
        list.resize(before);  // the index holds none of them
        throw;
    }
    if (!repeated) return true;
    list.resize(before);
    index.Rebuild(before, [&](std::size_t p) { return IdSlotHash(list[p]->Id()); });
    return false;
}

}  // namespace vinra
