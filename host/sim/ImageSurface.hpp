#pragma once
// The stand-in host's side of its images: the cairo image surface behind a native
// image, a host image or an icon, for drawing them into pictures of windows and for
// reading their pixels back.

#include <cairo.h>

#include "host/api/DGIcon.hpp"

namespace host::sim {

// The surface holding the image's pixels, nullptr when it has no picture. The image
// keeps the surface; the caller does not destroy it.
cairo_surface_t* SurfaceOf(const NewDisplay::NativeImage& image);
cairo_surface_t* SurfaceOf(const GX::Image& image);
// nullptr also for empty and predefined icons.
cairo_surface_t* SurfaceOf(const DG::Icon& icon);

// A native image around an ARGB32 or RGB24 surface; the image takes its own
// reference. Any other surface gives an image without a picture.
NewDisplay::NativeImage NativeImageOf(cairo_surface_t* surface, double resolutionFactor = 1.0);

// The colour of one pixel, not premultiplied; transparent black outside the picture.
NewDisplay::Color PixelAt(const NewDisplay::NativeImage& image, Int32 x, Int32 y);

}  // namespace host::sim
