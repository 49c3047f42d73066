/*
 * Turns the state of a simulated dialog into a cairo image that can be read by pixel or encoded as
 * PNG. The constructor fetches the panel, calls AskForRows and lets a Painter fill the background,
 * draw the visible items in order and, on request, put number tags on top. The free functions draw
 * shapes and text; the Painter's methods combine them for each kind of item. They all work on one
 * cairo context, whose font and clip are shared state: a font must be set before text is measured
 * or drawn. The finished surface stays with the WindowPicture until its destructor releases it.
 */
#include "host/sim/WindowPicture.hpp"

#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

#include "host/sim/DialogEvents.hpp"
#include "host/sim/DialogManager.hpp"
#include "host/sim/ImageLibrary.hpp"
#include "host/sim/ImageSurface.hpp"
#include "host/sim/WindowPictureFonts.hpp"

namespace host::sim {

namespace {

// Components run from 0 to 1, as cairo takes them, which is why highlightColour divides its byte
// values by 255.
struct Rgb {
    double r, g, b;
};

// The look of a plain desktop dialog.
constexpr Rgb windowColour{0.929, 0.929, 0.929};
constexpr Rgb textColour{0.10, 0.10, 0.10};
constexpr Rgb greyTextColour{0.58, 0.58, 0.58};
constexpr Rgb borderColour{0.62, 0.62, 0.62};
constexpr Rgb fieldColour{1.0, 1.0, 1.0};
constexpr Rgb highlightColour{56 / 255.0, 117 / 255.0, 215 / 255.0};
constexpr Rgb highlightTextColour{1.0, 1.0, 1.0};
constexpr Rgb lineColour{0.70, 0.70, 0.70};
constexpr Rgb focusColour{0.35, 0.56, 0.90};
constexpr Rgb imageFrameColour{0.66, 0.66, 0.66};
// The tags of the item numbers: yellow, seen on the window, the dark header and swatches.
constexpr Rgb numberTagColour{1.0, 0.87, 0.20};
constexpr Rgb numberTagBorderColour{0.15, 0.15, 0.15};
// Disabled items: the window shows through them this much.
constexpr double disabledVeil = 0.55;
// Disabled rows show their image this much.
constexpr double disabledImageAlpha = 0.35;
constexpr double fontSize = 12;
constexpr double smallFontSize = 10;

// Texts for people: a malformed text shows "?" where it is broken rather than throwing.
std::string Utf8(const std::u16string& text) { return GS::UniString(text).ToCStr(CC_UTF8); }

void SetColour(cairo_t* cr, const Rgb& colour, double alpha = 1.0) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, const Rgb& colour, double alpha = 1.0) {
    SetColour(cr, colour, alpha);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Cairo centres a line on its path, so the path runs half a pixel inside the rectangle to fill
// whole pixels. For x = 10 and w = 20 it goes from 10.5 to 29.5, and the border covers pixels 10
// and 29, both within the rectangle and its clip.
void StrokeRect(cairo_t* cr, double x, double y, double w, double h, const Rgb& colour) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
}

void Line(cairo_t* cr, double x1, double y1, double x2, double y2, const Rgb& colour) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, 1);
    // The half pixel puts a level or upright line on one row or column of pixels; on whole
    // coordinates it would blur over two.
    cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
    cairo_stroke(cr);
}

// The context keeps the size until it is set again or restored, so code that switches to the small
// size for a while has to switch back before drawing normal text.
void Font(cairo_t* cr, double size) {
    cairo_set_font_face(cr, WindowPictureFonts::Instance().Primary());
    cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text) {
    return WindowPictureFonts::Instance().Advance(cr, text);
}

// Drops characters from the end, adding an ellipsis, until the text fits width.
std::string Fit(cairo_t* cr, std::string text, double width) {
    if (TextWidth(cr, text) <= width) return text;
    while (!text.empty()) {
        auto end = text.end();
        // Steps back over one whole UTF-8 character, so that no half of one is left before the
        // ellipsis. The unchecked form relies on the text being valid UTF-8.
        utf8::unchecked::prior(end);
        text.erase(end, text.end());
        if (TextWidth(cr, text + "\u2026") <= width) return text + "\u2026";
    }
    // Reached when not even the ellipsis alone fits; the text is empty by then, so nothing is
    // drawn.
    return text;
}

