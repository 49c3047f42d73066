#pragma once
// Changes to the host's list of active libraries.

#include <string>

#include "host/api/GSRoot.hpp"

namespace vinra {

// Adds the folder to the active libraries unless it is listed. A folder that is
// missing or not writable gives APIERR_GENERAL; a list that cannot be read or set,
// the host's code.
GSErrCode AddLibraryFolder(const std::string& folder);
// Takes the folder off the active libraries: the last entry moves into its place.
// Failures as for AddLibraryFolder.
GSErrCode RemoveLibraryFolder(const std::string& folder);
// Takes every library located in the folder or below it off the active libraries, in
// one change of the list (none when none is listed); the folders need not exist. A
// list that cannot be read changes nothing and gives 0; one that cannot be set, the
// host's code.
GSErrCode RemoveLibrariesWithin(const std::string& folder);
// Adds the texture library that ships beside the add-on ("VinraLibrary"); a failure
// to set the list gives the host's code.
GSErrCode LoadTextureLibrary();

inline constexpr const char* textureLibraryName = "VinraLibrary";

}  // namespace vinra
