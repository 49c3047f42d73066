// The colour manager as a person sees it after a few choices, drawn by the stand-in's
// window pictures on the installed add-on (its catalogue, images and texture library).
// With VINRA_PICTURE_OUT set, the picture is also written there (docs/make-pictures.sh
// makes the README's picture so).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "host/sim/WindowPicture.hpp"
#include "tests/src/Dialogs/ColorManagerDialogFixture.hpp"

namespace {

using host::sim::UserAction;

class ColorManagerPictureTest : public testing_support::ColorManagerDialogFixture {
protected:
    ColorManagerPictureTest() {
        host.SetOwnLocation(host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder()));
    }

    // The colour a swatch of (r, g, b) is drawn in.
    static NewDisplay::Color SwatchColour(const vinra::Color& color) {
        return {static_cast<unsigned char>(color.red * 255), static_cast<unsigned char>(color.green * 255),
                static_cast<unsigned char>(color.blue * 255), 255};
    }
};

TEST_F(ColorManagerPictureTest, ShowsTheChoicesWhereAPersonLooksForThem) {
    Open();
    ASSERT_TRUE(dialog->IsReady());
    // A second chart, a colour of its first row, the second gloss and its product; then
    // another colour of the same chart.
    Run({UserAction::ChooseRow(7, 2), UserAction::ChooseRow(11, 3), UserAction::Click(17),
         UserAction::ChooseRow(11, 8), UserAction::ChooseRow(15, 2), UserAction::ChooseRow(16, 1),
         UserAction::Click(17)});
    ASSERT_EQ(controller->palette.size(), 2u);

    const std::string path = (folder / "colour-manager.png").string();
    host::sim::WindowPicture picture(vinra::dialogs::colorManagerDialogId);
    EXPECT_EQ(picture.Width(), 1140);
    EXPECT_EQ(picture.Height(), 720);
    picture.WritePng(path);
    if (const char* out = std::getenv("VINRA_PICTURE_OUT")) picture.WritePng(out);

    // The palette list's swatches, one a row, in the variations' colours.
    for (std::size_t i = 0; i < 2; ++i) {
        const NewDisplay::Color shown = host::sim::PngPixel(path, 847 + 3 + 16, 105 + 2 + 19 + 40 * int(i));
        const NewDisplay::Color expected = SwatchColour(*controller->palette[i]->color);
        EXPECT_EQ(std::make_tuple(shown.red, shown.green, shown.blue),
                  std::make_tuple(expected.red, expected.green, expected.blue))
            << i;
    }
    // The grid's first cell shows the chart's first colour.
    const NewDisplay::Color cell = host::sim::PngPixel(path, 10 + 1 + 66, 89 + 1 + 15);
    const NewDisplay::Color first = SwatchColour(*controller->colorChart->Rows()[0][0]);
    EXPECT_EQ(std::make_tuple(cell.red, cell.green, cell.blue),
              std::make_tuple(first.red, first.green, first.blue));
}

}  // namespace
