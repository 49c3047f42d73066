// The stand-in host's image library: decoding PNG and JPEG bytes, images made by
// size, drawing into them, and icons as values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api/DGIcon.hpp"
#include "host/sim/ImageLibrary.hpp"
#include "host/sim/ImageSurface.hpp"
#include "tests/support/ImageBytes.hpp"

namespace {

using Bytes = std::string;

// A 4 x 2 PNG with alpha: the left half opaque red, the right half half-transparent blue.
Bytes SamplePng() {
    // A new ARGB32 surface starts fully transparent, so the half-transparent blue painted later
    // keeps its alpha of about 128 and does not mix with a background.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 2);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 2, 2);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_rectangle(cr, 2, 0, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The PNG bytes are taken while the surface still lives. The context and the surface each need
    // their own destroy call, as cairo counts references.
    Bytes png = testing_support::PngOf(surface);
    cairo_surface_destroy(surface);
    return png;
}

GX::Image Decode(const Bytes& bytes, Int32 encoding) {
    // The length is passed along with the pointer, because image bytes may contain zeros and
    // cannot be read as a C string.
    return GX::Image(bytes.data(), bytes.size(), encoding);
}

// The tolerance covers red, green and blue only; alpha has to match exactly. A red of 200 with
// tolerance 3 accepts 197 to 203.
void ExpectColor(const NewDisplay::Color& actual, int r, int g, int b, int a, int tolerance = 0) {
    EXPECT_NEAR(actual.red, r, tolerance);
    EXPECT_NEAR(actual.green, g, tolerance);
    EXPECT_NEAR(actual.blue, b, tolerance);
    EXPECT_EQ(actual.alpha, a);
}

TEST(ImageLibraryTest, DecodesPngByItsCodeAndBySignature) {
    const Bytes png = SamplePng();
    for (Int32 encoding : {GX::pngEncoding, GX::encodingFromSignature}) {
        SCOPED_TRACE(encoding);
        GX::Image image = Decode(png, encoding);
        ASSERT_FALSE(image.IsEmpty());
        EXPECT_EQ(image.GetWidth(), 4);
        EXPECT_EQ(image.GetHeight(), 2);
        const NewDisplay::NativeImage& native = image.ToNativeImage();
        EXPECT_EQ(native.GetPixelFormat(), NewDisplay::PixelFormat::ARGB32);
        EXPECT_EQ(native.GetResolutionFactor(), 1.0);
        ExpectColor(host::sim::PixelAt(native, 1, 1), 255, 0, 0, 255);
        // Cairo stores colours multiplied by their alpha, so turning the stored blue back into 255
        // may be off by one through rounding.
        ExpectColor(host::sim::PixelAt(native, 3, 0), 0, 0, 255, 128, 1);
    }
}

TEST(ImageLibraryTest, DecodesJpegByItsCodeAndBySignature) {
    // JPEG works in blocks of 8 x 8, and 9 x 5 does not fill them. The pixel read below, 8 and 4,
    // is the last one both ways, so a wrong row length or a lost edge block would show.
    const Bytes jpeg = testing_support::SolidJpeg(9, 5, 200, 100, 50);
    for (Int32 encoding : {GX::jpegEncoding, GX::encodingFromSignature}) {
        SCOPED_TRACE(encoding);
        GX::Image image = Decode(jpeg, encoding);
        ASSERT_FALSE(image.IsEmpty());
        EXPECT_EQ(image.GetWidth(), 9);
        EXPECT_EQ(image.GetHeight(), 5);
        // JPEG carries no alpha, hence RGB24 and an alpha read as 255.
        EXPECT_EQ(image.ToNativeImage().GetPixelFormat(), NewDisplay::PixelFormat::RGB24);
        ExpectColor(host::sim::PixelAt(image.ToNativeImage(), 8, 4), 200, 100, 50, 255, 3);
    }
}

// Whatever the decoder cannot read gives an image without a picture, and the
// process goes on (libjpeg's own error handling would end it).
TEST(ImageLibraryTest, UnreadableBytesGiveAnImageWithoutPicture) {
    const Bytes png = SamplePng();
    const Bytes jpeg = testing_support::SolidJpeg(16, 16, 1, 2, 3);
    const Bytes garbage = "not an image";
    struct Case {
        const char* what;
        Bytes bytes;
        Int32 encoding;
    };
    // The cases go from no bytes through text and cut files to a wrong or unknown encoding. A PNG
    // signature is 8 bytes long, and 20 bytes end inside the header chunk. The unknown code 7
    // comes with a good PNG, so the code alone can be the reason for the failure.
    const std::vector<Case> cases = {
        {"nothing as PNG", {}, GX::pngEncoding},
        {"nothing as JPEG", {}, GX::jpegEncoding},
        {"nothing by signature", {}, GX::encodingFromSignature},
        {"text as PNG", garbage, GX::pngEncoding},
        {"text as JPEG", garbage, GX::jpegEncoding},
        {"text by signature", garbage, GX::encodingFromSignature},
        {"PNG cut after its header", Bytes(png.begin(), png.begin() + 20), GX::pngEncoding},
        {"PNG signature alone", Bytes(png.begin(), png.begin() + 8), GX::encodingFromSignature},
        {"JPEG cut after its start", Bytes(jpeg.begin(), jpeg.begin() + 30), GX::jpegEncoding},
        {"JPEG start marker alone", Bytes("\xFF\xD8\xFF", 3), GX::encodingFromSignature},
        {"PNG bytes as JPEG", png, GX::jpegEncoding},
        {"JPEG bytes as PNG", jpeg, GX::pngEncoding},
        {"unknown encoding", png, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters are shared by the whole library, so they are reset in each round; a failed
        // decode must still count as one.
        host::sim::ImageLibrary::ResetCounters();
        GX::Image image = Decode(c.bytes, c.encoding);
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(image.GetWidth(), 0);
        EXPECT_EQ(image.GetHeight(), 0);
        EXPECT_EQ(host::sim::SurfaceOf(image), nullptr);
        EXPECT_EQ(host::sim::ImageLibrary::Counters().decodes, 1u);
    }
}

TEST(ImageLibraryTest, ReadsImageFilesAndCountsTheReads) {
    host::sim::ImageLibrary::ResetCounters();
    GX::Image logo = host::sim::ImageLibrary::ReadImageFile(VINRA_SOURCE_DIR "/resources/Images/506.png");
    EXPECT_EQ(logo.GetWidth(), 224);
    EXPECT_EQ(logo.GetHeight(), 65);
    EXPECT_TRUE(
        host::sim::ImageLibrary::ReadImageFile(VINRA_SOURCE_DIR "/resources/Images/none.png").IsEmpty());
    EXPECT_TRUE(host::sim::ImageLibrary::ReadImageFile(VINRA_SOURCE_DIR "/resources/Images").IsEmpty());
    // The missing file and the folder count as reads too, although neither gives a picture.
    EXPECT_EQ(host::sim::ImageLibrary::Counters().fileReads, 3u);
}

TEST(ImageLibraryTest, ImagesBySizeHoldOnlySizesTheHostCanHold) {
    // The size is in pixels and is not multiplied by the resolution factor: with factor 2.0 the
    // width stays 130.
    NewDisplay::NativeImage image(130, 33, NewDisplay::PixelFormat::RGB24, 2.0);
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.GetWidth(), 130);
    EXPECT_EQ(image.GetHeight(), 33);
    EXPECT_EQ(image.GetPixelFormat(), NewDisplay::PixelFormat::RGB24);
    EXPECT_EQ(image.GetResolutionFactor(), 2.0);
    // Zero and negative sizes are tried in both directions. 40000 goes past cairo's limit of 32767
    // pixels a side, while the height of 1 keeps memory out of the question.
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {10, -5}, {40000, 1}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        NewDisplay::NativeImage bad(w, h, NewDisplay::PixelFormat::ARGB32);
        EXPECT_TRUE(bad.IsEmpty());
        EXPECT_EQ(bad.GetWidth(), 0);
        NewDisplay::NativeContext context(bad);  // drawing into it does nothing
        context.FillRect(0, 0, 10, 10, {1, 2, 3, 255});
    }
}

