#pragma once
// What the painter controller asks of the palette window.

#include <set>

#include "host/api/APIdefs.hpp"

namespace vinra {

class PaletteController;

class IPaletteView {
public:
    // Hides the window; true accepts the host's request to close it.
    virtual bool Hide() = 0;
    // Refills the material list from the controller and sets which controls are enabled.
    virtual void Update(PaletteController& controller) = 0;
    // The counts of these materials moved, the list being as it was: a view that can
    // rewrite those rows alone does, so that a change of one element costs its rows.
    virtual void UsesMoved(PaletteController& controller, const std::set<API_AttributeIndex>& materials) {
        static_cast<void>(materials);
        Update(controller);
    }

protected:
    ~IPaletteView() = default;
};

}  // namespace vinra
