#pragma once
// State of one catalogue load: every record read so far, by id and kind, so that
// references resolve also to records that are withheld from the lists.

#include <pugixml.hpp>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "src/Catalogue/FlatIndex.hpp"
#include "src/Catalogue/ProductVariation.hpp"
#include "src/Catalogue/RecordArena.hpp"
#include "tessel/importers/XmlQuery.hpp"

namespace vinra {

class ProductDB;

enum class RecordKind { Texture, ColorChart, Color, Gloss, Product, ProductVariation };

struct LoadContext {
    // Stores record under (id, kind), replacing an earlier record of that id and kind.
    // A record without id, or no record, is not stored. id is the record's own id,
    // which does not change afterwards.
    void Register(const std::shared_ptr<ProductDBElement>& record, std::u16string_view id, RecordKind kind);

    // Stores each of records as Register would one after the other, but enters them
    // into the kind's table all at once, nearly in the order of its slots.
    template <typename T>
    void RegisterAll(const std::vector<std::shared_ptr<T>>& records, RecordKind kind) {
        KindIndex& kindIndex = index[static_cast<std::size_t>(kind)];
        if (AppendDistinctById(
                kindIndex.records, kindIndex.positions, records,
                [](const std::shared_ptr<T>& record) { return record && !record->Id().empty(); }))
            return;
        // An id given twice, whose later record takes the earlier one's position.
        for (const std::shared_ptr<T>& record : records)
            if (record) Register(record, record->Id(), kind);
    }

    // Room for count more records of the kind.
    void Reserve(RecordKind kind, std::size_t count) {
        KindIndex& kindIndex = index[static_cast<std::size_t>(kind)];
        kindIndex.records.reserve(kindIndex.records.size() + count);
        kindIndex.positions.Reserve(kindIndex.records.size() + count);
    }

    // How many records of the kind are stored.
    std::size_t Count(RecordKind kind) const { return index[static_cast<std::size_t>(kind)].records.size(); }

    // The record stored under (id, kind), or an empty reference.
    template <typename T>
    std::shared_ptr<T> Lookup(std::u16string_view id, RecordKind kind) const {
        const std::uint32_t found = Position(id, kind);
        return found == FlatIndex::none ? nullptr : Stored<T>(found, kind);
    }
    // Where the record stored under (id, kind) is among the kind's records, or
    // FlatIndex::none. A record keeps its position for the rest of the load.
    std::uint32_t Position(std::u16string_view id, RecordKind kind) const {
        return index[static_cast<std::size_t>(kind)].Find(id);
    }
    // The id of the record of the kind at position, below Count(kind).
    std::u16string_view StoredId(std::uint32_t position, RecordKind kind) const {
        return index[static_cast<std::size_t>(kind)].records[position]->Id();
    }
    // The record of the kind at position, one Position gave.
    template <typename T>
    std::shared_ptr<T> Stored(std::uint32_t position, RecordKind kind) const {
        return std::static_pointer_cast<T>(index[static_cast<std::size_t>(kind)].records[position]);
    }

    // The blocks that the load's colours and variations, and their texts, are made in:
    // released with the last of those records, or with the context when none lives.
    RecordArena& Arena() { return *arena.arena; }

    ProductDB* db = nullptr;
    // The picture every colour of the load shares.
    const SharedText<char> colorIcon{colorIconPrototype};
    std::shared_ptr<Texture> currentTexture;

    // The name separator, fetched from the resources at its first use in this load.
    const std::u16string& NameSeparator();
    // The file's text the document is parsed in (declared first, so that it outlives
    // the document): once the document is released, the memory that the records of
    // the variations are made in first.
    tessel::importers::XmlFileText documentText;
    // The parsed document, when the load owns it: released once the variation
    // elements are read, before their records are built.
    std::shared_ptr<pugi::xml_document> document;

private:
    struct ArenaHold {
        ArenaHold() = default;
        ArenaHold(const ArenaHold&) = delete;
        ArenaHold& operator=(const ArenaHold&) = delete;
        ~ArenaHold() { arena->Close(); }
        RecordArena* arena = RecordArena::Open();
    } arena;
    std::u16string separator;
    bool separatorFetched = false;

    // One table per kind: the stored records, and their positions by the hash of
    // their ids. A record replacing another takes its position.
    //
    // A catalogue names records mostly in the order it lists them (the variations
    // walk the colours in order, the colours their localized names), so a lookup
    // first tries the record after the one found last: in a catalogue of many
    // records that spares a probe of a table far larger than the processor's caches.
    // Ids are distinct within a kind, so the record it finds is the table's.
    struct KindIndex {
        std::uint32_t Find(std::u16string_view id) const;
        std::vector<std::shared_ptr<ProductDBElement>> records;
        FlatIndex positions;
        mutable std::uint32_t next = 0;  // the position after the one found last
    };
    std::array<KindIndex, 6> index;
};

}  // namespace vinra
