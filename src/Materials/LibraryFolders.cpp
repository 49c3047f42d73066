#include "src/Materials/LibraryFolders.hpp"

#include <algorithm>
#include <new>

#include "host/api/ACAPinc.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

namespace {

IO::Location LocationOf(const std::string& folder) { return IO::Location(GS::UniString(folder, CC_UTF8)); }

bool SameLocation(const IO::Location& a, const IO::Location& b) {
    GS::UniString pa, pb;
    return a.ToPath(&pa) == NoError && b.ToPath(&pb) == NoError && pa == pb;
}

// The first entry of the list with this location, or the end.
auto Entry(GS::Array<API_LibraryInfo>& libraries, const IO::Location& location) {
    return std::find_if(libraries.begin(), libraries.end(), [&](const API_LibraryInfo& library) {
        return SameLocation(library.location, location);
    });
}

// Appends an entry for location unless one is listed; sets the list when it changed.
// The host's code of setting the list is returned as it is.
GSErrCode AppendLibrary(GS::Array<API_LibraryInfo>& libraries, const IO::Location& location) {
    if (Entry(libraries, location) != libraries.end()) return NoError;
    try {
        API_LibraryInfo entry;
        entry.location = location;
        libraries.Push(entry);
    } catch (const std::bad_alloc&) {
        return APIERR_MEMFULL;
    }
    return ACAPI_EnvironmentCommand(APIEnv_SetLibrariesID, &libraries, nullptr);
}

// Reads the active libraries for a change with a writable folder. False with the
// result to give when there is nothing to change: the host's code when the list
// cannot be read (the change did not happen), an error for a folder that is
// missing or read-only.
bool ListForChange(const std::string& folder, GS::Array<API_LibraryInfo>& libraries, IO::Location& location,
                   GSErrCode& result) {
    result = ACAPI_EnvironmentCommand(APIEnv_GetLibrariesID, &libraries, nullptr);
    if (result != NoError) return false;
    location = LocationOf(folder);
    const IO::Folder onDisk(location);
    if (onDisk.GetStatus() != NoError || !onDisk.IsWritable()) {
        result = APIERR_GENERAL;
        return false;
    }
    return true;
}

}  // namespace

GSErrCode AddLibraryFolder(const std::string& folder) {
    GS::Array<API_LibraryInfo> libraries;
    IO::Location location;
    GSErrCode result;
    if (!ListForChange(folder, libraries, location, result)) return result;
    return AppendLibrary(libraries, location);
}

GSErrCode RemoveLibraryFolder(const std::string& folder) {
    GS::Array<API_LibraryInfo> libraries;
    IO::Location location;
    GSErrCode result;
    if (!ListForChange(folder, libraries, location, result)) return result;
    auto found = Entry(libraries, location);
    GS::Array<API_LibraryInfo> remaining;
    if (found != libraries.end()) {
        *found = libraries[libraries.GetSize() - 1];
        for (std::size_t i = 0; i + 1 < libraries.GetSize(); ++i) remaining.Push(libraries[i]);
    } else {
        remaining = libraries;
    }
    return ACAPI_EnvironmentCommand(APIEnv_SetLibrariesID, &remaining, nullptr);
}

GSErrCode RemoveLibrariesWithin(const std::string& folder) {
    GS::Array<API_LibraryInfo> libraries;
    if (ACAPI_EnvironmentCommand(APIEnv_GetLibrariesID, &libraries, nullptr) != NoError) return NoError;
    const std::u16string within = GS::UniString(folder, CC_UTF8).ToUStr();
    GS::Array<API_LibraryInfo> remaining;
    for (const API_LibraryInfo& library : libraries) {
        GS::UniString path;
        const std::u16string location = library.location.ToPath(&path) == NoError ? path.ToUStr() : u"";
        const bool inside = location == within || location.rfind(within + u"/", 0) == 0;
        if (!inside) remaining.Push(library);
    }
    if (remaining.GetSize() == libraries.GetSize()) return NoError;
    return ACAPI_EnvironmentCommand(APIEnv_SetLibrariesID, &remaining, nullptr);
}

GSErrCode LoadTextureLibrary() {
    GS::Array<API_LibraryInfo> libraries;
    if (ACAPI_EnvironmentCommand(APIEnv_GetLibrariesID, &libraries, nullptr) != NoError) return NoError;
    const IO::Location location = LocationOf(tessel::ac::interop::AddOnFolder() + "/" + textureLibraryName);
    if (IO::Folder(location).GetStatus() != NoError) return APIERR_GENERAL;
    try {
        return AppendLibrary(libraries, location);
    } catch (...) {
        return APIERR_GENERAL;
    }
}

}  // namespace vinra
