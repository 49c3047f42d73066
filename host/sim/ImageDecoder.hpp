#pragma once
// The stand-in image library's decoders: PNG through cairo, JPEG through libjpeg.
// Each gives a new ARGB32 or RGB24 image surface owned by the caller, or nullptr for
// bytes it cannot read; a bad file never ends the process.

#include <cairo.h>

#include <cstddef>

namespace host::sim {

class ImageDecoder {
public:
    // The largest width and height the image surfaces hold.
    static constexpr int maxSide = 32767;

    static cairo_surface_t* DecodePng(const unsigned char* bytes, std::size_t length);
    static cairo_surface_t* DecodeJpeg(const unsigned char* bytes, std::size_t length);
    // PNG or JPEG as the first bytes tell; nullptr for anything else.
    static cairo_surface_t* DecodeBySignature(const unsigned char* bytes, std::size_t length);
};

}  // namespace host::sim
