#include "host/sim/WindowPicture.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "host/api/DG.hpp"
#include "host/api/DGIcon.hpp"
#include "host/api/GXImage.hpp"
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

TEST_F(WindowPictureTest, ClosedWindowsHaveNoPicture) {
    EXPECT_THROW(host::sim::WindowPicture(100), host::sim::DialogError);
}

}  // namespace
