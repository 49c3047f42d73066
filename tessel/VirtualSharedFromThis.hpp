#pragma once
// A shared self-reference that several bases of one object can use: the weak
// reference lives once, in a virtual base, and is cast down on demand.

#include <memory>

namespace tessel {

class VirtualSharedFromThisBase : public std::enable_shared_from_this<VirtualSharedFromThisBase> {
public:
    virtual ~VirtualSharedFromThisBase() = default;
};

template <typename T>
class VirtualSharedFromThis : public virtual VirtualSharedFromThisBase {
public:
    // A shared pointer to this object as U (T or a class below it). Throws
    // std::bad_weak_ptr when no shared pointer owns the object.
    template <typename U = T>
    std::shared_ptr<U> SharedFromThis() {
        return std::dynamic_pointer_cast<U>(VirtualSharedFromThisBase::shared_from_this());
    }
    template <typename U = T>
    std::shared_ptr<const U> SharedFromThis() const {
        return std::dynamic_pointer_cast<const U>(VirtualSharedFromThisBase::shared_from_this());
    }
};

}  // namespace tessel
