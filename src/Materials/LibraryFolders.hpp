#pragma once
// Changes to the host's list of active libraries.

#include <string>

#include "host/api/GSRoot.hpp"

namespace vinra {

// Adds the folder to the active libraries unless it is listed. A folder that is
// missing or not writable gives APIERR_GENERAL; a list that cannot be read, 0; a
// failure to set the list, the host's code.
GSErrCode AddLibraryFolder(const std::string& folder);
// Takes the folder off the active libraries: the last entry moves into its place.
// A failure to set the list gives the host's code.
GSErrCode RemoveLibraryFolder(const std::string& folder);
// Adds the texture library that ships beside the add-on ("VinraLibrary"); a failure
// to set the list gives the host's code.
GSErrCode LoadTextureLibrary();
// True when the active libraries list the folder (false when they cannot be read).
bool LibraryListed(const std::string& folder);

inline constexpr const char* textureLibraryName = "VinraLibrary";

}  // namespace vinra
