#include "src/Contrast/KeptPlanIndex.hpp"

#include <memory>
#include <unordered_set>
#include <vector>

#include "src/Contrast/ElementGuidHash.hpp"

namespace vinra {

namespace {

struct Kept {
    bool observing = false;
    std::unique_ptr<PlanIndex> index;
    // The walls and slabs changed since the index was last brought up, in the order told.
    std::vector<API_Guid> changed;
    std::unordered_set<API_Guid, ElementGuidHash> noted;
};

// One host session's kept index; used only on the host's user-interface thread.
Kept& KeptIndex() {
    static Kept kept;
    return kept;
}

}  // namespace

void KeptPlanIndex::SetObserving(bool on) noexcept {
    Drop();
    KeptIndex().observing = on;
}

bool KeptPlanIndex::Observing() noexcept { return KeptIndex().observing; }

const PlanIndex& KeptPlanIndex::Current() {
    Kept& kept = KeptIndex();
    try {
        if (kept.index == nullptr) {
            kept.changed.clear();
            kept.noted.clear();
            kept.index = std::make_unique<PlanIndex>();
            return *kept.index;
        }
        for (const API_Guid& guid : kept.changed) kept.index->Refresh(guid);
        kept.changed.clear();
        kept.noted.clear();
        return *kept.index;
    } catch (...) {
        // An index brought up half way would miss what was not read: read whole next time.
        Drop();
        throw;
    }
}

void KeptPlanIndex::Note(const API_NotifyElementType& event) noexcept {
    Kept& kept = KeptIndex();
    if (kept.index == nullptr) return;  // the next check reads the index whole
    const API_ElemTypeID type = event.elemHead.typeID;
    if (type != API_WallID && type != API_SlabID) return;
    try {
        if (kept.noted.insert(event.elemHead.guid).second) kept.changed.push_back(event.elemHead.guid);
    } catch (...) {
        Drop();
    }
}

void KeptPlanIndex::Drop() noexcept {
    Kept& kept = KeptIndex();
    kept.index.reset();
    kept.changed.clear();
    kept.noted.clear();
}

}  // namespace vinra
