#include "src/Catalogue/LoadContext.hpp"

#include <cassert>

namespace vinra {

void LoadContext::Register(const std::shared_ptr<ProductDBElement>& record, const std::u16string& id,
                           RecordKind kind) {
    if (!record || id.empty()) return;
    assert(&id == &record->id || id == record->id);
    auto& records = index[static_cast<std::size_t>(kind)];
    // The key must view the id of the record now stored, not of the one replaced.
    records.erase(std::u16string_view(id));
    records.emplace(std::u16string_view(record->id), record);
}

}  // namespace vinra
