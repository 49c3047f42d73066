#pragma once
// Base of the dialog wrappers: sole owner of the DG dialog or palette, with its
// embedded panel observer, the idle callback and the close-request callback.

#include <functional>
#include <memory>
#include <utility>

#include "host/api/DG.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/dgx/PanelXObserver.hpp"

namespace tessel::ac::dgx {

class IconCache;

template <typename DGPanel>
class PanelBaseX {
public:
    // Answers a close request; the request is accepted while it is unset.
    std::function<bool()> onCloseRequest;
    std::function<void()> onIdle;

    PanelBaseX(const PanelBaseX&) = delete;
    PanelBaseX& operator=(const PanelBaseX&) = delete;

    DGPanel& Panel() const { return *panel; }
    IconCache* IconProvider() const { return iconProvider; }

    void EnableItems() { panel->EnableItems(); }
    void DisableItems() { panel->DisableItems(); }

    bool OnCloseRequested() { return onCloseRequest ? onCloseRequest() : true; }
    void OnIdle() {
        if (onIdle) onIdle();
    }

protected:
    explicit PanelBaseX(IconCache* iconProvider) : iconProvider(iconProvider), observer(*this) {}
    // The DG panel goes last, after the derived dialog's controls.
    virtual ~PanelBaseX() {
        if (panel != nullptr) panel->Detach(observer);
    }

    // Makes the DG panel once and attaches the observer; a second call throws
    // TesselException "Control already initialized!".
    template <typename... Args>
    void CreatePanel(Args&&... args) {
        if (panel != nullptr) throw TesselException("Control already initialized!");
        panel = std::make_unique<DGPanel>(std::forward<Args>(args)...);
        panel->Attach(observer);
    }

private:
    IconCache* iconProvider;
    PanelXObserver<PanelBaseX> observer;
    std::unique_ptr<DGPanel> panel;
};

}  // namespace tessel::ac::dgx
