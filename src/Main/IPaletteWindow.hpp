#pragma once
// The painter palette window as the shell drives it on the host's messages and
// commands. The palette dialog implements it; the shell holds at most one.

namespace vinra {

class IPaletteWindow {
public:
    virtual ~IPaletteWindow() = default;

    // Activated, shown with the dialog manager's position value 0x8000, brought to front.
    virtual void ShowPalette() = 0;
    // Shown with the position value 0x8000, without activating it.
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
    // The dialog manager's close request, which the palette answers by hiding itself.
    virtual void RequestClose() = 0;
    // The dialog manager's z-position of the palette, with the value 0x8000.
    virtual void SetZPosition() = 0;
    // While the host waits for input only the logo and the paint button stay enabled.
    virtual void DisableForInput() = 0;
    virtual void EnableAfterInput() = 0;
    virtual bool IsVisible() const = 0;
};

}  // namespace vinra