TEST(ImageLibraryTest, ContextFillsAndDrawsScaled) {
    // Source 4 x 2: red left half, transparent blue right half; drawn twice as large.
    GX::Image source = Decode(SamplePng(), GX::pngEncoding);
    NewDisplay::NativeImage target(8, 4, NewDisplay::PixelFormat::ARGB32);
    host::sim::ImageLibrary::ResetCounters();
    {
        // The inner block ends the context before the target's pixels are read.
        NewDisplay::NativeContext context(target);
        context.FillRect(0, 0, 8, 4, {0, 255, 0, 255});
        // A cairo context given a zero scale enters an error state and ignores later drawing, so
        // the next call has to prove that the context still works.
        context.DrawImage(source.ToNativeImage(), 0, 0, 0, 1);  // a zero scale draws nothing...
        context.DrawImage(source.ToNativeImage(), 0, 0, 2, 2);  // ...and the context still draws
    }
    EXPECT_EQ(host::sim::ImageLibrary::Counters().drawings, 2u);
    // At scale 2 the target pixel 1, 1 comes from source pixel 0, 0, and 5, 1 from 2, 0. Blue at
    // alpha 128 over green then gives about 128 blue and leaves 127 green.
    ExpectColor(host::sim::PixelAt(target, 1, 1), 255, 0, 0, 255);
    // Half-transparent blue over green.
    ExpectColor(host::sim::PixelAt(target, 5, 1), 0, 127, 128, 255, 2);
    ExpectColor(host::sim::PixelAt(target, 8, 0), 0, 0, 0, 0);  // outside
}

