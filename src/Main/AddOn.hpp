#pragma once
// The add-on's shell: what its entry points and handlers do, and the process-wide
// state that outlives one command (the one painter palette window, the palette
// GUID). The entry points in Main.cpp hand over to the one instance at once.

#include <memory>

#include "host/api/APIAddOnDefs.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Dialogs/DialogFlags.hpp"  // textureLibraryLoaded
#include "src/Dialogs/PaletteDialog.hpp"

namespace vinra {

// Builds the colour manager on the controller and runs it modally when its set-up
// succeeded; true when it closed with "Gå til palett". The menu command and the
// palette's "Legg til flere farger" both open it so.
bool RunColorManager(ColorManagerController& controller);

class AddOn {
public:
    struct Handlers {
        APIMenuCommandProc* menu = nullptr;
        APIPaletteControlCallBackProc* palette = nullptr;
        APIProjectEventHandlerProc* projectEvents = nullptr;
        // Without it the contrast check reads its plan index per painting run.
        APIElementEventHandlerProc* elements = nullptr;
    };

    AddOn();
    AddOn(const AddOn&) = delete;
    AddOn& operator=(const AddOn&) = delete;

    API_AddonType CheckEnvironment(API_EnvirParams* envir);
    GSErrCode RegisterInterface();
    // Also lets the painter controller open the colour manager (RunColorManager).
    GSErrCode Initialize(const Handlers& handlers);
    // Stops the notifications and the element observer, closes the palette window and
    // unregisters it; the
    // palette object itself lives until the shell is destroyed at unload.
    GSErrCode FreeData();

    GSErrCode MenuCommand(const API_MenuParams* params);
    GSErrCode PaletteWindowMessage(Int32 referenceID, Int32 message, bool* answer);
    GSErrCode ProjectEvent(Int32 event);
    // The element observer: keeps the contrast check's plan index and the painter
    // palette's counts of uses current.
    GSErrCode ElementEvent(const API_NotifyElementType* event);

    const API_Guid& PaletteGuid() const { return paletteGuid; }
    dialogs::PaletteDialog* Palette() const { return palette.get(); }

private:
    GSErrCode ColourPalette();
    // "Contrast Check": the contrast window over the project's pairs, modal.
    void ContrastCheck();
    // "Paint Schedule": the schedule's window on the project as it stands (-50, as
    // "Colour Palette", when the catalogue did not load completely).
    GSErrCode PaintSchedule();
    // Makes the palette window when there is none yet, rereads its materials and shows it.
    void OpenPalette();

    API_Guid paletteGuid;
    std::unique_ptr<dialogs::PaletteDialog> palette;
};

}  // namespace vinra
