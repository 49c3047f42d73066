// The icon cache of a dialog, run against the stand-in host's image library: content
// icons and their scale rule, colour swatches, what is kept and what is tried again.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <typeinfo>

#include "host/sim/ImageLibrary.hpp"
#include "host/sim/ImageSurface.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/IconEncoding.hpp"
#include "tessel/ac/interop/GSException.hpp"
#include "tests/support/AllocationCount.hpp"
#include "tests/support/CatalogueFixture.hpp"
#include "tests/support/ImageBytes.hpp"

namespace {

using host::sim::ImageLibrary;
using host::sim::PixelAt;
using tessel::AnyKey;
using tessel::ac::dgx::ContentIcon;
using tessel::ac::dgx::IconCache;
using tessel::ac::dgx::RGBRectangleData;
using tessel::ac::dgx::RGBRectangleIcon;
using Size = glm::tvec2<double>;
using testing_support::SolidJpeg;
using testing_support::SolidPng;

// An add-on folder with an "Icons" folder, and a cache rooted at it as a dialog's is.
class IconCacheTest : public testing_support::HostFixture {
protected:
    IconCacheTest() { boost::filesystem::create_directories(folder / "Icons"); }

    void WriteIcon(const std::string& name, const std::string& bytes) { WriteFile("Icons/" + name, bytes); }
    std::string IconPath(const std::string& name) const { return (folder / "Icons" / name).string(); }

    static Int32 Width(const std::shared_ptr<ContentIcon>& icon) {
        return icon->GetIcon().GetImage()->GetWidth();
    }
    static Int32 Height(const std::shared_ptr<ContentIcon>& icon) {
        return icon->GetIcon().GetImage()->GetHeight();
    }

    IconCache cache;
};

TEST_F(IconCacheTest, RootIsTheFolderOfTheAddOnFile) {
    EXPECT_EQ(boost::filesystem::path(cache.GetRootFolder()), folder);
    EXPECT_EQ(cache.PathOf("brush.png"), cache.GetRootFolder() + "/Icons/brush.png");
}

TEST(IconCacheRootTest, FailedLocationCallIsAHostCallFailure) {
    host::sim::Host host;  // knows no add-on file
    try {
        IconCache cache;
        FAIL() << "no failure";
    } catch (const tessel::ac::interop::GSException& failure) {
        EXPECT_STREQ(failure.what(), "Error in GS call!");
        EXPECT_NE(failure.GetErrorCode(), NoError);
    }
}

// Scaled down, never up, to fit the requested size, keeping the proportions.
TEST_F(IconCacheTest, ContentIconsFitTheRequestedSize) {
    struct Case {
        int width, height;
        std::optional<Size> size;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {200, 100, Size(150, 23), 46, 23},   // by width to 150 x 75, then by height
        {16, 16, Size(150, 23), 16, 16},     // smaller already: stays
        {200, 100, std::nullopt, 200, 100},  // own size
        {100, 10, Size(50, 50), 50, 5},      // width alone
        {40, 80, Size(100, 20), 10, 20},     // height alone
        {30, 30, Size(30, 30), 30, 30},      // exactly the size
    };
    for (const Case& c : cases) {
        const std::string name =
            "picture" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        SCOPED_TRACE(name);
        WriteIcon(name, SolidPng(c.width, c.height));
        auto icon = cache.GetContentIcon(name, c.size);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(Width(icon), c.expectedWidth);
        EXPECT_EQ(Height(icon), c.expectedHeight);
        EXPECT_EQ(icon->GetNativeImage().GetPixelFormat(), NewDisplay::PixelFormat::ARGB32);
        // The picture itself is drawn at the new size, not just sized.
        const NewDisplay::Color middle =
            PixelAt(icon->GetNativeImage(), c.expectedWidth / 2, c.expectedHeight / 2);
        EXPECT_EQ(middle.red, 255);
        EXPECT_EQ(middle.alpha, 255);
    }
}

TEST_F(IconCacheTest, SwatchChannelsTruncate) {
    WriteIcon("proto.png", SolidPng(4, 4));
    struct Case {
        double channel;
        int expected;
    };
    for (const Case& c : {Case{1.0, 255}, Case{0.999, 254}, Case{0.0, 0}, Case{0.5, 127}, Case{0.2, 51}}) {
        SCOPED_TRACE(c.channel);
        auto swatch =
            cache.GetRGBRectangleIcon("proto.png", {c.channel, 1.0 - c.channel, c.channel, 130, 33});
        ASSERT_NE(swatch, nullptr);
        const GX::Image* image = swatch->GetIcon().GetImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), 130);
        EXPECT_EQ(image->GetHeight(), 33);
        EXPECT_EQ(image->ToNativeImage().GetResolutionFactor(), 1.0);
        for (auto [x, y] : {std::pair{0, 0}, {129, 32}, {65, 16}}) {
            const NewDisplay::Color pixel = PixelAt(image->ToNativeImage(), x, y);
            EXPECT_EQ(pixel.red, c.expected);
            EXPECT_EQ(pixel.green, RGBRectangleIcon::ChannelValue(1.0 - c.channel));
            EXPECT_EQ(pixel.blue, c.expected);
            EXPECT_EQ(pixel.alpha, 255);
        }
    }
}

