/*
 * Takes an add-on through its whole life inside the host, from reading its resources to closing
 * its library. The constructor does all the loading, moving the host's interface from NotLoaded
 * through Registering to Running around the entry points that need each phase. Unload and every
 * failure after the library is open end in Close, which detaches the function table, closes the
 * library and resets the interface. The module pointer tells whether there is still something to
 * close.
 */
#include "host/sim/AddOnLoader.hpp"

#include <dlfcn.h>

#include <boost/filesystem.hpp>

#include <cstdio>

#include "host/sim/Host.hpp"

namespace host::sim {

namespace {

std::string LastLoaderError() {
    // dlerror hands out its message once and then clears it, so it is read a single time; null
    // means no error is pending.
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

std::string CodeText(GSErrCode code) {
    char text[16];
    // The cast prints negative codes as plain bits: -1 becomes 0xFFFFFFFF, ten characters that fit
    // the buffer with their terminator.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

}  // namespace

AddOnLoader::AddOnLoader(Host& host, const std::string& addOnFile) : host(host), file(addOnFile) {
    AddOnInterface& interface = host.Interface();
    if (interface.Phase() != AddOnPhase::NotLoaded)
        throw AddOnLoadError("an add-on is loaded already; cannot load " + file);
    const std::string resources = boost::filesystem::path(file).parent_path().string() + "/Resources";
    try {
        identity = ReadModuleIdentity(resources + "/module.txt");
        host.LoadResources(resources);
    } catch (const std::runtime_error& e) {
        throw AddOnLoadError("cannot load the add-on " + file + ": " + e.what());
    }
    host.SetOwnLocation(file);

    // Drops any older error, so that the text reported below belongs to this dlopen.
    dlerror();
    // RTLD_NOW resolves all symbols here, so an unresolved function fails the load instead of a
    // later call.
    module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) throw AddOnLoadError("cannot load the add-on " + file + ": " + LastLoaderError());
    try {
        // All exports are looked up before the first is called, so an add-on lacking one never
        // starts running.
        auto* setUp = reinterpret_cast<API_SetUpModuleProc*>(Export("ACAPI_SetUpModule"));
        auto* checkEnvironment = reinterpret_cast<API_CheckEnvironmentProc*>(Export("CheckEnvironment"));
        auto* registerInterface = reinterpret_cast<API_RegisterInterfaceProc*>(Export("RegisterInterface"));
        auto* initialize = reinterpret_cast<API_InitializeProc*>(Export("Initialize"));
        freeData = reinterpret_cast<API_FreeDataProc*>(Export("FreeData"));

        interface.Note("SetUpModule");
        if (Int32 version = setUp(&host.FunctionTable()); version != API_HostVersion)
            throw AddOnLoadError("the add-on " + file + " is built for host version " +
                                 std::to_string(version) + ", not " + std::to_string(API_HostVersion));

        interface.Note("CheckEnvironment");
        API_EnvirParams envir;
        envir.serverInfo.mainVersion = API_HostVersion / 1000;
        if (API_AddonType type = checkEnvironment(&envir); type != APIAddon_Normal)
            throw AddOnLoadError("the add-on " + file + " declined to load (add-on type " +
                                 std::to_string(type) + ")");
        interface.SetAddOnInfo(envir.addOnInfo);

        interface.Note("RegisterInterface");
        interface.SetPhase(AddOnPhase::Registering);
        if (GSErrCode error = registerInterface(); error != NoError)
            throw AddOnLoadError("RegisterInterface of " + file + " failed: " + CodeText(error));

        interface.Note("Initialize");
        // Set before the call, because Initialize is where handlers, windows and event catches get
        // registered, and they are refused in any other phase.
        interface.SetPhase(AddOnPhase::Running);
        if (GSErrCode error = initialize(); error != NoError) {
            // Whatever it set up before the failure is released as at an unload.
            Unload();
            throw AddOnLoadError("Initialize of " + file + " failed: " + CodeText(error));
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so the library is closed here.
        // After a failed Initialize, Unload has already done so and this call does nothing.
        Close();
        throw;
    }
}

AddOnLoader::~AddOnLoader() {
    if (module != nullptr) Unload();
}

void* AddOnLoader::Export(const char* name) {
    dlerror();
    void* symbol = dlsym(module, name);
    if (symbol == nullptr)
        throw AddOnLoadError("the add-on " + file + " does not export " + name + ": " + LastLoaderError());
    return symbol;
}

GSErrCode AddOnLoader::Unload() {
    if (module == nullptr) return NoError;
    host.Interface().Note("FreeData");
    const GSErrCode result = freeData();
    Close();
    return result;
}

void AddOnLoader::Close() {
    if (module == nullptr) return;
    // Uses dlsym directly because Export throws, and Close also runs from the destructor and
    // during error handling.
    auto* setUp = reinterpret_cast<API_SetUpModuleProc*>(dlsym(module, "ACAPI_SetUpModule"));
    if (setUp != nullptr) setUp(nullptr);
    dlclose(module);
    module = nullptr;
    freeData = nullptr;
    host.Interface().Note("Closed");
    // Comes after dlclose, so that anything the add-on's static destructors unregister is not
    // noted as left behind.
    host.Interface().ForgetAddOn();
}

}  // namespace host::sim
