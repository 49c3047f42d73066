/*
 * Makes one-colour rectangles for use as dialog icons. Fill does the drawing for both
 * constructors: it paints a native image and converts it into the stored icon. The constructors
 * differ in where the pixel format comes from: one decodes its loaded prototype through FormatOf,
 * the other is handed a format and decodes nothing.
 */
#include "tessel/ac/dgx/RGBRectangleIcon.hpp"

#include "host/api/GXImage.hpp"
#include "tessel/ac/dgx/IconEncoding.hpp"
#include "tessel/ac/dgx/RGBRectangleData.hpp"

namespace tessel::ac::dgx {

namespace {

// A size in whole pixels, truncating. Sizes beyond any image (and not numbers) are
// held where the host refuses them, so the conversion itself stays defined.
Int32 Pixels(double size) {
    constexpr double beyondAnyImage = 1 << 20;
    // Negated so that NaN, which fails every comparison, also gives 0; 16.9 gives 16.
    if (!(size > 0)) return 0;
    return static_cast<Int32>(size < beyondAnyImage ? size : beyondAnyImage);
}

}  // namespace

RGBRectangleIcon::RGBRectangleIcon(const std::string& prototypePath, const AnyKey& key)
    : ApplicationContentObject(prototypePath) {
    // Read before the content check, so a key of the wrong type throws even when the prototype has
    // no content.
    const RGBRectangleData* data = key.IsEmpty() ? nullptr : &key.Get<RGBRectangleData>();
    if (!HasContent()) return;
    const NewDisplay::PixelFormat format = FormatOf(*this, prototypePath);
    if (data == nullptr) return;
    Fill(format, *data);
}

RGBRectangleIcon::RGBRectangleIcon(NewDisplay::PixelFormat format, const RGBRectangleData& data) {
    Fill(format, data);
}

NewDisplay::PixelFormat RGBRectangleIcon::FormatOf(const ApplicationContentObject& prototype,
                                                   const std::string& prototypePath) {
    // The prototype is decoded only for its format.
    const GX::Image image(prototype.GetContent(), prototype.GetLength(), IconEncoding(prototypePath));
    return image.IsEmpty() ? NewDisplay::PixelFormat::ARGB32 : image.ToNativeImage().GetPixelFormat();
}

void RGBRectangleIcon::Fill(NewDisplay::PixelFormat format, const RGBRectangleData& data) {
    NewDisplay::NativeImage swatch(Pixels(data.width), Pixels(data.height), format, 1.0);
    {
        // The inner block destroys the context before the swatch is converted below.
        NewDisplay::NativeContext context(swatch);
        context.FillRect(0, 0, swatch.GetWidth(), swatch.GetHeight(),
                         {ChannelValue(data.red), ChannelValue(data.green), ChannelValue(data.blue), 255});
    }
    icon = DG::Icon(GX::Image(swatch));
}

unsigned char RGBRectangleIcon::ChannelValue(double channel) {
    const double value = channel * 255;
    // Catches NaN as well as negatives before the cast; 0.5 becomes 127.5 and gives 127.
    if (!(value > 0)) return 0;
    if (value >= 255) return 255;
    return static_cast<unsigned char>(value);
}

}  // namespace tessel::ac::dgx