// The prototype gives the pixel format only: a red opaque prototype makes an opaque
// swatch of the swatch's own colour.
TEST_F(IconCacheTest, SwatchTakesItsFormatFromThePrototype) {
    WriteIcon("opaque.png", SolidPng(8, 8, false));
    WriteIcon("clear.png", SolidPng(8, 8, true));
    auto opaque = cache.GetRGBRectangleIcon("opaque.png", {0, 0, 1, 33, 33});
    auto clear = cache.GetRGBRectangleIcon("clear.png", {0, 0, 1, 33, 33});
    ASSERT_NE(opaque, nullptr);
    ASSERT_NE(clear, nullptr);
    const NewDisplay::NativeImage& opaqueImage = opaque->GetIcon().GetImage()->ToNativeImage();
    EXPECT_EQ(opaqueImage.GetPixelFormat(), NewDisplay::PixelFormat::RGB24);
    EXPECT_EQ(clear->GetIcon().GetImage()->ToNativeImage().GetPixelFormat(), NewDisplay::PixelFormat::ARGB32);
    const NewDisplay::Color pixel = PixelAt(opaqueImage, 5, 5);
    EXPECT_EQ(pixel.red, 0);
    EXPECT_EQ(pixel.blue, 255);
}

// The prototype is read and decoded at the first swatch made on it; later swatches
// on it are filled in its format without reading the file again.
TEST_F(IconCacheTest, LaterSwatchesOfAPrototypeKeepItsFormatWithoutReadingIt) {
    WriteIcon("opaque.png", SolidPng(8, 8, false));
    ASSERT_NE(cache.GetRGBRectangleIcon("opaque.png", {0, 0, 1, 33, 33}), nullptr);
    boost::filesystem::remove(folder / "Icons" / "opaque.png");
    ImageLibrary::ResetCounters();
    testing_support::CapturedErrors errors;
    auto later = cache.GetRGBRectangleIcon("opaque.png", {0, 1, 0, 20, 10});
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(errors.Text(), "");
    EXPECT_EQ(ImageLibrary::Counters().decodes, 0u);
    EXPECT_EQ(ImageLibrary::Counters().imagesMade, 1u);
    const NewDisplay::NativeImage& image = later->GetIcon().GetImage()->ToNativeImage();
    EXPECT_EQ(image.GetPixelFormat(), NewDisplay::PixelFormat::RGB24);
    EXPECT_EQ(image.GetWidth(), 20);
    EXPECT_EQ(image.GetHeight(), 10);
    const NewDisplay::Color pixel = PixelAt(image, 19, 9);
    EXPECT_EQ(pixel.red, 0);
    EXPECT_EQ(pixel.green, 255);
    EXPECT_EQ(pixel.blue, 0);
}

TEST_F(IconCacheTest, FindingASwatchMadeBeforeAllocatesNothing) {
    if (testing_support::AllocationsMade() < 0) GTEST_SKIP() << "allocations are not counted here";
    WriteIcon("color_icon_prototype_small.png", SolidPng(4, 4));
    const std::string prototype = "color_icon_prototype_small.png";  // longer than a short text's room
    const RGBRectangleData swatch{0.2, 0.4, 0.6, 33, 33};
    const auto made = cache.GetRGBRectangleIcon(prototype, swatch);
    ASSERT_NE(made, nullptr);
    const long before = testing_support::AllocationsMade();
    const auto found = cache.GetRGBRectangleIcon(prototype, swatch);
    EXPECT_EQ(testing_support::AllocationsMade() - before, 0);
    EXPECT_EQ(found, made);
}

