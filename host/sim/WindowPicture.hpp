#pragma once
// A picture of an open dialog or palette as a person would see it: every visible
// item at its rectangle, drawn as a plain desktop dialog draws it, in DejaVu Sans
// with fallback fonts for other scripts (WindowPictureFonts). Static images show
// their resource image (Images/N.png) until the add-on sets an icon; list views
// show icon grids or lists by their view mode and cell size, with a vertical
// scroll bar when their rows overflow; the selected row is highlighted; disabled
// items and rows are greyed, and so is a scroll bar with nothing to scroll.

#include <cairo.h>

#include <string>

#include "host/api/NativeImage.hpp"

namespace host::sim {

// Whether a picture marks each visible item with its number, a tag at its top left
// corner, so that a person finds an item's number by looking.
enum class ItemNumbers { Hidden, Shown };

class WindowPicture {
public:
    // Draws the window (see DialogManager::Find for dialogId) at its resource size.
    // Throws DialogError when no such window is open.
    explicit WindowPicture(short dialogId, ItemNumbers numbers = ItemNumbers::Hidden);
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    int Width() const;
    int Height() const;
    // The colour at (x, y); throws std::out_of_range outside the picture.
    NewDisplay::Color Pixel(int x, int y) const;
    // Throws std::runtime_error when the file cannot be written.
    void WritePng(const std::string& path) const;
    // The picture as the bytes of a PNG file, for a writer that checks its file itself.
    std::string PngBytes() const;

private:
    cairo_surface_t* surface = nullptr;
};

// The colour of a pixel of a PNG file; throws std::runtime_error when the file
// cannot be read or (x, y) lies outside it.
NewDisplay::Color PngPixel(const std::string& path, int x, int y);

}  // namespace host::sim
