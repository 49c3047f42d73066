#pragma once
// What the painter controller asks of the palette window.

namespace vinra {

class PaletteController;

class IPaletteView {
public:
    // Hides the window; true accepts the host's request to close it.
    virtual bool Hide() = 0;
    // Refills the material list from the controller and sets which controls are enabled.
    virtual void Update(PaletteController& controller) = 0;

protected:
    ~IPaletteView() = default;
};

}  // namespace vinra
