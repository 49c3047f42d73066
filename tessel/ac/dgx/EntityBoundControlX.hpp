#pragma once
// A list-like item wrapper bound to an entity type T: one T for each data row, in
// row order, next to the DG rows, and the change callback taking the new T.

#include <functional>
#include <vector>

#include "tessel/ac/dgx/ItemControlX.hpp"

namespace tessel::ac::dgx {

template <typename Derived, typename T, typename DGType>
class EntityBoundControlX : public ItemControlX<Derived, DGType> {
public:
    // Called with the newly selected value.
    std::function<void(const T&)> onChange;

    // The values shown, one for each data row (separators have none).
    const std::vector<T>& Entities() const { return entities; }

protected:
    using ItemControlX<Derived, DGType>::ItemControlX;

    std::vector<T> entities;
};

}  // namespace tessel::ac::dgx
