#pragma once
// A scroll bar: a change of its value calls the callback with the previous and the new value.

#include <functional>

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/BarControlX.hpp"
#include "tessel/ac/dgx/DGXScrollBarObserver.hpp"

namespace tessel::ac::dgx {

class ScrollBarControlX : public BarControlX<ScrollBarControlX, DG::ScrollBar> {
public:
    std::function<void(Int32, Int32)> onChange;

    ScrollBarControlX(DG::Panel& panel, short item, IconCache* iconProvider)
        : BarControlX(panel, item, iconProvider), scrollBarObserver(*this) {
        DetachItemObserver();
        Control().Attach(scrollBarObserver);
    }
    ~ScrollBarControlX() override {
        if (HasControl()) Control().Detach(scrollBarObserver);
    }

    void OnValueChanged(Int32 previous, Int32 value) {
        if (onChange) onChange(previous, value);
    }

private:
    DGXScrollBarObserver<ScrollBarControlX> scrollBarObserver;
};

}  // namespace tessel::ac::dgx
