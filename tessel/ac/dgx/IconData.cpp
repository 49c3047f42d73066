/*
 * Rebuilds the image and then the icon, each from the one before.
 */
#include "tessel/ac/dgx/IconData.hpp"

namespace tessel::ac::dgx {

void IconData::SetNativeImage(const NewDisplay::NativeImage& native) {
    nativeImage = native;
    image = GX::Image(nativeImage);
    icon = DG::Icon(image);
}

}  // namespace tessel::ac::dgx
