#pragma once
// The add-on's shell: what its entry points and handlers do, and the process-wide
// state that outlives one command (the painter palette window, the palette GUID).
// The entry points in Main.cpp hand over to the one instance at once.
//
// The colour manager dialog and the painter palette come in through Seams: until a
// seam is filled its part is skipped ("Colour Palette" then ends after loading the
// catalogue, and no palette window is made).

#include <functional>
#include <memory>

#include "host/api/APIAddOnDefs.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Dialogs/DialogFlags.hpp"  // textureLibraryLoaded
#include "src/Main/IPaletteWindow.hpp"

namespace vinra {

class AddOn {
public:
    struct Seams {
        // Runs the modal colour manager on the controller; true when it closed with
        // "Gå til palett".
        std::function<bool(ColorManagerController&)> runColorManager;
        // Makes the painter palette window.
        std::function<std::unique_ptr<IPaletteWindow>()> createPalette;
        // Rereads the palette's materials from the project.
        std::function<void()> refreshPalette;
    };

    struct Handlers {
        APIMenuCommandProc* menu = nullptr;
        APIPaletteControlCallBackProc* palette = nullptr;
        APIProjectEventHandlerProc* projectEvents = nullptr;
    };

    AddOn();
    AddOn(const AddOn&) = delete;
    AddOn& operator=(const AddOn&) = delete;

    API_AddonType CheckEnvironment(API_EnvirParams* envir);
    GSErrCode RegisterInterface();
    GSErrCode Initialize(const Handlers& handlers);
    GSErrCode FreeData();

    GSErrCode MenuCommand(const API_MenuParams* params);
    GSErrCode PaletteWindowMessage(Int32 referenceID, Int32 message, bool* answer);
    GSErrCode ProjectEvent(Int32 event);

    const API_Guid& PaletteGuid() const { return paletteGuid; }
    IPaletteWindow* Palette() const { return palette.get(); }

    Seams seams;

private:
    GSErrCode ColourPalette();
    void ColourPainter();
    // Makes the palette window when there is none yet, rereads its materials and shows it.
    void OpenPalette();

    API_Guid paletteGuid;
    std::unique_ptr<IPaletteWindow> palette;
};

}  // namespace vinra
