// The add-on file's entry points and the handlers it installs. Each hands over to
// the shell at once, inside the host boundary: nothing the add-on does may leave
// into the host. The set-up function that takes the host's function table comes
// with the host interface (ACAPI_SetUpModule); AddOnExports.map lists the exports.

#include "host/api/ACAPinc.hpp"
#include "src/Main/AddOn.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"

using tessel::ac::interop::CallFromHost;

namespace vinra {

namespace {

// The process-wide shell, built when the add-on file is loaded.
AddOn addOn;

}  // namespace

GSErrCode MenuCommandHandler(const API_MenuParams* params) {
    return CallFromHost([&] { return addOn.MenuCommand(params); }, NoError);
}

GSErrCode PaletteWindowHandler(Int32 referenceID, Int32 message, bool* answer) {
    return CallFromHost([&] { return addOn.PaletteWindowMessage(referenceID, message, answer); }, NoError);
}

GSErrCode ProjectEventHandler(Int32 event) {
    return CallFromHost([&] { return addOn.ProjectEvent(event); }, NoError);
}

GSErrCode ElementEventHandler(const API_NotifyElementType* event) {
    return CallFromHost([&] { return addOn.ElementEvent(event); }, NoError);
}

}  // namespace vinra

extern "C" API_AddonType CheckEnvironment(API_EnvirParams* envir) {
    API_AddonType type = APIAddon_Unknown;
    CallFromHost(
        [&] {
            type = vinra::addOn.CheckEnvironment(envir);
            return NoError;
        },
        APIERR_GENERAL);
    return type;
}

extern "C" GSErrCode RegisterInterface() {
    return CallFromHost([] { return vinra::addOn.RegisterInterface(); }, APIERR_GENERAL);
}

extern "C" GSErrCode Initialize() {
    return CallFromHost(
        [] {
            return vinra::addOn.Initialize(
                {vinra::MenuCommandHandler, vinra::PaletteWindowHandler, vinra::ProjectEventHandler,
                 vinra::ElementEventHandler});
        },
        APIERR_GENERAL);
}

extern "C" GSErrCode FreeData() {
    CallFromHost([] { return vinra::addOn.FreeData(); }, NoError);
    return NoError;
}
