#include "host/sim/WindowPicture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "host/api/DG.hpp"
#include "host/api/DGIcon.hpp"
#include "host/api/GXImage.hpp"
#include "host/sim/WindowPictureFonts.hpp"
#include "tests/support/DialogFixture.hpp"

namespace {

NewDisplay::Color Swatch() { return {200, 30, 40, 255}; }

// A 20 x 10 swatch of one colour, as the icon cache makes them.
DG::Icon SwatchIcon() {
    NewDisplay::NativeImage image(20, 10, NewDisplay::PixelFormat::ARGB32);
    {
        NewDisplay::NativeContext context(image);
        context.FillRect(0, 0, 20, 10, Swatch());
    }
    return DG::Icon(GX::Image(image));
}

// c shown over the background at alpha.
NewDisplay::Color Over(const NewDisplay::Color& c, int background, double alpha) {
    auto mix = [&](unsigned char v) {
        return static_cast<unsigned char>(std::lround(v * alpha + background * (1 - alpha)));
    };
    return {mix(c.red), mix(c.green), mix(c.blue), 255};
}

void ExpectNear(const NewDisplay::Color& actual, const NewDisplay::Color& expected, const char* what) {
    EXPECT_NEAR(actual.red, expected.red, 2) << what;
    EXPECT_NEAR(actual.green, expected.green, 2) << what;
    EXPECT_NEAR(actual.blue, expected.blue, 2) << what;
}

class WindowPictureTest : public testing_support::DialogFixture {};

TEST_F(WindowPictureTest, ShowsSwatchesTheSelectionAndDisabledItems) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::SingleSelListView list(dialog, 3);  // at 10, 40; 200 x 100
    list.SetViewMode(DG::IconMode);
    list.SetItemSize(50, 40);
    for (int i = 0; i < 3; ++i) {
        list.AppendItem();
        list.SetItemIcon(-1, SwatchIcon());
    }
    list.SelectItem(2);
    list.SetItemStatus(3, false);
    DG::IconItem icon(dialog, 8);  // at 270, 150; 20 x 20
    icon.SetIcon(SwatchIcon());
    icon.Disable();

    const host::sim::WindowPicture picture(100);
    EXPECT_EQ(picture.Width(), 300);
    EXPECT_EQ(picture.Height(), 200);
    const std::string path = (scratch.path / "dialog.png").string();
    picture.WritePng(path);
    auto pixel = [&](int x, int y) { return host::sim::PngPixel(path, x, y); };

    // Cells are 50 x 40 from the field's inner corner (11, 41); images centred in them.
    ExpectNear(pixel(36, 61), Swatch(), "the first swatch's fill");
    ExpectNear(pixel(63, 43), {56, 117, 215, 255}, "the selected cell's highlight");
    ExpectNear(pixel(86, 61), Swatch(), "the selected swatch");
    ExpectNear(pixel(136, 61), Over(Swatch(), 255, 0.35), "the disabled row's faded swatch");
    ExpectNear(pixel(186, 61), {255, 255, 255, 255}, "the field beyond the last cell");
    // A disabled item is veiled by the window's grey.
    ExpectNear(pixel(280, 160), Over(Swatch(), 237, 0.45), "the disabled icon");
    ExpectNear(pixel(2, 2), {237, 237, 237, 255}, "the window");
    EXPECT_THROW(host::sim::PngPixel(path, 300, 0), std::runtime_error);
}

TEST_F(WindowPictureTest, ScrollBarsShowTheirValue) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::ScrollBar bar(dialog, 6);  // at 110, 145; 100 x 20
    bar.SetMax(3);
    const std::string path = (scratch.path / "bar.png").string();
    auto knobAt = [&](Int32 value) {
        bar.SetValue(value);
        host::sim::WindowPicture(100).WritePng(path);
        // The knob is the brightest run along the bar's middle, between its end buttons.
        int best = 0, bestX = 0;
        for (int x = 131; x < 189; ++x) {
            const int brightness = host::sim::PngPixel(path, x, 148).red;
            if (brightness > best) best = brightness, bestX = x;
        }
        return bestX;
    };
    const int first = knobAt(1), last = knobAt(3);
    EXPECT_LT(first, 150);
    EXPECT_GT(last, 160);
}

// Dark pixels: ink of text or arrows on a light ground.
bool Dark(const NewDisplay::Color& c) { return c.red + c.green + c.blue < 3 * 140; }

// The pixels of a rectangle of the picture, row by row.
std::vector<int> Pixels(const host::sim::WindowPicture& picture, int x, int y, int w, int h) {
    std::vector<int> pixels;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const NewDisplay::Color c = picture.Pixel(i, j);
            pixels.push_back(c.red << 16 | c.green << 8 | c.blue);
        }
    return pixels;
}

