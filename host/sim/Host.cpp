#include "host/sim/Host.hpp"

#include <cstdlib>
#include <stdexcept>

#include "host/api/ACAPinc.hpp"

namespace host::sim {

namespace {

Host* current = nullptr;

constexpr GSResModule addOnResourceModule = 1;

template <typename... Args>
GSErrCode NotSupported(Args...) {
    return APIERR_NOTSUPPORTED;
}

}  // namespace

Host::Host() {
    if (current != nullptr) throw std::logic_error("a stand-in host is already running");
    table.GetAttributeCount = NotSupported;
    table.GetAttribute = NotSupported;
    table.SearchAttribute = NotSupported;
    table.GetAttributeDefs = NotSupported;
    table.CreateAttribute = NotSupported;
    table.ModifyAttribute = NotSupported;
    table.DeleteAttributes = NotSupported;
    table.DisposeAttributeDefs = NotSupported;
    table.GetElement = NotSupported;
    table.GetElementDefaults = NotSupported;
    table.GetElementMemo = NotSupported;
    table.CreateElement = NotSupported;
    table.ChangeElement = NotSupported;
    table.DisposeElementMemo = NotSupported;
    table.GetElement3DInfo = NotSupported;
    table.GetComponent3D = NotSupported;
    table.SearchLibPart = NotSupported;
    table.GetLibPartParams = NotSupported;
    table.DisposeAddParHandle = NotSupported;
    table.CallUndoableCommand = NotSupported;
    table.DatabaseCommand = NotSupported;
    table.EnvironmentCommand = NotSupported;
    table.ElementToolCommand = NotSupported;
    table.InterfaceCommand = NotSupported;
    table.RegisterMenu = NotSupported;
    table.InstallMenuHandler = NotSupported;
    table.RegisterModelessWindow = NotSupported;
    table.UnregisterModelessWindow = NotSupported;
    table.CatchProjectEvents = NotSupported;

    table.GetOwnLocation = [](IO::Location* location) { return Current().GetOwnLocation(location); };
    table.GetResourceModule = [](GSResModule* module) { return Current().GetResourceModule(module); };
    table.GetResourceString = [](GSResModule module, short listID, short index, GS::UniString* result) {
        return Current().GetResourceString(module, listID, index, result);
    };
    table.WriteReport = [](const GS::UniString& text, bool withAlert) {
        return Current().WriteReport(text, withAlert);
    };

    current = this;
    ACAPI_SetFunctionTable(&table);
}

Host::~Host() {
    ACAPI_SetFunctionTable(nullptr);
    current = nullptr;
}

Host& Host::Current() {
    if (current == nullptr) throw std::logic_error("no stand-in host is running");
    return *current;
}

void Host::SetOwnLocation(const std::string& addOnFilePath) { ownLocation = addOnFilePath; }

void Host::LoadResources(const std::string& resourceFolder) {
    strings = ReadStringResources(resourceFolder + "/strings.txt");
    resourcesLoaded = true;
}

GSErrCode Host::GetOwnLocation(IO::Location* location) const {
    if (location == nullptr) return APIERR_BADPARS;
    if (ownLocation.empty()) return APIERR_GENERAL;
    *location = IO::Location(GS::UniString(ownLocation, CC_UTF8));
    return NoError;
}

GSErrCode Host::GetResourceModule(GSResModule* module) const {
    if (module == nullptr) return APIERR_BADPARS;
    if (!resourcesLoaded) return APIERR_GENERAL;
    *module = addOnResourceModule;
    return NoError;
}

GSErrCode Host::GetResourceString(GSResModule module, short listID, short index, GS::UniString* result) const {
    if (result == nullptr) return APIERR_BADPARS;
    if (module != addOnResourceModule || !resourcesLoaded) return APIERR_BADID;
    auto found = strings.find({listID, index});
    if (found == strings.end()) return APIERR_BADINDEX;
    *result = GS::UniString(found->second);
    return NoError;
}

GSErrCode Host::WriteReport(const GS::UniString& text, bool withAlert) {
    report.push_back({text, withAlert});
    return NoError;
}

std::string InstalledAddOnFolder() {
    if (const char* folder = std::getenv("VINRA_ADDON_DIR"); folder != nullptr && *folder != '\0') return folder;
    return VINRA_ADDON_DIR;
}

std::string AddOnFileIn(const std::string& addOnFolder) { return addOnFolder + "/VinraTintraPalette.apx"; }

}  // namespace host::sim