TEST_F(IconCacheTest, SameKeyGivesTheSameIconAndOtherKeysOthers) {
    WriteIcon("proto.png", SolidPng(4, 4));
    WriteIcon("product.png", SolidPng(200, 100));
    const RGBRectangleData swatch{0.2, 0.4, 0.6, 130, 33};
    auto first = cache.GetRGBRectangleIcon("proto.png", swatch);
    auto again = cache.GetRGBRectangleIcon("proto.png", swatch);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetIcon(), first->GetIcon());
    EXPECT_NE(cache.GetRGBRectangleIcon("proto.png", {0.2, 0.4, 0.7, 130, 33}), first);
    EXPECT_NE(cache.GetRGBRectangleIcon("proto.png", {0.2, 0.4, 0.6, 33, 33}), first);

    auto small = cache.GetContentIcon("product.png", Size(150, 23));
    auto large = cache.GetContentIcon("product.png", Size(100, 100));
    auto own = cache.GetContentIcon("product.png");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(small, large);
    EXPECT_NE(own, small);
    EXPECT_NE(own, large);
    EXPECT_EQ(Width(small), 46);
    EXPECT_EQ(Width(large), 100);
    EXPECT_EQ(Width(own), 200);
    EXPECT_EQ(cache.GetContentIcon("product.png", Size(150, 23)), small);
    EXPECT_EQ(cache.GetContentIcon("product.png"), own);
    // A shared reference can be made from any base of an icon.
    const tessel::ac::dgx::IIconOwner& owner = *small;
    const tessel::ac::dgx::ApplicationContentObject& content = *small;
    EXPECT_EQ(owner.SharedFromThis().get(), &owner);
    EXPECT_EQ(content.SharedFromThis<const ContentIcon>(), small);
}

TEST_F(IconCacheTest, MissingFileIsTriedAndReportedAtEveryLookup) {
    for (int lookup = 1; lookup <= 2; ++lookup) {
        SCOPED_TRACE(lookup);
        testing_support::CapturedErrors errors;
        EXPECT_EQ(cache.GetContentIcon("later.png", Size(20, 20)), nullptr);
        EXPECT_EQ(cache.GetRGBRectangleIcon("later.png", {1, 1, 1, 33, 33}), nullptr);
        EXPECT_EQ(errors.Text(),
                  "NOT FOUND: " + IconPath("later.png") + "\nNOT FOUND: " + IconPath("later.png") + "\n");
    }
    WriteIcon("empty.png", "");
    {
        testing_support::CapturedErrors errors;
        EXPECT_EQ(cache.GetContentIcon("empty.png"), nullptr);
        EXPECT_EQ(errors.Text(), "NOT FOUND: " + IconPath("empty.png") + "\n");
    }
    // Nothing was kept for the missing file, so it is found once it is there.
    WriteIcon("later.png", SolidPng(40, 40));
    testing_support::CapturedErrors errors;
    auto icon = cache.GetContentIcon("later.png", Size(20, 20));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Width(icon), 20);
    EXPECT_NE(cache.GetRGBRectangleIcon("later.png", {1, 1, 1, 33, 33}), nullptr);
    EXPECT_EQ(errors.Text(), "");
}

// Names come from the catalogue file: one that is not a plain file name reads
// nothing (here, not the picture beside the Icons folder, nor the folder itself) and
// is reported as missing.
TEST_F(IconCacheTest, NamesOutsideTheIconsFolderAreNotRead) {
    WriteFile("outside.png", SolidPng(10, 10));
    boost::filesystem::create_directories(folder / "Icons" / "sub");
    WriteIcon("sub/inside.png", SolidPng(10, 10));
    for (const std::string name : {"../outside.png", "sub/inside.png", "sub\\inside.png", "", ".", ".."}) {
        SCOPED_TRACE(name);
        testing_support::CapturedErrors errors;
        ImageLibrary::ResetCounters();
        EXPECT_EQ(cache.GetContentIcon(name), nullptr);
        EXPECT_EQ(cache.GetRGBRectangleIcon(name, {1, 0, 0, 33, 33}), nullptr);
        EXPECT_EQ(ImageLibrary::Counters().decodes, 0u);
        const std::string line = "NOT FOUND: " + cache.PathOf(name) + "\n";
        EXPECT_EQ(errors.Text(), line + line);
    }
}

// Once made, icons come from the cache: no file is read (the files are gone), nothing
// is decoded, made or drawn.
TEST_F(IconCacheTest, RepeatedLookupsReadAndDecodeNothing) {
    WriteIcon("proto.png", SolidPng(4, 4));
    WriteIcon("product.png", SolidPng(200, 100));
    WriteIcon("brush.png", SolidPng(16, 16));
    auto lookUpAll = [&] {
        std::vector<std::shared_ptr<tessel::ac::dgx::IIconOwner>> icons;
        for (int i = 0; i < 50; ++i)
            icons.push_back(cache.GetRGBRectangleIcon("proto.png", {i / 50.0, 0, 0, 130, 33}));
        icons.push_back(cache.GetContentIcon("product.png"));
        icons.push_back(cache.GetContentIcon("product.png", Size(80, 80)));
        icons.push_back(cache.GetContentIcon("brush.png", Size(290, 27)));
        return icons;
    };
    ImageLibrary::ResetCounters();
    const auto cold = lookUpAll();
    EXPECT_EQ(ImageLibrary::Counters().decodes, 4u);      // the prototype once, each content icon once
    EXPECT_EQ(ImageLibrary::Counters().imagesMade, 51u);  // 50 swatches, one scaled product
    EXPECT_EQ(ImageLibrary::Counters().drawings, 51u);

    boost::filesystem::remove_all(folder / "Icons");
    ImageLibrary::ResetCounters();
    testing_support::CapturedErrors errors;
    const auto warm = lookUpAll();
    EXPECT_EQ(warm, cold);
    EXPECT_EQ(errors.Text(), "");
    EXPECT_EQ(ImageLibrary::Counters().decodes, 0u);
    EXPECT_EQ(ImageLibrary::Counters().imagesMade, 0u);
    EXPECT_EQ(ImageLibrary::Counters().drawings, 0u);
}