enum class Align { Left, Centre };

// One line of text, vertically centred in the rectangle.
void Text(cairo_t* cr, const std::u16string& text, double x, double y, double w, double h, Align align,
          const Rgb& colour) {
    // Callers subtract their margins without a check, so a narrow item can give a negative width:
    // a button 6 wide asks for 6 - 8 = -2.
    if (text.empty() || w <= 0) return;
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const std::string line = Fit(cr, Utf8(text), w);
    const double width = TextWidth(cr, line);
    const double left = align == Align::Centre ? x + (w - width) / 2 : x;
    SetColour(cr, colour);
    // Centres the span from ascent to descent. With h = 20, ascent 11 and descent 3 the baseline
    // lies (20 + 11 - 3) / 2 = 14 below y, and the text reaches from 3 to 17. Rounding puts the
    // start on whole pixels.
    cairo_move_to(cr, std::round(left), std::round(y + (h + font.ascent - font.descent) / 2));
    WindowPictureFonts::Instance().Show(cr, line);
}

// Text broken into lines at spaces, from the top of the rectangle.
void WrappedText(cairo_t* cr, const std::u16string& text, double x, double y, double w, double h,
                 const Rgb& colour) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    std::vector<std::string> lines;
    std::string line;
    // The added space ends the last word, so the loop needs no extra step for it.
    std::string words = Utf8(text) + " ";
    for (std::size_t start = 0, space; (space = words.find(' ', start)) != std::string::npos;
         start = space + 1) {
        const std::string word = words.substr(start, space - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than the rectangle keeps a line of its own and is cut by the item's clip.
        // Without the test for an empty line, a blank line would be stored ahead of such a first
        // word.
        if (!line.empty() && TextWidth(cr, candidate) > w) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    SetColour(cr, colour);
    double baseline = y + font.ascent + 2;
    for (const std::string& each : lines) {
        // Stops at the first line whose top lies below the rectangle. A line that is partly inside
        // is still drawn and cut by the clip.
        if (baseline - font.ascent > y + h) break;
        cairo_move_to(cr, x, std::round(baseline));
        WindowPictureFonts::Instance().Show(cr, each);
        baseline += font.height;
    }
}

// A raised push-button face.
void ButtonFace(cairo_t* cr, const Rect& r) {
    cairo_pattern_t* face = cairo_pattern_create_linear(0, r.y, 0, r.y + r.height);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.99, 0.99, 0.99);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.89, 0.89, 0.89);
    // The context takes its own reference to the pattern, so the one made here must be destroyed
    // after the fill.
    cairo_set_source(cr, face);
    cairo_rectangle(cr, r.x + 1, r.y + 1, r.width - 2, r.height - 2);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    StrokeRect(cr, r.x, r.y, r.width, r.height, borderColour);
}

void Field(cairo_t* cr, const Rect& r) {
    FillRect(cr, r.x, r.y, r.width, r.height, fieldColour);
    StrokeRect(cr, r.x, r.y, r.width, r.height, borderColour);
}

// The width of the scroll bar a list draws when its rows overflow.
constexpr int scrollBarWidth = 15;

