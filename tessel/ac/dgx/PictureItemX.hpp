/*
 * Binds the host's picture item to the common item wrapper and the icon property; constructing it
 * creates the item, attaches its observer and shows it.
 */
#pragma once
// A picture item: the click callback.

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/HasIconPropertyX.hpp"
#include "tessel/ac/dgx/ItemControlX.hpp"

namespace tessel::ac::dgx {

class PictureItemX : public ItemControlX<PictureItemX, DG::PictureItem>,
                     public HasIconPropertyX<PictureItemX> {
public:
    PictureItemX(DG::Panel& panel, short item, IconCache* iconProvider)
        : ItemControlX(panel, item, iconProvider) {}
};

}  // namespace tessel::ac::dgx
