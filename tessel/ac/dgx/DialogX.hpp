#pragma once
// A dialog or palette made from the add-on's dialog resource, with the set-up hook
// Init that the derived dialog runs at the end of its own construction.

#include "host/api/ACAPinc.hpp"
#include "tessel/ac/dgx/DialogBaseX.hpp"

namespace tessel::ac::dgx {

template <typename DGDialog>
class DialogX : public DialogBaseX<DGDialog> {
public:
    // Makes the DG dialog again; it exists already, so this throws TesselException
    // "Control already initialized!".
    void Create(short resourceId) {
        GSResModule module = 0;
        ACAPI_GetResourceModule(&module);
        this->CreatePanel(module, resourceId, module);
    }

protected:
    // iconProvider is the dialog's icon cache; it may be built after this base.
    DialogX(short resourceId, IconCache* iconProvider) : DialogBaseX<DGDialog>(iconProvider) {
        Create(resourceId);
    }
    // The same from a resource module the caller has read already (and whose failed
    // read it has reported).
    DialogX(GSResModule module, short resourceId, IconCache* iconProvider)
        : DialogBaseX<DGDialog>(iconProvider) {
        this->CreatePanel(module, resourceId, module);
    }

    virtual void Init() = 0;
};

}  // namespace tessel::ac::dgx
