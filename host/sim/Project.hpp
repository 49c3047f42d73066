#pragma once
// The stand-in host's project: everything an undoable step may change, kept as
// plain values so that a step can be rolled back by restoring a copy.

#include <string>
#include <vector>

#include "host/api/APIdefs.hpp"
#include "host/sim/StoredElement.hpp"

namespace host::sim {

struct AttributeSlot {
    API_Attribute record;  // the header's name pointer is not used here: the name is below
    GS::UniString name;
    std::vector<double> definitions;
    bool deleted = false;
};

struct Project {
    // Slot i holds the attribute of index i + 1; deleted slots stay, and are never reused.
    std::vector<AttributeSlot> fills;
    std::vector<AttributeSlot> materials;
    // The active libraries, in their order.
    std::vector<API_LibraryInfo> libraries;
    // The elements of the floor plan, in the order they were placed.
    std::vector<StoredElement> elements;
    // The library parts the libraries hold.
    std::vector<LibPartSlot> libParts;

    // The slots of an attribute type the host keeps, or nullptr.
    std::vector<AttributeSlot>* Slots(API_AttrTypeID type);
    const std::vector<AttributeSlot>* Slots(API_AttrTypeID type) const;
};

// The fills of a new project, in their index slots; index 65 is the solid fill that
// material libraries base their materials on.
struct DefaultFill {
    API_AttributeIndex index;
    std::string name;
    API_FillSubtype subType;
};
inline constexpr API_AttributeIndex solidFillIndex = 65;
std::vector<DefaultFill> DefaultFills();

}  // namespace host::sim
