#pragma once
// Loads an add-on file into the stand-in host as the host does: reads its module
// identity and resources from the Resources folder beside it, opens the file
// (dlopen, its symbols kept to itself), hands it the host's function table and
// calls CheckEnvironment, RegisterInterface and Initialize in that order. Unloading
// calls FreeData and closes the file, which runs the add-on's static destruction.
// Each step is noted in the host's Interface().Calls().

#include <stdexcept>
#include <string>

#include "host/api/APIAddOnDefs.hpp"
#include "host/sim/ModuleIdentity.hpp"

namespace host::sim {

class Host;

// A file or an export that is missing (with the loader's own text), or an add-on that
// refuses to load; the host stays as it was before the load.
class AddOnLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The host must outlive the loader: the add-on holds the host's function table
// until it is unloaded.
class AddOnLoader {
public:
    // Loads and starts the add-on; throws AddOnLoadError when it cannot be loaded or an
    // entry point refuses (then the file is closed again).
    AddOnLoader(Host& host, const std::string& addOnFile);
    // Unloads the add-on if it is still loaded.
    ~AddOnLoader();
    AddOnLoader(const AddOnLoader&) = delete;
    AddOnLoader& operator=(const AddOnLoader&) = delete;

    // FreeData, then the file is closed; returns FreeData's result. Once only.
    GSErrCode Unload();
    bool Loaded() const { return module != nullptr; }
    const ModuleIdentity& Identity() const { return identity; }

private:
    void* Export(const char* name);
    void Close();

    Host& host;
    std::string file;
    ModuleIdentity identity;
    void* module = nullptr;
    API_FreeDataProc* freeData = nullptr;
};

}  // namespace host::sim