TEST(ImageLibraryTest, IconsAreValuesEqualByTheImageTheyShare) {
    GX::Image image = Decode(SamplePng(), GX::pngEncoding);
    DG::Icon empty;
    DG::Icon fromImage(image);
    DG::Icon copy = fromImage;
    // Made from the same image but not by copying the icon, so it compares unequal to fromImage.
    // Only a copied icon shares the held image that equality looks at.
    DG::Icon sameImageAgain(image);
    // A negative number names a predefined icon; 0 is the same as no icon.
    DG::Icon checkMark(-3);

    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty, DG::Icon(0));
    EXPECT_FALSE(fromImage.IsEmpty());
    EXPECT_FALSE(fromImage.IsPredefined());
    EXPECT_EQ(copy, fromImage);
    EXPECT_EQ(copy.GetImage(), fromImage.GetImage());
    EXPECT_NE(sameImageAgain, fromImage);
    EXPECT_NE(fromImage, empty);
    EXPECT_TRUE(checkMark.IsPredefined());
    EXPECT_EQ(checkMark.GetPredefinedNumber(), -3);
    EXPECT_EQ(checkMark, DG::Icon(-3));
    EXPECT_NE(checkMark, DG::Icon(-4));
    // A predefined icon holds no image, so GetImage has to be tested for null before use.
    EXPECT_EQ(checkMark.GetImage(), nullptr);

    // Although the two icons made from image differ as values, the surface behind the icon is the
    // image's own and not a second decode.
    EXPECT_EQ(host::sim::SurfaceOf(fromImage), host::sim::SurfaceOf(image));
    EXPECT_NE(host::sim::SurfaceOf(fromImage), nullptr);
    EXPECT_EQ(host::sim::SurfaceOf(checkMark), nullptr);
    EXPECT_EQ(host::sim::SurfaceOf(empty), nullptr);
    // An icon of an undecodable file holds an image, but the image has no picture.
    DG::Icon noPicture{GX::Image(nullptr, 0, GX::pngEncoding)};
    // IsEmpty on an icon asks whether it holds an image, not whether that image can be shown;
    // SurfaceOf gives null in both cases.
    EXPECT_FALSE(noPicture.IsEmpty());
    EXPECT_TRUE(noPicture.GetImage()->IsEmpty());
    EXPECT_EQ(host::sim::SurfaceOf(noPicture), nullptr);
}

}  // namespace
