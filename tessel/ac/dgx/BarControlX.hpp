#pragma once
// Items that show a value within a range.

#include "tessel/ac/dgx/ItemControlX.hpp"

namespace tessel::ac::dgx {

template <typename Derived, typename DGType>
class BarControlX : public ItemControlX<Derived, DGType> {
public:
    void SetMax(Int32 max) { this->Control().SetMax(max); }
    void SetValue(Int32 value) { this->Control().SetValue(value); }
    Int32 GetValue() const { return this->Control().GetValue(); }

protected:
    using ItemControlX<Derived, DGType>::ItemControlX;
};

}  // namespace tessel::ac::dgx
