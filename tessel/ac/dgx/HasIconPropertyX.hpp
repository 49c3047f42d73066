#pragma once
// The item's image. The add-on shows the images its dialog resources give; the
// property is there for items whose image changes.

#include "host/api/DGIcon.hpp"

namespace tessel::ac::dgx {

template <typename Derived>
class HasIconPropertyX {
public:
    void SetIcon(const DG::Icon& icon) { static_cast<Derived&>(*this).Control().SetIcon(icon); }
    DG::Icon GetIcon() const { return static_cast<const Derived&>(*this).Control().GetIcon(); }
};

}  // namespace tessel::ac::dgx
