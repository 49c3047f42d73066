#pragma once
// A colour swatch: a rectangle filled with one colour. The prototype image file it is
// made on gives only the pixel format; its pixels are not drawn.

#include <string>

#include "host/api/NativeImage.hpp"

#include "tessel/AnyKey.hpp"
#include "tessel/ac/dgx/ApplicationContentObject.hpp"
#include "tessel/ac/dgx/IIconOwner.hpp"
#include "tessel/ac/dgx/RGBRectangleData.hpp"

namespace tessel::ac::dgx {

class RGBRectangleIcon : public ApplicationContentObject, public IIconOwner {
public:
    // key is an RGBRectangleData, or empty for an empty icon; any other key throws
    // std::bad_cast.
    RGBRectangleIcon(const std::string& prototypePath, const AnyKey& key);
    // A swatch of data's colour and size in format, made without reading a file: its
    // content is empty. A cache makes every swatch of one prototype so.
    RGBRectangleIcon(NewDisplay::PixelFormat format, const RGBRectangleData& data);

    // The format of the swatches made on prototype, the content of the file at
    // prototypePath: the prototype's own, or the format with alpha when the decoder
    // cannot read it.
    static NewDisplay::PixelFormat FormatOf(const ApplicationContentObject& prototype,
                                            const std::string& prototypePath);

    DG::Icon GetIcon() const override { return icon; }

    // A colour channel of 0 to 1 as 0 to 255, truncating (0.999 gives 254); values
    // outside the range are held at its ends.
    static unsigned char ChannelValue(double channel);

private:
    void Fill(NewDisplay::PixelFormat format, const RGBRectangleData& data);

    DG::Icon icon;
};

}  // namespace tessel::ac::dgx
