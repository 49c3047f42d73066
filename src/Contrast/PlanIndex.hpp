#pragma once
// The walls and slabs of the floor plan in an R-tree of their plan boxes, so that the
// contrast check finds the walls standing on a slab, and the slabs under a wall, in
// logarithmic time: never by comparing every element with every other. A wall stands
// on a slab when its bottom is at the slab's top (within 1e-5) and their plan outlines
// overlap with an area.
//
// The index is read from the host whole once and then holds the geometry of that
// moment, unless it is told of the walls and slabs that changed since (Refresh): the
// host session keeps one so (KeptPlanIndex), painting changes materials only.

#include <memory>
#include <vector>

#include "host/api/APIElement.hpp"

namespace vinra {

class PlanIndex {
public:
    // Reads every wall and slab through the host; a host error throws TesselException.
    PlanIndex();
    ~PlanIndex();
    PlanIndex(const PlanIndex&) = delete;
    PlanIndex& operator=(const PlanIndex&) = delete;

    std::vector<API_Guid> WallsOn(const API_SlabType& slab) const;
    std::vector<API_Guid> SlabsUnder(const API_WallType& wall) const;
    // Every wall, in the host's order.
    std::vector<API_Guid> Walls() const;

    // Reads the element again: a wall or slab moved is put where it stands now, one
    // new is added after those held, one the host no longer holds is taken out; one
    // whose plan outline and level are as held (a material changed) is left as it is.
    // An element taken out and brought back (an undo) takes its place again, so the
    // order stays the host's. A host error other than an unknown element throws
    // TesselException and leaves the index as it was.
    void Refresh(const API_Guid& element);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace vinra