// Text in any script a catalogue may hold is drawn in letters: two texts of as many
// different characters draw different ink (boxes for missing glyphs would be alike),
// and they draw ink at all.
TEST_F(WindowPictureTest, TextInEveryScriptIsDrawnInLetters) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::Button button(dialog, 1);  // at 10, 170; 80 x 23
    struct Case {
        const char* script;
        const char* one;
        const char* other;
    };
    const Case cases[] = {
        {"Latin", "\u00d8k", "\u00c5s"},
        {"Greek", "\u03b1\u03b2", "\u03b3\u03b4"},
        {"Cyrillic", "\u0436\u0449", "\u0444\u044e"},
        {"Han", "\u6f22\u5b57", "\u6771\u4eac"},
        {"Kana", "\u304b\u306a", "\u30ab\u30ca"},
        {"Hangul", "\ud55c\uae00", "\uc11c\uc6b8"},
        {"Thai", "\u0e01\u0e02", "\u0e04\u0e07"},
        {"Devanagari", "\u0915\u0916", "\u0917\u0918"},
        {"Bengali", "\u0995\u0996", "\u0997\u0998"},
        {"Tamil", "\u0b95\u0b99", "\u0b9a\u0b9e"},
        {"Arabic", "\u0628\u062a", "\u062b\u062c"},
        {"Hebrew", "\u05d0\u05d1", "\u05d2\u05d3"},
        {"Armenian", "\u0531\u0532", "\u0533\u0534"},
        {"Ethiopic", "\u1200\u1208", "\u1210\u1218"},
        {"Georgian", "\u10d0\u10d1", "\u10d2\u10d3"},
    };
    for (const Case& c : cases) {
        auto draw = [&](const char* text) {
            button.SetText(GS::UniString(text, CC_UTF8));
            return Pixels(host::sim::WindowPicture(100), 12, 172, 76, 19);
        };
        const std::vector<int> one = draw(c.one), other = draw(c.other);
        const auto ink = std::count_if(one.begin(), one.end(), [](int rgb) {
            return Dark({static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                         static_cast<unsigned char>(rgb), 255});
        });
        EXPECT_GT(ink, 10) << c.script << ": no ink";
        EXPECT_NE(one, other) << c.script << ": both texts draw the same, as boxes do";
    }
}

// A line is put in visual order and shaped: Hebrew runs right to left within the
// left-to-right window, Arabic letters take their joining forms, and a Devanagari
// conjunct is one glyph cluster.
TEST_F(WindowPictureTest, RightToLeftTextIsOrderedAndJoiningScriptsAreShaped) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* cr = cairo_create(surface);
    host::sim::WindowPictureFonts& fonts = host::sim::WindowPictureFonts::Instance();
    cairo_set_font_face(cr, fonts.Primary());
    cairo_set_font_size(cr, 12);
    // The glyphs of the line, left to right.
    auto glyphs = [&](const char* text) {
        std::vector<unsigned long> ids;
        double x = -1, start = 0;  // glyphs are placed from their run's start
        for (const host::sim::WindowPictureFonts::GlyphRun& run : fonts.Layout(cr, text)) {
            for (const cairo_glyph_t& glyph : run.glyphs) {
                ids.push_back(glyph.index);
                EXPECT_GE(start + glyph.x, x) << text;
                x = start + glyph.x;
            }
            start += run.advance;
        }
        return ids;
    };
    const auto alef = glyphs("\u05d0"), bet = glyphs("\u05d1"), a = glyphs("a"), b = glyphs("b");
    ASSERT_EQ(alef.size(), 1u);
    ASSERT_EQ(bet.size(), 1u);
    EXPECT_EQ(glyphs("a\u05d0\u05d1b"), (std::vector<unsigned long>{a[0], bet[0], alef[0], b[0]}));

    const auto beh = glyphs("\u0628");
    const auto joined = glyphs("\u0628\u0628\u0628");
    ASSERT_EQ(beh.size(), 1u);
    ASSERT_EQ(joined.size(), 3u);
    for (unsigned long id : joined) EXPECT_NE(id, beh[0]) << "an isolated beh in a joined word";

    EXPECT_LT(glyphs("\u0915\u094d\u0937").size(), 3u) << "ka, virama, ssa drawn one by one";
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Lists whose rows overflow draw a vertical scroll bar at their right edge (arrows
// and a grey track below the thumb); lists whose rows fit draw none.
TEST_F(WindowPictureTest, ListsWhoseRowsOverflowDrawAScrollBar) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::SingleSelListView list(dialog, 3);    // at 10, 40; 200 x 100
    DG::SingleSelListBox listBox(dialog, 4);  // at 220, 40; 70 x 100, rows 18 high
    listBox.SetTabFieldCount(1);
    struct Case {
        const char* what;
        DG::ListViewMode mode;
        short cellHeight;
        int listRows;
        int listBoxRows;
        bool bars;
    };
    const Case cases[] = {
        {"rows that fit", DG::ListMode, 20, 4, 5, false},
        {"rows that overflow", DG::ListMode, 20, 8, 8, true},
        {"icon cells that fit", DG::IconMode, 40, 6, 5, false},  // 3 a line, 2 lines
        {"icon cells that overflow", DG::IconMode, 40, 7, 6, true},
    };
    for (const Case& c : cases) {
        list.SetViewMode(c.mode);
        list.SetItemSize(c.mode == DG::IconMode ? 50 : 100, c.cellHeight);
        list.DeleteItem(0);
        for (int i = 0; i < c.listRows; ++i) {
            list.AppendItem();
            list.SetItemText(-1, "r");
        }
        listBox.DeleteItem(0);
        for (int i = 0; i < c.listBoxRows; ++i) {
            listBox.AppendItem();
            listBox.SetTabItemText(-1, 1, "r");
        }
        const host::sim::WindowPicture picture(100);
        // The bars are 15 wide inside the field's right border: 194-208 and 274-288.
        for (const int barX : {201, 281}) {
            EXPECT_EQ(Dark(picture.Pixel(barX, 48)), c.bars) << c.what << ": the up arrow at " << barX;
            EXPECT_EQ(Dark(picture.Pixel(barX, 132)), c.bars) << c.what << ": the down arrow at " << barX;
            const NewDisplay::Color track = picture.Pixel(barX, 122);
            EXPECT_EQ(track.red < 240, c.bars) << c.what << ": the track at " << barX;
        }
    }
}

