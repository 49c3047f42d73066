#pragma once
// A push button: its text, and the click callback.

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/HasTextPropertyX.hpp"
#include "tessel/ac/dgx/ItemControlX.hpp"

namespace tessel::ac::dgx {

class ButtonX : public ItemControlX<ButtonX, DG::Button>, public HasTextPropertyX<ButtonX> {
public:
    ButtonX(DG::Panel& panel, short item, IconCache* iconProvider)
        : ItemControlX(panel, item, iconProvider) {}
};

}  // namespace tessel::ac::dgx
