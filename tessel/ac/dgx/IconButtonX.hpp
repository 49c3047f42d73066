#pragma once
// A button that shows an image: the click callback.

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/HasIconPropertyX.hpp"
#include "tessel/ac/dgx/ItemControlX.hpp"

namespace tessel::ac::dgx {

class IconButtonX : public ItemControlX<IconButtonX, DG::IconButton>, public HasIconPropertyX<IconButtonX> {
public:
    IconButtonX(DG::Panel& panel, short item, IconCache* iconProvider)
        : ItemControlX(panel, item, iconProvider) {}
};

}  // namespace tessel::ac::dgx
