#pragma once
// Separator rows of popups and list boxes: lines between entries that carry no
// value. Their row numbers, ascending, shift the rows of the entries below them.

#include <vector>

namespace tessel::ac::dgx {

template <typename Derived, typename DGType>
class SupportsSeparatorsPropertyX {
public:
    // Appends a separator row after the rows there are now.
    void AppendSeparator() {
        DGType& control = static_cast<Derived&>(*this).Control();
        control.AppendSeparator();
        separators.push_back(control.GetItemCount());
    }
    const std::vector<short>& Separators() const { return separators; }
    // After the rows were deleted.
    void ForgetSeparators() { separators.clear(); }

private:
    std::vector<short> separators;
};

}  // namespace tessel::ac::dgx
