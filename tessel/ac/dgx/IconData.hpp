#pragma once
// An icon with pixels of its own: the host's native image, the host image made from
// it and the icon the dialog manager draws.

#include "host/api/DGIcon.hpp"
#include "tessel/ac/dgx/IIconOwner.hpp"

namespace tessel::ac::dgx {

class IconData : public IIconOwner {
public:
    DG::Icon GetIcon() const override { return icon; }
    const NewDisplay::NativeImage& GetNativeImage() const { return nativeImage; }

protected:
    // Keeps native and remakes the host image and the icon from it.
    void SetNativeImage(const NewDisplay::NativeImage& native);

private:
    NewDisplay::NativeImage nativeImage;
    GX::Image image;
    DG::Icon icon;
};

}  // namespace tessel::ac::dgx
