#include "src/Main/AddOn.hpp"

#include "host/api/ACAPinc.hpp"
#include "src/Catalogue/CatalogueCache.hpp"
#include "src/Contrast/KeptPlanIndex.hpp"
#include "src/Controllers/ContrastController.hpp"
#include "src/Controllers/PaintScheduleController.hpp"
#include "src/Controllers/PaletteController.hpp"
#include "src/Dialogs/ColorManagerDialog.hpp"
#include "src/Dialogs/ContrastDialog.hpp"
#include "src/Dialogs/PaintScheduleDialog.hpp"
#include "src/Main/ResourceIds.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Painting/PaintElements.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"
#include "tessel/ac/interop/GuidConversion.hpp"

namespace vinra {

bool RunColorManager(ColorManagerController& controller) {
    dialogs::ColorManagerDialog dialog(controller);
    // A dialog whose set-up failed is never invoked and counts as not confirmed. The dialog is
    // gone before the caller acts on the result.
    return dialog.IsReady() && dialog.Panel().Invoke();
}

AddOn::AddOn() : paletteGuid(tessel::ac::interop::HostGuidFromText(paletteGuidText)) {}

API_AddonType AddOn::CheckEnvironment(API_EnvirParams* envir) {
    if (envir == nullptr) return APIAddon_Unknown;
    envir->addOnInfo.name = tessel::ac::interop::ResourceString(addOnInfoList, 1);
    envir->addOnInfo.description = tessel::ac::interop::ResourceString(addOnInfoList, 2);
    return APIAddon_Normal;
}

GSErrCode AddOn::RegisterInterface() {
    if (GSErrCode error = ACAPI_RegisterMenu(colourPaletteMenu, colourPalettePrompt, MenuCode_UserDef, 0u);
        error != NoError)
        return error;
    if (GSErrCode error = ACAPI_RegisterMenu(colourPainterMenu, colourPainterPrompt, MenuCode_UserDef, 0u);
        error != NoError)
        return error;
    if (GSErrCode error = ACAPI_RegisterMenu(contrastCheckMenu, contrastCheckPrompt, MenuCode_UserDef, 0u);
        error != NoError)
        return error;
    return ACAPI_RegisterMenu(paintScheduleMenu, paintSchedulePrompt, MenuCode_UserDef, 0u);
}

GSErrCode AddOn::Initialize(const Handlers& handlers) {
    LoadNameSeparator();
    colorManagerDialogRunner = [](ColorManagerController& controller) { RunColorManager(controller); };
    if (GSErrCode error = ACAPI_InstallMenuHandler(colourPaletteMenu, handlers.menu); error != NoError)
        return error;
    if (GSErrCode error = ACAPI_InstallMenuHandler(colourPainterMenu, handlers.menu); error != NoError)
        return error;
    if (GSErrCode error = ACAPI_InstallMenuHandler(contrastCheckMenu, handlers.menu); error != NoError)
        return error;
    if (GSErrCode error = ACAPI_InstallMenuHandler(paintScheduleMenu, handlers.menu); error != NoError)
        return error;
    if (GSErrCode error = ACAPI_RegisterModelessWindow(paletteReferenceID, handlers.palette,
                                                       paletteControlFlags, paletteGuid);
        error != NoError)
        return error;
    if (GSErrCode error = ACAPI_CatchProjectEvents(projectEventMask, handlers.projectEvents); error != NoError)
        return error;
    // A host that does not tell the add-on of element changes still runs it: the
    // contrast check then reads its plan index per painting run.
    KeptPlanIndex::SetObserving(handlers.elements != nullptr &&
                                ACAPI_InstallElementObserver(handlers.elements) == NoError);
    return NoError;
}

GSErrCode AddOn::FreeData() {
    ACAPI_CatchProjectEvents(projectEventMask, static_cast<APIProjectEventHandlerProc*>(nullptr));
    if (KeptPlanIndex::Observing())
        ACAPI_InstallElementObserver(static_cast<APIElementEventHandlerProc*>(nullptr));
    KeptPlanIndex::SetObserving(false);
    if (palette != nullptr) palette->RequestClose();
    ACAPI_UnregisterModelessWindow(paletteReferenceID);
    colorManagerDialogRunner = nullptr;
    dialogs::ColorSearch::ReleaseFolding();
    CatalogueCache::Drop();
    return NoError;
}

GSErrCode AddOn::MenuCommand(const API_MenuParams* params) {
    if (params == nullptr) return NoError;
    GSErrCode result = NoError;
    tessel::ac::interop::RunGuarded([&] {
        switch (params->menuItemRef.menuResID) {
            case colourPaletteMenu: result = ColourPalette(); break;
            case colourPainterMenu: OpenPalette(); break;
            case contrastCheckMenu: ContrastCheck(); break;
            case paintScheduleMenu: result = PaintSchedule(); break;
            default: break;
        }
    });
    return result;
}

GSErrCode AddOn::ColourPalette() {
    // Lives for this one command and must outlast the modal dialog that works on it.
    ColorManagerController controller(catalogueFile);
    // The loader has reported what stopped it.
    if (!controller.Catalogue().IsLoaded()) return catalogueNotLoadedResult;
    if (RunColorManager(controller)) {
        // OpenPalette rescans the materials itself, so only the other branch calls Refresh.
        OpenPalette();
    } else if (palette != nullptr) {
        // Whichever button closed it, the colour manager may have made or deleted
        // materials: an open palette lists what the project holds now.
        paletteController.Refresh();
    }
    return NoError;
}

void AddOn::ContrastCheck() {
    ContrastController controller(catalogueFile);
    dialogs::ContrastDialog dialog(controller);
    dialog.Panel().Invoke();
}

GSErrCode AddOn::PaintSchedule() {
    PaintScheduleController controller(catalogueFile);
    // The loader has reported what stopped it.
    if (!controller.Catalogue().IsLoaded()) return catalogueNotLoadedResult;
    dialogs::PaintScheduleDialog dialog(controller);
    dialog.Run();
    return NoError;
}

void AddOn::OpenPalette() {
    // If the constructor throws, palette stays null and the next call tries again.
    if (palette == nullptr) palette = std::make_unique<dialogs::PaletteDialog>(paletteController);
    paletteController.Refresh();
    palette->ShowPalette();
}

GSErrCode AddOn::PaletteWindowMessage(Int32 referenceID, Int32 message, bool* answer) {
    if (referenceID != paletteReferenceID) return NoError;
    // Handled before the null check below, as this is the one message that may create the palette.
    if (message == APIPalMsg_Open) {
        OpenPalette();
        palette->SetZPosition();
        return NoError;
    }
    if (palette == nullptr) return NoError;
    switch (message) {
        // The close request is answered by PaletteDialog::Hide, which also ends painting; the hide
        // message below only takes the window off the screen and leaves painting as it is.
        case APIPalMsg_Close: palette->RequestClose(); break;
        case APIPalMsg_Hide: palette->HideWindow(); break;
        case APIPalMsg_Show:
            palette->ShowWindow();
            palette->SetZPosition();
            break;
        case APIPalMsg_InputBegins: palette->DisableForInput(); break;
        case APIPalMsg_InputEnds:
            palette->EnableAfterInput();
            palette->SetZPosition();
            break;
        case APIPalMsg_IsVisible:
            // Written only when a palette exists; otherwise the caller's own initial value stands.
            if (answer != nullptr) *answer = palette->IsVisible();
            break;
        default: break;
    }
    return NoError;
}

GSErrCode AddOn::ProjectEvent(Int32 event) {
    switch (event) {
        case APINotify_New:
        case APINotify_NewAndReset:
        case APINotify_Close:
        case APINotify_Quit:
            // Painting into a project that is going away would paint the next one's
            // elements: the input ends, and the palette is as after Esc.
            if (paintingActive) {
                ReportPaintingStopped(
                    "the project was closed or replaced. Open the painter palette again and press "
                    "\"Male\" to paint in the new project.");
                paintingActive = false;
                ACAPI_InterfaceCommand(APIIo_CancelInputID, nullptr, nullptr);
            }
            if (palette != nullptr) palette->RequestClose();
            textureLibraryLoaded = false;
            CatalogueCache::Drop();
            KeptPlanIndex::Drop();
            paletteController.DropCounts();
            break;
        case APINotify_Open:
            // Not caught (a project is closed before another opens), but were the host
            // to send it, no index or counts of the project before may serve the one opened.
            KeptPlanIndex::Drop();
            paletteController.DropCounts();
            break;
        case APINotify_UndoRedo:
            // The undo may have taken materials away or given them back. The counts
            // follow the elements it changed, which the observer was told of first.
            if (palette != nullptr) paletteController.Refresh(!KeptPlanIndex::Observing());
            break;
        default: break;
    }
    return NoError;
}

GSErrCode AddOn::ElementEvent(const API_NotifyElementType* event) {
    if (event == nullptr) return NoError;
    KeptPlanIndex::Note(*event);
    // The palette's counts are kept only while it exists; opening it counts them anew.
    if (palette != nullptr) paletteController.Note(*event);
    return NoError;
}

}  // namespace vinra
