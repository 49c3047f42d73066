#include "src/Catalogue/LoadContext.hpp"

#include <cassert>

#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

void LoadContext::Register(const std::shared_ptr<ProductDBElement>& record, std::u16string_view id,
                           RecordKind kind) {
    if (!record || id.empty()) return;
    assert(id == record->Id());
    KindIndex& kindIndex = index[static_cast<std::size_t>(kind)];
    std::vector<std::shared_ptr<ProductDBElement>>& records = kindIndex.records;
    // Stored first, so that the table only ever holds positions of stored records.
    records.push_back(record);
    std::uint32_t stored = FlatIndex::none;
    try {
        stored = kindIndex.positions.Insert(IdSlotHash(id), static_cast<std::uint32_t>(records.size() - 1),
                                            [&](std::uint32_t p) { return records[p]->Id() == id; });
    } catch (...) {
        records.pop_back();
        throw;
    }
    if (stored == FlatIndex::none) return;
    // The record of the same id takes the earlier one's position, whose id the table
    // keeps the hash of.
    records[stored] = std::move(records.back());
    records.pop_back();
}

std::uint32_t LoadContext::KindIndex::Find(std::u16string_view id) const {
    std::uint32_t found = next;
    if (found >= records.size() || records[found]->Id() != id) {
        found = positions.Find(IdSlotHash(id), [&](std::uint32_t p) { return records[p]->Id() == id; });
        if (found == FlatIndex::none) return found;
    }
    next = found + 1;
    return found;
}

const std::u16string& LoadContext::NameSeparator() {
    if (!separatorFetched) {
        separator = tessel::ac::interop::ResourceString(nameSeparatorList, 1).ToU16();
        separatorFetched = true;
    }
    return separator;
}

}  // namespace vinra
