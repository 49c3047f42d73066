/*
 * Turns the bytes of a PNG or JPEG image into a cairo image surface. DecodeBySignature picks the
 * decoder from the first bytes. cairo pulls a PNG through a callback that walks the buffer, and
 * the result is then brought into a format the library works in. libjpeg delivers a JPEG row by
 * row, and each row is packed into 32-bit pixels. On failure the decoders release what they hold
 * before returning nullptr; libjpeg's fatal errors reach that point by a long jump.
 */
#include "host/sim/ImageDecoder.hpp"

#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace host::sim {

namespace {

// A read position in a buffer that the caller keeps. ReadBytes holds position at or below length.
struct ByteReader {
    const unsigned char* bytes;
    std::size_t length;
    std::size_t position;
};

// cairo wants the full length or an error, not a short read. With 100 bytes and position 90, a
// request for 8 moves on to 98, while one for 16 fails and leaves the position alone.
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    // Compared by subtraction, which cannot wrap because position stays within length.
    if (length > reader->length - reader->position) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

// A surface in one of the two formats the library works in: ARGB32 or RGB24 kept,
// anything else (such as a floating-point format for deep PNGs) drawn into ARGB32.
cairo_surface_t* InLibraryFormat(cairo_surface_t* surface) {
    // The passed surface is taken over: it is either returned as it is or destroyed here after its
    // copy has been drawn.
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) return surface;
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(converted);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_surface_flush(converted);
    // cairo reports a failed creation by an error surface, not by nullptr, and drawing on that
    // does nothing, so the check can wait until here.
    if (cairo_surface_status(converted) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(converted);
        return nullptr;
    }
    return converted;
}

// libjpeg reports a fatal error by calling error_exit, which by default ends the
// process. This one jumps back into the decoder, which gives up on the file.
struct JpegErrorManager {
    // Has to stay the first member: info->err points at it, and JpegErrorExit casts that pointer
    // back to the whole structure.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg does not expect error_exit to return. The jump makes setjmp in DecodeJpeg return 1,
// which leads to its clean-up branch.
void JpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Takes the place of the default output_message, which writes to stderr.
void JpegQuiet(j_common_ptr) {}

}  // namespace

cairo_surface_t* ImageDecoder::DecodePng(const unsigned char* bytes, std::size_t length) {
    if (bytes == nullptr || length == 0) return nullptr;
    ByteReader reader{bytes, length, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
    // A failed read also gives an error surface, which still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return InLibraryFormat(surface);
}

// Nothing here may need a destructor: a decoding error jumps back to setjmp over
// every frame in between. The values changed after setjmp are volatile so that they
// are still right after the jump.
cairo_surface_t* ImageDecoder::DecodeJpeg(const unsigned char* bytes, std::size_t length) {
    if (bytes == nullptr || length == 0) return nullptr;
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    // Set after jpeg_std_error, which fills in the defaults and would overwrite these two.
    errors.base.error_exit = JpegErrorExit;
    errors.base.output_message = JpegQuiet;
    cairo_surface_t* volatile surface = nullptr;
    unsigned char* volatile row = nullptr;
    // Has to come before the first libjpeg call that can fail. Depending on how far decoding got,
    // surface and row are null or set; free accepts null, destroying the surface is guarded.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        if (surface != nullptr) cairo_surface_destroy(surface);
        std::free(row);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header chooses a default colour space, so this has to follow it and precede
    // jpeg_start_decompress.
    info.out_color_space = JCS_RGB;
    // The size in the header is checked before decompression starts and the pixel memory is
    // allocated.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > maxSide ||
        info.image_height > maxSide) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    // The row buffer and the loop below count on three bytes a pixel.
    if (info.output_components != 3 || width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * 3));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || row == nullptr) {
        jpeg_destroy_decompress(&info);
        cairo_surface_destroy(surface);
        std::free(row);
        return nullptr;
    }
    // cairo asks for a flush before its pixels are written directly and for
    // cairo_surface_mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row};
        // Read before jpeg_read_scanlines, which advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const unsigned char* rgb = row + 3 * x;
            // cairo keeps a pixel as one 32-bit number in the machine's byte order, red above
            // green above blue. The bytes 10, 20, 30 become 0xFF0A141E.
            out[x] = 0xFF000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* ImageDecoder::DecodeBySignature(const unsigned char* bytes, std::size_t length) {
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes == nullptr) return nullptr;
    // The length is tested first here and in the JPEG test, so that a short buffer is not read
    // beyond its end.
    if (length >= sizeof pngSignature && std::memcmp(bytes, pngSignature, sizeof pngSignature) == 0)
        return DecodePng(bytes, length);
    if (length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return DecodeJpeg(bytes, length);
    return nullptr;
}

}  // namespace host::sim
