#pragma once
// The plan index kept for the host session, as the catalogue is kept between openings
// of the colour manager: reading every wall and slab is most of a paint step's check
// in a large project, and painting never moves an element. It is kept only while the
// add-on's element observer is installed, and kept current from what it is told: a
// wall or slab made, moved, deleted, or brought back or taken away by an undo or redo
// is read again at the next check, alone; a material change leaves the index as it is.
// Without the observer every painting run reads its own index (ContrastCheck).
//
// Dropped on the project events that replace the project (a new, opened or closed
// project, the host quitting) and at unload, so an index of one project never serves
// another.

#include "host/api/APIAddOnDefs.hpp"
#include "src/Contrast/PlanIndex.hpp"

namespace vinra {

class KeptPlanIndex {
public:
    // Whether the add-on's element observer is installed; either way the kept index
    // is dropped (a session begins or ends).
    static void SetObserving(bool on) noexcept;
    static bool Observing() noexcept;

    // The kept index, brought up to the walls and slabs the observer was told of since
    // the last check, or read whole when none is kept. A host error throws
    // TesselException and leaves nothing kept.
    static const PlanIndex& Current();

    // What the element observer is told; a wall's or a slab's event is noted for the
    // next check. Never throws: an event that cannot be noted drops the kept index.
    static void Note(const API_NotifyElementType& event) noexcept;

    static void Drop() noexcept;
};

}  // namespace vinra
