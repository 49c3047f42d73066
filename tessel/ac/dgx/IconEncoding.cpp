/*
 * Picks a decoder code from the lower-cased end of a file name.
 */
#include "tessel/ac/dgx/IconEncoding.hpp"

#include "host/api/GXImage.hpp"
#include "tessel/TextConversion.hpp"

namespace tessel::ac::dgx {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test must come first: for "a.p" and ".png" the subtraction would wrap and compare
    // would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

Int32 IconEncoding(const std::string& name) {
    const std::string lower = ToLower(name);
    if (EndsWith(lower, ".png")) return GX::pngEncoding;
    if (EndsWith(lower, ".jpg") || EndsWith(lower, ".jpeg")) return GX::jpegEncoding;
    return GX::encodingFromSignature;
}

}  // namespace tessel::ac::dgx
