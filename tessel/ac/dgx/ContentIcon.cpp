/*
 * Decodes an icon file and, when the key gives a smaller size, replaces the picture with a reduced
 * drawing of it.
 */
#include "tessel/ac/dgx/ContentIcon.hpp"

#include <glm/vec2.hpp>

#include "host/api/GXImage.hpp"
#include "tessel/ac/dgx/IconEncoding.hpp"

namespace tessel::ac::dgx {

ContentIcon::ContentIcon(const std::string& path, const AnyKey& key) : ApplicationContentObject(path) {
    // Read before the content check, so a key of the wrong type throws even when the file is
    // missing.
    const glm::tvec2<double>* size = key.IsEmpty() ? nullptr : &key.Get<glm::tvec2<double>>();
    if (!HasContent()) return;
    const GX::Image decoded(GetContent(), GetLength(), IconEncoding(path));
    // The full-size picture is set first and stays unless shrinking is needed.
    SetNativeImage(decoded.ToNativeImage());
    if (size == nullptr || decoded.IsEmpty()) return;

    const NewDisplay::NativeImage& original = decoded.ToNativeImage();
    const double scale = FitScale(original.GetWidth(), original.GetHeight(), size->x, size->y);
    if (scale >= 1) return;
    // The casts drop fractions: 50 x 33 at scale 0.5 becomes 25 x 16.
    NewDisplay::NativeImage scaled(static_cast<Int32>(original.GetWidth() * scale),
                                   static_cast<Int32>(original.GetHeight() * scale),
                                   original.GetPixelFormat(), original.GetResolutionFactor());
    {
        NewDisplay::NativeContext context(scaled);
        context.DrawImage(original, 0, 0, scale, scale);
    }
    SetNativeImage(scaled);
}

// Fits the width first, then shrinks further if the resulting height is still too large. For 100 x
// 50 into 40 x 10, the width gives 0.4 and a height of 20, so the result is 0.4 * (10 / 20) = 0.2.
double ContentIcon::FitScale(double imageWidth, double imageHeight, double width, double height) {
    const double widthScale = width < imageWidth ? width / imageWidth : 1;
    return height < imageHeight * widthScale ? widthScale * (height / (imageHeight * widthScale))
                                             : widthScale;
}

}  // namespace tessel::ac::dgx
