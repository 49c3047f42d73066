#pragma once
// The host's native images: pixels of a given size and format at a resolution
// factor, and a drawing context that draws into them. The host keeps the pixels;
// the add-on holds shared handles to them.

#include <memory>

#include "host/api/GSRoot.hpp"

namespace NewDisplay {

// 32 bits per pixel: with an alpha channel, or opaque.
enum class PixelFormat { ARGB32, RGB24 };

// A colour of 8 bits per channel; alpha 255 is opaque.
struct Color {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    unsigned char alpha = 255;
};

class NativeImage {
public:
    // The host's pixels, opaque to the add-on.
    class Impl;

    // An image without a picture, 0 x 0 pixels.
    NativeImage() = default;
    // A new image, fully transparent (or black when opaque). A size that is not
    // positive or beyond what the host can hold gives an image without a picture.
    NativeImage(Int32 width, Int32 height, PixelFormat format, double resolutionFactor = 1.0);
    // An image around pixels the host already holds (its decoder's result).
    explicit NativeImage(std::shared_ptr<Impl> impl) : impl(std::move(impl)) {}

    bool IsEmpty() const;
    Int32 GetWidth() const;
    Int32 GetHeight() const;
    PixelFormat GetPixelFormat() const;
    double GetResolutionFactor() const;

    // Copies share the pixels.
    const std::shared_ptr<Impl>& GetImpl() const { return impl; }

private:
    std::shared_ptr<Impl> impl;
};

// Draws into one native image while it lives; everything drawn is in the image when
// the context ends. Drawing into or from an image without a picture does nothing.
class NativeContext {
public:
    explicit NativeContext(NativeImage& target);
    ~NativeContext();
    NativeContext(const NativeContext&) = delete;
    NativeContext& operator=(const NativeContext&) = delete;

    // Draws source with its top left corner at (x, y), scaled by scaleX and scaleY.
    void DrawImage(const NativeImage& source, double x, double y, double scaleX, double scaleY);
    // Fills the rectangle with color (blended over what is there when not opaque).
    void FillRect(double x, double y, double width, double height, const Color& color);

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace NewDisplay
