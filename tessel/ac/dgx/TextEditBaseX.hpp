#pragma once
// Text edits: a change of the text calls the change callback with the whole new text.

#include <functional>
#include <string>

#include "tessel/ac/dgx/EditControlX.hpp"

namespace tessel::ac::dgx {

template <typename Derived, typename DGType>
class TextEditBaseX : public EditControlX<Derived, DGType> {
public:
    std::function<void(const std::u16string&)> onChange;

    void OnItemChanged() override {
        if (onChange) onChange(this->GetText());
    }

protected:
    using EditControlX<Derived, DGType>::EditControlX;
};

}  // namespace tessel::ac::dgx
