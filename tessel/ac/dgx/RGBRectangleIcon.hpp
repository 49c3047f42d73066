#pragma once
// A colour swatch: a rectangle filled with one colour. The prototype image file it is
// made on gives only the pixel format; its pixels are not drawn.

#include <string>

#include "tessel/AnyKey.hpp"
#include "tessel/ac/dgx/ApplicationContentObject.hpp"
#include "tessel/ac/dgx/IIconOwner.hpp"

namespace tessel::ac::dgx {

class RGBRectangleIcon : public ApplicationContentObject, public IIconOwner {
public:
    // key is an RGBRectangleData, or empty for an empty icon; any other key throws
    // std::bad_cast.
    RGBRectangleIcon(const std::string& prototypePath, const AnyKey& key);

    DG::Icon GetIcon() const override { return icon; }

    // A colour channel of 0 to 1 as 0 to 255, truncating (0.999 gives 254); values
    // outside the range are held at its ends.
    static unsigned char ChannelValue(double channel);

private:
    DG::Icon icon;
};

}  // namespace tessel::ac::dgx
