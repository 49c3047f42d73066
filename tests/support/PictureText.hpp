#pragma once
// How wide a line of text is drawn in a window picture: DejaVu Sans at the size the
// pictures draw list rows in (12 pixels), so that a test can tell whether a text
// shows whole in its place.

#include <cairo.h>

#include <string>

#include "host/sim/WindowPictureFonts.hpp"
#include "tessel/TextConversion.hpp"

namespace testing_support {

inline double RowTextWidth(const std::u16string& text) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, host::sim::WindowPictureFonts::Instance().Primary());
    cairo_set_font_size(cr, 12);
    const double width = host::sim::WindowPictureFonts::Instance().Advance(cr, tessel::ToUtf8(text));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return width;
}

}  // namespace testing_support
