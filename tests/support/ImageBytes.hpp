#pragma once
// Test helpers: the bytes of small PNG and JPEG files, made with cairo and libjpeg.

#include <cairo.h>

#include <jpeglib.h>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>

#include <string>
#include <vector>

namespace testing_support {

// The PNG file of a surface.
inline std::string PngOf(cairo_surface_t* surface) {
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

// A width x height PNG of one colour; with alpha, its top left pixel is transparent
// (a PNG writer leaves out the alpha channel of a picture that has no transparency).
inline std::string SolidPng(int width, int height, bool withAlpha = true, double r = 1, double g = 0,
                            double b = 0) {
    cairo_surface_t* surface =
        cairo_image_surface_create(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    if (withAlpha) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, 0, 0, 1, 1);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    std::string bytes = PngOf(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// A width x height JPEG of one colour, at the best quality.
inline std::string SolidJpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outLength = 0;
    jpeg_mem_dest(&info, &out, &outLength);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), {r, g, b});
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), outLength);
    std::free(out);
    return bytes;
}

}  // namespace testing_support
