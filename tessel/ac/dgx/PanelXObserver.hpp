#pragma once
// The observer a dialog wrapper embeds: routes close requests and idle events.

#include "host/api/DG.hpp"

namespace tessel::ac::dgx {

template <typename Owner>
class PanelXObserver : public DG::PanelObserver {
public:
    explicit PanelXObserver(Owner& owner) : owner(owner) {}

    void PanelCloseRequested(const DG::PanelCloseRequestEvent&, bool* accepted) override {
        *accepted = owner.OnCloseRequested();
    }
    void PanelIdle(const DG::PanelIdleEvent&) override { owner.OnIdle(); }

private:
    Owner& owner;
};

}  // namespace tessel::ac::dgx