// The decoder follows the name's encoding; what it cannot read gives an icon without
// a picture, which is kept like any other.
TEST_F(IconCacheTest, DecoderFollowsTheNameAndUnreadableImagesHaveNoPicture) {
    WriteIcon("broken.png", "this is no picture");
    WriteIcon("photo.jpg", SolidPng(10, 10));    // PNG bytes under a JPEG name
    WriteIcon("picture.img", SolidPng(10, 10));  // no known ending: told by the bytes
    for (const char* name : {"broken.png", "photo.jpg"}) {
        SCOPED_TRACE(name);
        auto icon = cache.GetContentIcon(name, Size(5, 5));
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->GetIcon().IsEmpty());
        EXPECT_TRUE(icon->GetIcon().GetImage()->IsEmpty());
        EXPECT_EQ(host::sim::SurfaceOf(icon->GetIcon()), nullptr);
        EXPECT_EQ(cache.GetContentIcon(name, Size(5, 5)), icon);
    }
    auto bySignature = cache.GetContentIcon("picture.img");
    ASSERT_NE(bySignature, nullptr);
    EXPECT_EQ(Width(bySignature), 10);
    // A JPEG under its own name decodes, and keeps its opaque format when scaled.
    WriteIcon("chart.JPEG", SolidJpeg(60, 30, 0, 0, 250));
    auto jpeg = cache.GetContentIcon("chart.JPEG", Size(30, 30));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(Width(jpeg), 30);
    EXPECT_EQ(Height(jpeg), 15);
    EXPECT_EQ(jpeg->GetNativeImage().GetPixelFormat(), NewDisplay::PixelFormat::RGB24);
    EXPECT_NEAR(PixelAt(jpeg->GetNativeImage(), 15, 7).blue, 250, 3);

    // A prototype without picture still makes the swatch.
    auto swatch = cache.GetRGBRectangleIcon("broken.png", {0, 1, 0, 20, 10});
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(PixelAt(swatch->GetIcon().GetImage()->ToNativeImage(), 3, 3).green, 255);
}

TEST(IconEncodingTest, EncodingFollowsTheNameInAnyCase) {
    using tessel::ac::dgx::IconEncoding;
    EXPECT_EQ(IconEncoding("brush.png"), GX::pngEncoding);
    EXPECT_EQ(IconEncoding("BRUSH.PNG"), GX::pngEncoding);
    EXPECT_EQ(IconEncoding("photo.jpg"), GX::jpegEncoding);
    EXPECT_EQ(IconEncoding("Photo.JPEG"), GX::jpegEncoding);
    EXPECT_EQ(IconEncoding("photo.gif"), GX::encodingFromSignature);
    EXPECT_EQ(IconEncoding("png"), GX::encodingFromSignature);
    EXPECT_EQ(IconEncoding("a.png.bak"), GX::encodingFromSignature);
    EXPECT_EQ(IconEncoding(""), GX::encodingFromSignature);
}

TEST_F(IconCacheTest, KeyOfAnotherTypeIsABadCast) {
    WriteIcon("proto.png", SolidPng(4, 4));
    const std::string path = IconPath("proto.png");
    EXPECT_THROW(ContentIcon(path, AnyKey(RGBRectangleData{1, 1, 1, 10, 10})), std::bad_cast);
    EXPECT_THROW(ContentIcon(path, AnyKey(42)), std::bad_cast);
    EXPECT_THROW(RGBRectangleIcon(path, AnyKey(Size(10, 10))), std::bad_cast);
    // An empty key: the content icon keeps its own size, the swatch stays empty.
    EXPECT_EQ(ContentIcon(path, AnyKey()).GetIcon().GetImage()->GetWidth(), 4);
    EXPECT_TRUE(RGBRectangleIcon(path, AnyKey()).GetIcon().IsEmpty());
}

}  // namespace
