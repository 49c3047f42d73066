#pragma once
// Static texts: their text, and the click callback.

#include "tessel/ac/dgx/HasTextPropertyX.hpp"
#include "tessel/ac/dgx/ItemControlX.hpp"

namespace tessel::ac::dgx {

template <typename Derived, typename DGType>
class StaticTextX : public ItemControlX<Derived, DGType>, public HasTextPropertyX<Derived> {
protected:
    using ItemControlX<Derived, DGType>::ItemControlX;
};

}  // namespace tessel::ac::dgx
