#pragma once
// What the dialog manager draws as an image: nothing, one of the host's predefined
// icons (by number; the host's own are negative, such as -3, -4 and -5), or a host
// image. An icon is a value: copies share the image, and two icons are equal when
// they share the same image (or name the same predefined icon, or are both empty).

#include <memory>

#include "host/api/GXImage.hpp"

namespace DG {

class Icon {
public:
    Icon() = default;
    explicit Icon(const GX::Image& image) : image(std::make_shared<const GX::Image>(image)) {}
    // Number 0 names no icon and gives an empty one.
    explicit Icon(Int32 predefinedNumber) : predefinedNumber(predefinedNumber) {}

    bool IsEmpty() const { return image == nullptr && predefinedNumber == 0; }
    bool IsPredefined() const { return predefinedNumber != 0; }
    // The predefined icon's number, 0 for any other icon.
    Int32 GetPredefinedNumber() const { return predefinedNumber; }
    // The image shown, nullptr when the icon holds none. The image itself may be
    // without a picture (an image file the decoder could not read).
    const GX::Image* GetImage() const { return image.get(); }

    friend bool operator==(const Icon& a, const Icon& b) {
        return a.image == b.image && a.predefinedNumber == b.predefinedNumber;
    }
    friend bool operator!=(const Icon& a, const Icon& b) { return !(a == b); }

private:
    std::shared_ptr<const GX::Image> image;
    Int32 predefinedNumber = 0;
};

}  // namespace DG
