#pragma once
// Base of every item wrapper: sole owner of one DG object, created once, and the
// icon provider of the dialog the wrapper belongs to.

#include <memory>
#include <utility>

#include "tessel/TesselException.hpp"

namespace tessel::ac::dgx {

class IconCache;

template <typename Derived, typename DGType>
class ControlX {
public:
    ControlX(const ControlX&) = delete;
    ControlX& operator=(const ControlX&) = delete;

    DGType& Control() const { return *control; }
    bool HasControl() const { return control != nullptr; }
    IconCache* IconProvider() const { return iconProvider; }

protected:
    explicit ControlX(IconCache* iconProvider) : iconProvider(iconProvider) {}
    virtual ~ControlX() = default;

    // Makes the DG object; a wrapper makes it once only.
    template <typename... Args>
    DGType& CreateControl(Args&&... args) {
        if (control != nullptr) throw TesselException("Control already initalized!");
        control = std::make_unique<DGType>(std::forward<Args>(args)...);
        return *control;
    }
    void DeleteControl() { control.reset(); }

private:
    IconCache* iconProvider;
    std::unique_ptr<DGType> control;
};

}  // namespace tessel::ac::dgx
