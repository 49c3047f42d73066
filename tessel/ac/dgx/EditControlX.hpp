#pragma once
// Items the user types into: their text.

#include "tessel/ac/dgx/HasTextPropertyX.hpp"
#include "tessel/ac/dgx/ItemControlX.hpp"

namespace tessel::ac::dgx {

template <typename Derived, typename DGType>
class EditControlX : public ItemControlX<Derived, DGType>, public HasTextPropertyX<Derived> {
protected:
    using ItemControlX<Derived, DGType>::ItemControlX;
};

}  // namespace tessel::ac::dgx
