#pragma once
// The walls and slabs of the floor plan in an R-tree of their plan boxes, so that the
// contrast check finds the walls standing on a slab, and the slabs under a wall, in
// logarithmic time: never by comparing every element with every other. A wall stands
// on a slab when its bottom is at the slab's top (within 1e-5) and their plan outlines
// overlap with an area.
//
// The index is read from the host once and holds the geometry of that moment: painting
// changes materials only, so one index serves a whole painting run.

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
    const std::vector<API_Guid>& Walls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace vinra
