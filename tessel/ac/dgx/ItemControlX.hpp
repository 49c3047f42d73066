#pragma once
// An item wrapper: owns the DG item made from a dialog resource item number, has
// its embedded observer attached and routes the item's events to ten hooks.
// Hooks a wrapper does not use do nothing; the click hook calls the click callback.

#include <functional>

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/ControlX.hpp"
#include "tessel/ac/dgx/DGXItemObserver.hpp"

namespace tessel::ac::dgx {

template <typename Derived, typename DGItem>
class ItemControlX : public ControlX<Derived, DGItem> {
public:
    // Called when the item is clicked.
    std::function<void()> onClick;

    // Makes the DG item, attaches the observer and shows the item; a second call
    // throws TesselException "Control already initalized!".
    void Initialize(DG::Panel& panel, short item) {
        DGItem& control = this->CreateControl(panel, item);
        control.Attach(observer);
        control.Show();
    }

    // The hooks, in their slot order. The first two take the item kind's own change
    // (a popup's or list view's selection) and click; the reserved ones no wrapper uses.
    virtual void OnSpecificChange() {}
    virtual void OnSpecificClick() {
        if (onClick) onClick();
    }
    virtual void OnReservedHook1() {}
    virtual void OnReservedHook2() {}
    virtual void OnWheelTrackEntered() {}
    virtual void OnWheelTracked(short /*x*/, short /*y*/) {}
    virtual void OnWheelTrackExited() {}
    // A text edit's text changed.
    virtual void OnItemChanged() {}
    virtual void OnReservedHook3() {}
    // A list's rows are read by the host next (ItemRowsNeeded).
    virtual void OnRowsNeeded() {}

    void Enable() { this->Control().Enable(); }
    void Disable() { this->Control().Disable(); }
    void SetEnabled(bool enabled) { this->Control().SetStatus(enabled); }
    bool IsEnabled() const { return this->Control().IsEnabled(); }
    void Show() { this->Control().Show(); }
    void Redraw() { this->Control().Redraw(); }
    short GetWidth() const { return this->Control().GetWidth(); }
    short GetHeight() const { return this->Control().GetHeight(); }

protected:
    ItemControlX(DG::Panel& panel, short item, IconCache* iconProvider)
        : ControlX<Derived, DGItem>(iconProvider), observer(*this) {
        Initialize(panel, item);
    }
    ~ItemControlX() override {
        if (this->HasControl()) this->Control().Detach(observer);
        this->DeleteControl();
    }

    // Wrappers observed by an observer of their own take this one off.
    void DetachItemObserver() { this->Control().Detach(observer); }

private:
    DGXItemObserver<ItemControlX> observer;
};

}  // namespace tessel::ac::dgx