// A triangle pointing along (dx, dy) in the middle of the square button.
void Arrow(cairo_t* cr, const Rect& button, int dx, int dy, const Rgb& colour) {
    const double cx = button.x + button.width / 2.0, cy = button.y + button.height / 2.0;
    // Callers pass a unit step along one axis. In a button 20 wide with dx = 1, size is 3.6: the
    // tip lies 3.6 right of the centre, and the base 3.6 left of it, reaching 5.04 up and down.
    const double size = std::min(button.width, button.height) * 0.18;
    SetColour(cr, colour);
    cairo_move_to(cr, cx + dx * size, cy + dy * size);
    cairo_line_to(cr, cx - dx * size + dy * size * 1.4, cy - dy * size + dx * size * 1.4);
    cairo_line_to(cr, cx - dx * size - dy * size * 1.4, cy - dy * size - dx * size * 1.4);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A scroll bar over total positions (rows, lines or values) of which visible are seen
// from first on: the track, an end button with an arrow at each end and the thumb.
// With nothing to scroll (all is seen) it is drawn disabled: grey arrows, no thumb.
void ScrollBarFace(cairo_t* cr, const Rect& r, double first, double visible, double total) {
    // The longer side gives the direction; a square bar counts as horizontal.
    const bool horizontal = r.width >= r.height;
    const bool scrolls = total > visible;
    FillRect(cr, r.x, r.y, r.width, r.height, scrolls ? Rgb{0.88, 0.88, 0.88} : Rgb{0.92, 0.92, 0.92});
    StrokeRect(cr, r.x, r.y, r.width, r.height, scrolls ? borderColour : lineColour);
    const double length = horizontal ? r.width : r.height;
    const double thickness = horizontal ? r.height : r.width;
    // What the two end buttons leave, each a square as wide as the bar is thick. It is zero or
    // negative on a very short bar, which then gets its buttons but no thumb.
    const double track = length - 2 * thickness;
    for (const bool atEnd : {false, true}) {
        const int offset = atEnd ? static_cast<int>(length - thickness) : 0;
        const Rect button = horizontal ? Rect{r.x + offset, r.y, r.height, r.height}
                                       : Rect{r.x, r.y + offset, r.width, r.width};
        ButtonFace(cr, button);
        const int sign = atEnd ? 1 : -1;
        Arrow(cr, button, horizontal ? sign : 0, horizontal ? 0 : sign, scrolls ? textColour : lineColour);
    }
    if (!scrolls || track <= 0) return;
    // The thumb is the seen share of the track, but no shorter than the bar is thick and no longer
    // than the track. With a track of 100, a thickness of 15 and 5 of 50 rows seen, the share of
    // 10 becomes 15.
    const double thumb = std::min(track, std::max(thickness, track * visible / total));
    // Maps first, from 0 to total - visible, onto the room the thumb leaves. Continuing with those
    // numbers, first = 9 gives 9 / 45 = 0.2 of 85, so 17. The divisor is positive, since a bar
    // with nothing to scroll has returned above.
    const double at = std::clamp(first / (total - visible), 0.0, 1.0) * (track - thumb);
    const Rect knob =
        horizontal
            ? Rect{r.x + static_cast<int>(thickness + at), r.y + 2, static_cast<int>(thumb), r.height - 4}
            : Rect{r.x + 2, r.y + static_cast<int>(thickness + at), r.width - 4, static_cast<int>(thumb)};
    ButtonFace(cr, knob);
}

// Draws one panel on one context. It owns neither, so both must outlive it. Draw has to run before
// DrawNumbers, or the background would cover the tags.
class Painter {
public:
    Painter(cairo_t* cr, const DG::Impl::PanelState& panel) : cr(cr), panel(panel) {}
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Draw() {
        FillRect(cr, 0, 0, panel.resource->width, panel.resource->height, windowColour);
        for (const DG::Impl::ItemState& item : panel.items) {
            if (!item.visible) continue;
            const Rect& r = item.rect;
            // Clipping can only narrow the area, so each item's clip is undone by the restore;
            // otherwise the next item would be drawn only where it overlaps this one. The font is
            // part of the saved state too and is therefore set anew for each item.
            cairo_save(cr);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_clip(cr);
            Font(cr, fontSize);
            DrawItem(item);
            // The veil goes over the finished item, so every kind greys in the same way without
            // colours of its own. A text value of 0.10 becomes 0.10 * 0.45 + 0.929 * 0.55, about
            // 0.56.
            if (!item.enabled && item.kind != ItemKind::Separator)
                FillRect(cr, r.x, r.y, r.width, r.height, windowColour, disabledVeil);
            cairo_restore(cr);
        }
    }

    // A tag with the item's number at each visible item's top left corner, drawn over
    // everything, in the order of the items, so that a later (inner) item's tag is seen.
    void DrawNumbers() {
        // No clip is active here, so a tag may be larger than its item.
        Font(cr, smallFontSize);
        cairo_font_extents_t font;
        cairo_font_extents(cr, &font);
        std::vector<Rect> placed;
        // The comparisons are strict: tags that only touch do not count as overlapping.
        auto overlaps = [&](const Rect& tag) {
            return std::any_of(placed.begin(), placed.end(), [&](const Rect& other) {
                return tag.x < other.x + other.width && other.x < tag.x + tag.width &&
                       tag.y < other.y + other.height && other.y < tag.y + tag.height;
            });
        };
        for (const DG::Impl::ItemState& item : panel.items) {
            if (!item.visible) continue;
            const std::string number = std::to_string(item.number);
            // Leaves 2 pixels either side of the number and 1 above and below, matching the
            // offsets at which it is drawn.
            const double w = std::ceil(TextWidth(cr, number)) + 4,
                         h = std::ceil(font.ascent + font.descent) + 2;
            Rect tag{item.rect.x, item.rect.y, static_cast<int>(w), static_cast<int>(h)};
            // A tag that would hide one drawn before moves right, along its item's top edge,
            // until both are seen.
            while (overlaps(tag) && tag.x + 2 * tag.width <= panel.resource->width) tag.x += 2;
            // The search to the right ends near the window's edge. The tag is then placed where it
            // stands, overlapping or not, so that each visible item gets its number.
            placed.push_back(tag);
            FillRect(cr, tag.x, tag.y, tag.width, tag.height, numberTagColour);
            StrokeRect(cr, tag.x, tag.y, tag.width, tag.height, numberTagBorderColour);
            SetColour(cr, textColour);
            cairo_move_to(cr, tag.x + 2, std::round(tag.y + 1 + font.ascent));
            WindowPictureFonts::Instance().Show(cr, number);
        }
    }

private:
    // Expects the clip and the normal font size to be set by Draw. Drawing may run over the item's
    // rectangle, as the clip cuts it there.
    void DrawItem(const DG::Impl::ItemState& item) {
        const Rect& r = item.rect;
        switch (item.kind) {
            case ItemKind::Button:
                ButtonFace(cr, r);
                Text(cr, item.text, r.x + 4, r.y, r.width - 8, r.height, Align::Centre, textColour);
                break;
            case ItemKind::IconButton:
                ButtonFace(cr, r);
                Image(ImageOf(item), r.x + 2, r.y + 2, r.width - 4, r.height - 4, 1.0);
                break;
            case ItemKind::IconItem:
            case ItemKind::PictureItem: Image(ImageOf(item), r.x, r.y, r.width, r.height, 1.0); break;
            case ItemKind::LeftText: {
                cairo_font_extents_t font;
                cairo_font_extents(cr, &font);
                // The height is compared with the normal font, before the smaller one is set. With
                // a line height of 15, a text 30 high is wrapped, while one 29 high gets a single
                // line cut with an ellipsis.
                if (r.height >= 2 * font.height) {
                    Font(cr, smallFontSize);  // notes of several lines, in the smaller size
                    WrappedText(cr, item.text, r.x, r.y, r.width, r.height, textColour);
                } else {
                    Text(cr, item.text, r.x, r.y, r.width, r.height, Align::Left, textColour);
                }
                break;
            }
            case ItemKind::TextEdit:
                Field(cr, r);
                // Drawn over the field's own border, on the same pixels, so focus does not change
                // the room for the text.
                if (panel.focus == item.number) StrokeRect(cr, r.x, r.y, r.width, r.height, focusColour);
                Text(cr, item.text, r.x + 4, r.y, r.width - 8, r.height, Align::Left, textColour);
                break;
            case ItemKind::PopUp: PopUp(item); break;
            case ItemKind::ListView: ListView(item); break;
            case ItemKind::ListBox: ListBox(item); break;
            case ItemKind::ScrollBar: ScrollBar(item); break;
            case ItemKind::Separator:
                if (r.width >= r.height)
                    Line(cr, r.x, r.y + r.height / 2, r.x + r.width - 1, r.y + r.height / 2, lineColour);
                else
                    Line(cr, r.x + r.width / 2, r.y, r.x + r.width / 2, r.y + r.height - 1, lineColour);
                break;
        }
    }

    void PopUp(const DG::Impl::ItemState& item) {
        const Rect& r = item.rect;
        ButtonFace(cr, r);
        // The arrow scales with the popup's height: 20 high gives a triangle 6 wide and 3.6 high,
        // whose right corner lies 8 pixels from the popup's right edge.
        const double arrow = r.height * 0.3;
        const double ax = r.x + r.width - 8 - arrow, ay = r.y + (r.height - arrow * 0.6) / 2;
        SetColour(cr, textColour);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, ax + arrow, ay);
        cairo_line_to(cr, ax + arrow / 2, ay + arrow * 0.6);
        cairo_close_path(cr);
        cairo_fill(cr);
        // With no row selected, or a selection beyond the rows, the popup shows its face and arrow
        // alone.
        if (item.selected < 1 || item.selected > static_cast<short>(item.rows.size())) return;
        const RowState& row = item.rows[static_cast<std::size_t>(item.selected - 1)];
        double x = r.x + 4;
        if (cairo_surface_t* image = SurfaceOf(row.icon)) {
            // The image keeps its own width up to the popup's less 24, which leaves the right end
            // to the arrow. The text then starts 4 pixels after it.
            const double w = std::min<double>(cairo_image_surface_get_width(image), r.width - 24);
            Image(image, x, r.y + 1, w, r.height - 2, 1.0);
            x += w + 4;
        }
        // The width ends the text 4 pixels before the arrow.
        Text(cr, row.text, x, r.y, r.x + r.width - 12 - arrow - x, r.height, Align::Left, textColour);
    }

    void ListView(const DG::Impl::ItemState& item) {
        const Rect& r = item.rect;
        Field(cr, r);
        // The minimum of 16 keeps a list whose cell size is unset or tiny from dividing by zero or
        // piling its rows on one another.
        const int cellW = std::max<int>(item.cellWidth, 16), cellH = std::max<int>(item.cellHeight, 16);
        const bool iconMode = item.viewMode == DG::IconMode;
        const int rows = static_cast<int>(item.rows.size());
        auto columnsIn = [&](int width) { return iconMode ? std::max(1, width / cellW) : 1; };
        // Divides rounding up, so a part-filled last line counts: 7 rows in 3 columns make (7 + 2)
        // / 3 = 3 lines.
        auto linesOf = [&](int columns) { return (rows + columns - 1) / columns; };
        // The scroll bar takes its width from the rows when they do not fit.
        int inner = r.width - 2;
        const bool overflows = linesOf(columnsIn(inner)) * cellH > r.height - 2;
        if (overflows) inner -= scrollBarWidth;
        // Counted again, as the scroll bar may cost a column. With cells 20 wide, an inner width
        // of 100 holds 5 columns, but the 85 left beside the bar hold 4.
        const int columns = columnsIn(inner);
        // In icon mode every cell keeps room for a label when any cell has one, so that a
        // cell without a label (a withheld colour) sits on the line of those beside it.
        const bool labelled = iconMode && std::any_of(item.rows.begin(), item.rows.end(),
                                                      [](const RowState& row) { return !row.text.empty(); });
        cairo_save(cr);
        cairo_rectangle(cr, r.x + 1, r.y + 1, inner, r.height - 2);
        cairo_clip(cr);
        for (std::size_t i = 0; i < item.rows.size(); ++i) {
            const RowState& row = item.rows[i];
            // Cells fill a line from left to right, then go on below. Outside icon mode there is
            // one column, so x stays the same and y moves with each row.
            const double x = r.x + 1 + static_cast<double>(i % columns) * cellW;
            const double y = r.y + 1 + static_cast<double>(i / columns) * cellH;
            // Rows are in order from the top, so the first one below the frame ends the drawing.
            if (y > r.y + r.height) break;
            const double w = iconMode ? cellW : inner;
            const bool selected = item.selected == static_cast<short>(i + 1);
            if (row.separator) {
                Line(cr, x + 2, y + cellH / 2, x + w - 3, y + cellH / 2, lineColour);
                continue;
            }
            if (selected) FillRect(cr, x, y, w, cellH, highlightColour);
            // A selected row takes the highlight's text colour even when it is disabled; its image
            // is still drawn faint.
            const Rgb& colour = selected ? highlightTextColour : row.enabled ? textColour : greyTextColour;
            const double alpha = row.enabled ? 1.0 : disabledImageAlpha;
            cairo_surface_t* image = SurfaceOf(row.icon);
            if (iconMode) {
                Font(cr, smallFontSize);
                cairo_font_extents_t font;
                cairo_font_extents(cr, &font);
                // Without any labels the height is 0 and the image gets the whole cell less its
                // inset.
                const double textH = labelled ? font.height + 2 : 0;
                // Inset, so that the highlight rings a selected image.
                if (image != nullptr) Image(image, x + 3, y + 3, w - 6, cellH - 6 - textH, alpha, true);
                Text(cr, row.text, x + 2, y + cellH - textH - 1, w - 4, textH, Align::Centre, colour);
                Font(cr, fontSize);
            } else {
                double textX = x + 4;
                if (image != nullptr) {
                    // The image's place is as wide as the image, but no wider than the row is high
                    // less 2. The text starts 6 pixels after that place, so it lines up only among
                    // images of equal width.
                    const double side = std::min<double>(cairo_image_surface_get_width(image), cellH - 2);
                    Image(image, x + 2, y + 1, side, cellH - 2, alpha, true);
                    textX = x + 2 + side + 6;
                }
                // A row of several lines shares its height among them.
                std::vector<std::u16string> lines;
                // Adds a line for each part between line breaks and one even for an empty text, so
                // the division by the number of lines below cannot be by zero.
                for (std::size_t begin = 0;;) {
                    const std::size_t end = row.text.find(u'\n', begin);
                    lines.push_back(row.text.substr(begin, end == std::u16string::npos ? end : end - begin));
                    if (end == std::u16string::npos) break;
                    begin = end + 1;
                }
                // Two lines in a row 36 high get 18 each.
                const double lineH = static_cast<double>(cellH) / static_cast<double>(lines.size());
                for (std::size_t l = 0; l < lines.size(); ++l)
                    Text(cr, lines[l], textX, y + static_cast<double>(l) * lineH, x + w - textX - 2, lineH,
                         Align::Left, colour);
            }
        }
        // Restored before the scroll bar is drawn, because the clip leaves out the strip where it
        // goes.
        cairo_restore(cr);
        // The list is drawn from its first row, so the thumb stands at the start. The seen lines
        // may be a fraction: 100 pixels of rows 40 high show 2.5.
        if (overflows)
            ScrollBarFace(cr, Rect{r.x + r.width - 1 - scrollBarWidth, r.y + 1, scrollBarWidth, r.height - 2},
                          0, static_cast<double>(r.height - 2) / cellH, linesOf(columns));
    }

    void ListBox(const DG::Impl::ItemState& item) {
        const Rect& r = item.rect;
        Field(cr, r);
        const int rowH = listBoxRowHeight;
        // Rows here have one fixed height and one column, so the scroll bar's width cannot change
        // their number and overflow is settled in one step.
        const bool overflows = static_cast<int>(item.rows.size()) * rowH > r.height - 2;
        const int inner = r.width - 2 - (overflows ? scrollBarWidth : 0);
        cairo_save(cr);
        cairo_rectangle(cr, r.x + 1, r.y + 1, inner, r.height - 2);
        cairo_clip(cr);
        for (std::size_t i = 0; i < item.rows.size(); ++i) {
            const RowState& row = item.rows[i];
            const double y = r.y + 1 + static_cast<double>(i) * rowH;
            if (y > r.y + r.height) break;
            if (row.separator) {
                Line(cr, r.x + 3, y + rowH / 2, r.x + inner - 2, y + rowH / 2, lineColour);
                continue;
            }
            const bool selected = item.selected == static_cast<short>(i + 1);
            if (selected) FillRect(cr, r.x + 1, y, inner, rowH, highlightColour);
            const Rgb& colour = selected ? highlightTextColour : row.enabled ? textColour : greyTextColour;
            // A cell needs a tab field for its place, so the shorter of the two lists ends the
            // loop.
            for (std::size_t t = 0; t < item.tabFields.size() && t < row.cells.size(); ++t) {
                const TabFieldState& tab = item.tabFields[t];
                double x = r.x + 1 + tab.begin + 3;
                // The end is held to the inner width, so that text gets its ellipsis before the
                // scroll bar. A tab from 50 to 120 in a list 100 wide inside has its text between
                // 53 and 97.
                const double end = r.x + 1 + std::min<int>(tab.end, inner) - 3;
                // A drawable image goes before a predefined icon. Either one moves the text right
                // by a row's height; with neither, it starts at the column's margin.
                if (cairo_surface_t* image = SurfaceOf(row.cells[t].icon)) {
                    Image(image, x, y + 1, rowH - 2, rowH - 2, row.enabled ? 1.0 : disabledImageAlpha, true);
                    x += rowH;
                } else if (row.cells[t].icon.IsPredefined()) {
                    CheckBox(row.cells[t].icon.GetPredefinedNumber(), x, y + 2, rowH - 4);
                    x += rowH;
                }
                Text(cr, row.cells[t].text, x, y, end - x, rowH, Align::Left, colour);
            }
        }
        // Drawn after the rows, so the lines stay visible across the highlighted one. A separator
        // at or beyond the inner edge is left out.
        for (const TabFieldState& tab : item.tabFields)
            if (tab.hasSeparator && tab.end > 0 && tab.end < inner)
                Line(cr, r.x + 1 + tab.end, r.y + 1, r.x + 1 + tab.end, r.y + r.height - 2, lineColour);
        cairo_restore(cr);
        if (overflows)
            ScrollBarFace(cr, Rect{r.x + r.width - 1 - scrollBarWidth, r.y + 1, scrollBarWidth, r.height - 2},
                          0, static_cast<double>(r.height - 2) / rowH, static_cast<double>(item.rows.size()));
    }

    // Only CheckedIcon gets the tick and only DisabledUncheckedIcon the paler border; any other
    // number shows as a plain empty box. The tick's points are shares of the side, so it grows
    // with the box.
    void CheckBox(Int32 number, double x, double y, double side) {
        FillRect(cr, x, y, side, side, fieldColour);
        StrokeRect(cr, x, y, side, side, number == DG::DisabledUncheckedIcon ? lineColour : borderColour);
        if (number != DG::CheckedIcon) return;
        SetColour(cr, textColour);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x + side * 0.2, y + side * 0.5);
        cairo_line_to(cr, x + side * 0.45, y + side * 0.75);
        cairo_line_to(cr, x + side * 0.8, y + side * 0.25);
        cairo_stroke(cr);
    }

    void ScrollBar(const DG::Impl::ItemState& item) {
        // One position of the range is seen at a time.
        ScrollBarFace(cr, item.rect, static_cast<double>(item.value) - item.minimum, 1,
                      static_cast<double>(item.maximum) - item.minimum + 1);
    }

    // The image fitted into the rectangle: centred, scaled down (never up) to fit.
    // A framed image gets a thin grey line just outside it, as list rows show their
    // images, so that a white swatch is seen on a white list.
    void Image(cairo_surface_t* image, double x, double y, double w, double h, double alpha,
               bool framed = false) {
        // A missing image draws nothing, so callers may pass the result of ImageOf unchecked.
        if (image == nullptr || w <= 0 || h <= 0) return;
        const double iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
        if (iw <= 0 || ih <= 0) return;
        // The smaller ratio fits both sides and keeps the proportions. An image of 64 by 32 in a
        // square of 20 gets 0.3125 and becomes 20 by 10, set 5 below the top.
        const double scale = std::min({1.0, w / iw, h / ih});
        const double left = std::round(x + (w - iw * scale) / 2), top = std::round(y + (h - ih * scale) / 2);
        cairo_save(cr);
        cairo_translate(cr, left, top);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        // The scale is undone by now, so the frame keeps its width of one pixel whatever the
        // image's size.
        if (!framed) return;
        SetColour(cr, imageFrameColour, alpha);
        cairo_set_line_width(cr, 1);
        // The path runs half a pixel outside the image. One drawn 20 wide at 5 covers pixels 5 to
        // 24, and the frame falls on 4 and 25.
        cairo_rectangle(cr, left - 0.5, top - 0.5, std::round(iw * scale) + 1, std::round(ih * scale) + 1);
        cairo_stroke(cr);
    }

    // The icon the add-on set, else the item's resource image.
    cairo_surface_t* ImageOf(const DG::Impl::ItemState& item) {
        if (!item.icon.IsEmpty()) return SurfaceOf(item.icon);
        const int number = item.resource != nullptr ? item.resource->image : 0;
        // Number 0 stands for no image, so no file is looked for.
        if (number == 0) return nullptr;
        // Each numbered file is read once per picture, however many items show it; the map keeps
        // the image for as long as the painter lives.
        auto found = resourceImages.find(number);
        if (found == resourceImages.end()) {
            const std::string folder = DialogManager::Instance().ImageFolder();
            found = resourceImages
                        .emplace(number,
                                 ImageLibrary::ReadImageFile(folder + "/" + std::to_string(number) + ".png"))
                        .first;
        }
        return SurfaceOf(found->second);
    }

    cairo_t* cr;
    const DG::Impl::PanelState& panel;
    std::map<int, GX::Image> resourceImages;
};

}  // namespace

