#pragma once
// A stand-in host's project as a file: JSON with a format name and version, the
// fills and surface materials in their index slots with every field of their
// records, and the active library list. Reading checks the whole file before it
// gives a project back; writing goes to a new file that is renamed over the old
// one, so an interrupted save never leaves half a project behind.
//
// Attribute GUIDs are not kept: the host that opens a project issues its own, as it
// does for every attribute it holds, so they never collide with ones it issues later.

#include <stdexcept>
#include <string>
#include <string_view>

#include "host/sim/Project.hpp"

namespace tools::session {

inline constexpr const char* projectFormat = "vinra-sim project";
inline constexpr int projectFormatVersion = 1;

// A project file that cannot be read or written; what() names the file and the
// place in it ("/attributes/materials/2/shine") with what is wrong there.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The project a file's text describes; fileName only names the file in errors.
host::sim::Project ProjectFromJson(std::string_view text, const std::string& fileName);
std::string ProjectToJson(const host::sim::Project& project);

host::sim::Project ReadProjectFile(const std::string& path);
void WriteProjectFile(const host::sim::Project& project, const std::string& path);

}  // namespace tools::session
