#pragma once
// An icon decoded from an image file, scaled down to fit a size when the key gives
// one (keeping its proportions, never enlarged).

#include <string>

#include "tessel/AnyKey.hpp"
#include "tessel/ac/dgx/ApplicationContentObject.hpp"
#include "tessel/ac/dgx/IconData.hpp"

namespace tessel::ac::dgx {

class ContentIcon : public ApplicationContentObject, public IconData {
public:
    // key is empty (the file's own size) or a glm::tvec2<double> (width, height) to
    // fit into; any other key throws std::bad_cast. A file the decoder cannot read
    // gives an icon without a picture.
    ContentIcon(const std::string& path, const AnyKey& key);

    // The factor by which an image of imageWidth x imageHeight is scaled to fit into
    // width x height: below 1 when it must shrink, else 1.
    static double FitScale(double imageWidth, double imageHeight, double width, double height);
};

}  // namespace tessel::ac::dgx
