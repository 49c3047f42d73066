#pragma once
// The observer of scroll bar wrappers: routes value changes.

#include "host/api/DG.hpp"

namespace tessel::ac::dgx {

template <typename Owner>
class DGXScrollBarObserver : public DG::ItemObserver {
public:
    explicit DGXScrollBarObserver(Owner& owner) : owner(owner) {}

    void ScrollBarChanged(const DG::ScrollBarChangeEvent& event) override {
        owner.OnValueChanged(event.GetPreviousValue(), event.GetValue());
    }

private:
    Owner& owner;
};

}  // namespace tessel::ac::dgx