WindowPicture::WindowPicture(short dialogId, ItemNumbers numbers) {
    DG::Impl::PanelState& shown = DialogManager::Instance().Get(dialogId);
    AskForRows(shown);
    const DG::Impl::PanelState& panel = shown;
    // One pixel for each unit of the resource's size. The format has no transparency, and Draw
    // fills the whole area first.
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, panel.resource->width, panel.resource->height);
    cairo_t* cr = cairo_create(surface);
    {
        // The painter holds the bare context pointer, so its block ends before the context is
        // destroyed.
        Painter painter(cr, panel);
        painter.Draw();
        if (numbers == ItemNumbers::Shown) painter.DrawNumbers();
    }
    cairo_destroy(cr);
    // Pixel reads the surface's memory directly, so drawing still pending must be written out
    // first.
    cairo_surface_flush(surface);
}

WindowPicture::~WindowPicture() { cairo_surface_destroy(surface); }

int WindowPicture::Width() const { return cairo_image_surface_get_width(surface); }
int WindowPicture::Height() const { return cairo_image_surface_get_height(surface); }

NewDisplay::Color WindowPicture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        throw std::out_of_range("(" + std::to_string(x) + ", " + std::to_string(y) +
                                ") lies outside the picture");
    // RGB24: one native-endian 32-bit word a pixel, 0x00RRGGBB.
    const unsigned char* row = cairo_image_surface_get_data(surface) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    // Copying the bytes avoids reading a char buffer through a pointer of another type. Rows are
    // found by the stride, which may be longer than 4 bytes times the width.
    std::uint32_t word = 0;
    std::memcpy(&word, row + 4 * static_cast<std::ptrdiff_t>(x), sizeof word);
    // The casts keep the lowest byte of each shifted word: 0x00FF8000 gives 255, 128, 0. The
    // unused top byte is ignored and the colour reported as opaque.
    return {static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 8),
            static_cast<unsigned char>(word), 255};
}

void WindowPicture::WritePng(const std::string& path) const {
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write the window picture " + path);
}

std::string WindowPicture::PngBytes() const {
    std::string bytes;
    // Cairo hands over the PNG in pieces through a plain function pointer. A lambda converts to
    // one only without captures, so the string travels in the closure argument.
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, append, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode the window picture");
    return bytes;
}

NewDisplay::Color PngPixel(const std::string& path, int x, int y) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns a surface in an error state, not a null pointer, so the status is
    // what tells, and that surface is destroyed like any other.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        throw std::runtime_error("cannot read the picture " + path);
    }
    const NewDisplay::NativeImage image = NativeImageOf(png);
    // Released before the range check, so that its exception leaves no surface behind.
    cairo_surface_destroy(png);
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        throw std::runtime_error("(" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside " +
                                 path);
    return PixelAt(image, x, y);
}

}  // namespace host::sim
