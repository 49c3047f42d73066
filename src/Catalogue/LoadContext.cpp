#include "src/Catalogue/LoadContext.hpp"

#include <cassert>

#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

void LoadContext::Register(const std::shared_ptr<ProductDBElement>& record, std::u16string_view id,
                           RecordKind kind) {
    if (!record || id.empty()) return;
    assert(id == record->Id());
    auto& records = index[static_cast<std::size_t>(kind)];
    auto [entry, added] = records.try_emplace(record->Id(), record);
    if (added) return;
    // The key must view the id of the record now stored, not of the one replaced.
    auto node = records.extract(entry);
    node.key() = record->Id();
    node.mapped() = record;
    records.insert(std::move(node));
}

const std::u16string& LoadContext::NameSeparator() {
    if (!separatorFetched) {
        separator = tessel::ac::interop::ResourceString(nameSeparatorList, 1).ToU16();
        separatorFetched = true;
    }
    return separator;
}

}  // namespace vinra
