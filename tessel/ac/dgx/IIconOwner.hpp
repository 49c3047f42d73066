#pragma once
// Anything that gives a dialog item an image to show. Icons are shared objects: a
// shared reference can be made from this base of any icon.

#include "host/api/DGIcon.hpp"
#include "tessel/VirtualSharedFromThis.hpp"

namespace tessel::ac::dgx {

class IIconOwner : public VirtualSharedFromThis<IIconOwner> {
public:
    // The icon to show; an empty one when there is nothing to show.
    virtual DG::Icon GetIcon() const = 0;
};

}  // namespace tessel::ac::dgx
