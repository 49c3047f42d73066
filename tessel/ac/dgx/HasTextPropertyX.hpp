#pragma once
// The item's text as a UTF-16 string.

#include <string>

#include "host/api/GSRoot.hpp"

namespace tessel::ac::dgx {

template <typename Derived>
class HasTextPropertyX {
public:
    void SetText(const std::u16string& text) {
        static_cast<Derived&>(*this).Control().SetText(GS::UniString(text));
    }
    std::u16string GetText() const { return static_cast<const Derived&>(*this).Control().GetText().ToU16(); }
};

}  // namespace tessel::ac::dgx
