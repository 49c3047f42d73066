/*
 * Binds the host's icon item to the common item wrapper and the icon property; the base
 * constructor creates, observes and shows it.
 */
#pragma once
// An icon item: the click callback.

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/HasIconPropertyX.hpp"
#include "tessel/ac/dgx/ItemControlX.hpp"

namespace tessel::ac::dgx {

class IconItemX : public ItemControlX<IconItemX, DG::IconItem>, public HasIconPropertyX<IconItemX> {
public:
    IconItemX(DG::Panel& panel, short item, IconCache* iconProvider)
        : ItemControlX(panel, item, iconProvider) {}
};

}  // namespace tessel::ac::dgx
