// The stand-in host's image library: native images are cairo image surfaces, a
// native context is a cairo context on one, host images share a native image.

#include "host/sim/ImageLibrary.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/sim/ImageDecoder.hpp"
#include "host/sim/ImageSurface.hpp"

namespace {

// One set of counts for the native images, contexts, host images and file reads below. Counters()
// gives a reference to it, so a caller that wants to compare before and after has to copy the
// values.
host::sim::ImageCounters counters;

}  // namespace

namespace NewDisplay {

// Owns one reference to a surface in the ARGB32 or RGB24 format.
class NativeImage::Impl {
public:
    // Takes over the caller's reference without adding one; the destructor gives it back. A caller
    // that wants to keep the surface has to add a reference first.
    Impl(cairo_surface_t* surface, double resolutionFactor)
        : surface(surface), resolutionFactor(resolutionFactor) {}
    ~Impl() { cairo_surface_destroy(surface); }
    // A copy would give the same reference back twice.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    cairo_surface_t* const surface;
    const double resolutionFactor;
};

// The request is counted even when it gives no picture. impl stays null for a side outside 1 to
// 32767 or when cairo cannot make the surface, and the image is then empty.
NativeImage::NativeImage(Int32 width, Int32 height, PixelFormat format, double resolutionFactor) {
    ++counters.imagesMade;
    if (width <= 0 || height <= 0 || width > host::sim::ImageDecoder::maxSide ||
        height > host::sim::ImageDecoder::maxSide)
        return;
    // cairo clears a new surface, so an ARGB32 image starts out transparent and an RGB24 image
    // black.
    cairo_surface_t* surface = cairo_image_surface_create(
        format == PixelFormat::RGB24 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    // Shared, so that a NativeContext can hold on to the pixels together with the image.
    impl = std::make_shared<Impl>(surface, resolutionFactor);
}

bool NativeImage::IsEmpty() const { return impl == nullptr; }

Int32 NativeImage::GetWidth() const { return impl ? cairo_image_surface_get_width(impl->surface) : 0; }

Int32 NativeImage::GetHeight() const { return impl ? cairo_image_surface_get_height(impl->surface) : 0; }

// An empty image reports ARGB32.
PixelFormat NativeImage::GetPixelFormat() const {
    return impl && cairo_image_surface_get_format(impl->surface) == CAIRO_FORMAT_RGB24 ? PixelFormat::RGB24
                                                                                       : PixelFormat::ARGB32;
}

double NativeImage::GetResolutionFactor() const { return impl ? impl->resolutionFactor : 1.0; }

// For an empty target cr is null, and the drawing methods then do nothing.
class NativeContext::Impl {
public:
    explicit Impl(const std::shared_ptr<NativeImage::Impl>& target)
        : target(target), cr(target ? cairo_create(target->surface) : nullptr) {}
    // The cairo context goes first, then the flush brings finished drawing into the pixel memory.
    // target is released after this body, so the surface still exists here.
    ~Impl() {
        if (cr == nullptr) return;
        cairo_destroy(cr);
        cairo_surface_flush(target->surface);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::shared_ptr<NativeImage::Impl> target;  // keeps the pixels while drawing
    cairo_t* cr;
};

// An Impl is made for an empty image as well, so the drawing methods test impl->cr and not impl.
NativeContext::NativeContext(NativeImage& target) : impl(std::make_unique<Impl>(target.GetImpl())) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
NativeContext::~NativeContext() = default;

// Draws the source with its top left corner at (x, y). A source 16 pixels wide at x = 10 with
// scaleX = 2 covers 10 to 42.
void NativeContext::DrawImage(const NativeImage& source, double x, double y, double scaleX, double scaleY) {
    if (impl->cr == nullptr || source.IsEmpty()) return;
    // A scale of 0 would leave the context unable to draw anything afterwards.
    if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(scaleX) && std::isfinite(scaleY)) ||
        scaleX <= 0 || scaleY <= 0)
        return;
    ++counters.drawings;
    cairo_t* cr = impl->cr;
    // Saved and restored, so that the shift and scale do not add up from one drawing to the next.
    cairo_save(cr);
    // The shift comes before the scale, so x and y are not scaled themselves. In the other order x
    // = 10 with scaleX = 2 would land at 20.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scaleX, scaleY);
    cairo_set_source_surface(cr, source.GetImpl()->surface, 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Colour channels of 0 to 255 become cairo's 0 to 1, so 51 gives 0.2. cairo takes the colour not
// premultiplied here and does that step itself.
void NativeContext::FillRect(double x, double y, double width, double height, const Color& color) {
    if (impl->cr == nullptr) return;
    ++counters.drawings;
    cairo_t* cr = impl->cr;
    cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

}  // namespace NewDisplay

namespace GX {

// A run is counted whatever comes of it. An unknown encoding or bytes that do not decode leave the
// image without a picture.
Image::Image(const void* bytes, std::size_t length, Int32 encoding) {
    ++counters.decodes;
    const auto* data = static_cast<const unsigned char*>(bytes);
    cairo_surface_t* surface = nullptr;
    switch (encoding) {
        case pngEncoding: surface = host::sim::ImageDecoder::DecodePng(data, length); break;
        case jpegEncoding: surface = host::sim::ImageDecoder::DecodeJpeg(data, length); break;
        case encodingFromSignature: surface = host::sim::ImageDecoder::DecodeBySignature(data, length); break;
        default: break;
    }
    // The decoder's surface passes to the Impl, so it is not destroyed here. This way round the
    // constructor by size, imagesMade does not go up.
    if (surface != nullptr)
        native = NewDisplay::NativeImage(std::make_shared<NewDisplay::NativeImage::Impl>(surface, 1.0));
}

}  // namespace GX

namespace host::sim {

const ImageCounters& ImageLibrary::Counters() { return counters; }

void ImageLibrary::ResetCounters() { counters = ImageCounters{}; }

GX::Image ImageLibrary::ReadImageFile(const std::string& path) {
    // Counted before the checks, so a path without a readable file counts too.
    ++counters.fileReads;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};  // a folder or a pipe reads nothing
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return {};
    std::vector<char> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // Fails when fewer bytes arrive than file_size promised. An empty file passes and gets no
    // picture from the decoder, which finds no signature in it.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
    return GX::Image(bytes.data(), bytes.size(), GX::encodingFromSignature);
}

cairo_surface_t* SurfaceOf(const NewDisplay::NativeImage& image) {
    return image.IsEmpty() ? nullptr : image.GetImpl()->surface;
}

cairo_surface_t* SurfaceOf(const GX::Image& image) { return SurfaceOf(image.ToNativeImage()); }

cairo_surface_t* SurfaceOf(const DG::Icon& icon) {
    return icon.GetImage() == nullptr ? nullptr : SurfaceOf(*icon.GetImage());
}

NewDisplay::NativeImage NativeImageOf(cairo_surface_t* surface, double resolutionFactor) {
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return {};
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
    // The Impl gives one reference back in its destructor, so it gets a new one here and the
    // caller keeps its own.
    return NewDisplay::NativeImage(
        std::make_shared<NewDisplay::NativeImage::Impl>(cairo_surface_reference(surface), resolutionFactor));
}

NewDisplay::Color PixelAt(const NewDisplay::NativeImage& image, Int32 x, Int32 y) {
    cairo_surface_t* surface = SurfaceOf(image);
    if (surface == nullptr || x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return {0, 0, 0, 0};
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    // The top byte of an RGB24 pixel has no defined content, so alpha is taken as 255 there.
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    const unsigned alpha = opaque ? 255 : pixel >> 24;
    auto channel = [&](int shift) -> unsigned char {
        const unsigned value = (pixel >> shift) & 0xFF;
        if (alpha == 0) return 0;
        // Undoes the premultiplying, with alpha / 2 added to round to the nearest. Alpha 128 and a
        // stored 64 give (64 * 255 + 64) / 128 = 128. Alpha 0 has returned already, which avoids
        // dividing by zero.
        return static_cast<unsigned char>(alpha == 255 ? value : (value * 255 + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), static_cast<unsigned char>(alpha)};
}

}  // namespace host::sim