// A scroll bar with nothing to scroll is drawn disabled: grey arrows and no thumb.
TEST_F(WindowPictureTest, AScrollBarWithNothingToScrollIsDrawnDisabled) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::ScrollBar bar(dialog, 6);  // at 110, 145; 100 x 20; runs from 1 to 1
    auto brightestOfTrack = [&](const host::sim::WindowPicture& picture) {
        int best = 0;
        for (int x = 131; x < 189; ++x) best = std::max<int>(best, picture.Pixel(x, 148).red);
        return best;
    };
    const host::sim::WindowPicture idle(100);
    EXPECT_FALSE(Dark(idle.Pixel(120, 155))) << "the left arrow";
    EXPECT_LT(brightestOfTrack(idle), 245) << "a thumb";
    bar.SetMax(3);
    const host::sim::WindowPicture scrolling(100);
    EXPECT_TRUE(Dark(scrolling.Pixel(120, 155))) << "the left arrow";
    EXPECT_TRUE(Dark(scrolling.Pixel(200, 155))) << "the right arrow";
    EXPECT_GE(brightestOfTrack(scrolling), 245) << "the thumb";
}

// In an icon grid, a cell without a label (a withheld colour) keeps the label's room,
// so that its image sits on the line of the labelled images beside it.
TEST_F(WindowPictureTest, CellsWithoutALabelSitOnTheLineOfTheirNeighbours) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::SingleSelListView list(dialog, 3);  // at 10, 40; 200 x 100
    list.SetViewMode(DG::IconMode);
    list.SetItemSize(50, 40);
    for (const char* label : {"1035 Mose", ""}) {
        list.AppendItem();
        list.SetItemIcon(-1, SwatchIcon());
        list.SetItemText(-1, label);
    }
    const host::sim::WindowPicture picture(100);
    auto top = [&](int x) {
        for (int y = 41; y < 81; ++y)
            if (std::abs(picture.Pixel(x, y).green - Swatch().green) < 3 &&
                std::abs(picture.Pixel(x, y).red - Swatch().red) < 3)
                return y;
        return -1;
    };
    EXPECT_GT(top(36), 41);
    EXPECT_EQ(top(86), top(36));
}

// With the numbers shown, each visible item carries a yellow tag with its number at
// its top left corner; without, none.
TEST_F(WindowPictureTest, NumbersAreTaggedOnTheItems) {
    DG::ModalDialog dialog(1, 100, 1);
    DG::IconItem icon(dialog, 8);  // at 270, 150
    icon.Hide();
    const host::sim::WindowPicture plain(100);
    const host::sim::WindowPicture numbered(100, host::sim::ItemNumbers::Shown);
    auto yellow = [](const NewDisplay::Color& c) { return c.red > 240 && c.green > 200 && c.blue < 80; };
    struct Corner {
        int item, x, y;
    };
    for (const Corner& corner :
         {Corner{1, 10, 170}, Corner{3, 10, 40}, Corner{6, 110, 145}, Corner{7, 220, 10}}) {
        EXPECT_TRUE(yellow(numbered.Pixel(corner.x + 1, corner.y + 1))) << "item " << corner.item;
        EXPECT_FALSE(yellow(plain.Pixel(corner.x + 1, corner.y + 1))) << "item " << corner.item;
        // The tag holds the number's ink.
        const std::vector<int> tag = Pixels(numbered, corner.x + 1, corner.y + 1, 8, 12);
        EXPECT_TRUE(std::any_of(tag.begin(), tag.end(), [](int rgb) { return (rgb >> 16) < 100; }))
            << "item " << corner.item;
    }
    EXPECT_FALSE(yellow(numbered.Pixel(271, 151))) << "the hidden item";
    EXPECT_THROW(numbered.Pixel(300, 0), std::out_of_range);
}

TEST_F(WindowPictureTest, ClosedWindowsHaveNoPicture) {
    EXPECT_THROW(host::sim::WindowPicture(100), host::sim::DialogError);
}

}  // namespace
