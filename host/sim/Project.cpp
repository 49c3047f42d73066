/*
 * Maps an attribute type to the project's slot list for it, nullptr for a type it does not keep,
 * and builds the fill list of a new project; the const lookup borrows the other one, so the
 * mapping stands once.
 */
#include "host/sim/Project.hpp"

#include <string>

namespace host::sim {

std::vector<AttributeSlot>* Project::Slots(API_AttrTypeID type) {
    if (type == API_FilltypeID) return &fills;
    if (type == API_MaterialID) return &materials;
    return nullptr;
}

const std::vector<AttributeSlot>* Project::Slots(API_AttrTypeID type) const {
    return const_cast<Project*>(this)->Slots(type);
}

std::vector<DefaultFill> DefaultFills() {
    std::vector<DefaultFill> fills;
    // Indices rise from 1 without a gap, so index 65 lands at position 64.
    for (API_AttributeIndex i = 1; i <= 70; ++i) {
        if (i == 1)
            fills.push_back({i, "Background", APIFill_Solid});
        else if (i == 2)
            fills.push_back({i, "Foreground", APIFill_Solid});
        else if (i == solidFillIndex)
            fills.push_back({i, "Solid Fill", APIFill_Solid});
        else
            fills.push_back({i, "Hatch " + std::to_string(i), APIFill_Vector});
    }
    return fills;
}

}  // namespace host::sim
