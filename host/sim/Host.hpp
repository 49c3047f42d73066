#pragma once
// The stand-in host: serves the function table the add-on is given at load from
// an in-memory project, and lets tests and tools observe what the add-on did.
// One host is current at a time; constructing it hands its function table to the
// add-on, destroying it takes the table away again.

#include <string>
#include <vector>

#include "host/api/APIFunctionTable.hpp"
#include "host/sim/ResourceFile.hpp"

namespace host::sim {

struct ReportEntry {
    GS::UniString text;
    bool alert = false;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host& Current();

    // The add-on file's location, as GetOwnLocation reports it.
    void SetOwnLocation(const std::string& addOnFilePath);
    // Reads the add-on's resources from a folder laid out as the build installs them.
    void LoadResources(const std::string& resourceFolder);

    const std::vector<ReportEntry>& SessionReport() const { return report; }
    void ClearSessionReport() { report.clear(); }

    const API_FunctionTable& FunctionTable() const { return table; }

    // Served operations; the function table forwards to the current host.
    GSErrCode GetOwnLocation(IO::Location* location) const;
    GSErrCode GetResourceModule(GSResModule* module) const;
    GSErrCode GetResourceString(GSResModule module, short listID, short index, GS::UniString* result) const;
    GSErrCode WriteReport(const GS::UniString& text, bool withAlert);

private:
    API_FunctionTable table{};
    std::string ownLocation;
    StringTable strings;
    bool resourcesLoaded = false;
    std::vector<ReportEntry> report;
};

// The add-on folder of this build (the installation laid out beside the module),
// or the folder named by the environment variable VINRA_ADDON_DIR.
std::string InstalledAddOnFolder();

// The add-on file inside an add-on folder.
std::string AddOnFileIn(const std::string& addOnFolder);

}  // namespace host::sim
