#pragma once
// The host's image: a picture the dialog manager can show, made from a native image
// or decoded from the bytes of an image file.

#include <cstddef>

#include "host/api/NativeImage.hpp"

namespace GX {

// Encoding codes of the decoder.
constexpr Int32 jpegEncoding = 0;
constexpr Int32 pngEncoding = 1;
constexpr Int32 encodingFromSignature = 2;  // PNG or JPEG, told by the first bytes

class Image {
public:
    // An image without a picture.
    Image() = default;
    // Shares the pixels of native.
    explicit Image(const NewDisplay::NativeImage& native) : native(native) {}
    // Decodes length bytes with the decoder of encoding. Bytes the decoder cannot
    // read, and an unknown encoding, give an image without a picture.
    Image(const void* bytes, std::size_t length, Int32 encoding);

    bool IsEmpty() const { return native.IsEmpty(); }
    Int32 GetWidth() const { return native.GetWidth(); }
    Int32 GetHeight() const { return native.GetHeight(); }

    // The native image behind this one (sharing its pixels).
    const NewDisplay::NativeImage& ToNativeImage() const { return native; }

private:
    NewDisplay::NativeImage native;
};

}  // namespace GX
