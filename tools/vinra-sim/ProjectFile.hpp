#pragma once
// A stand-in host's project as a file: JSON with a format name and version, the
// fills and surface materials in their index slots with every field of their
// records, the active library list, and the elements by name with their kind,
// geometry (as `add` takes it) and every material slot. Reading checks the whole file before it
// gives a project back; writing goes to a new file that is renamed over the old
// one, so an interrupted save never leaves half a project behind.
//
// Attribute GUIDs are not kept: the host that opens a project issues its own, as it
// does for every attribute it holds, so they never collide with ones it issues later.

#include <stdexcept>
#include <string>
#include <string_view>

#include "host/sim/Host.hpp"
#include "host/sim/Project.hpp"
#include "tessel/Files.hpp"
#include "tools/vinra-sim/Elements.hpp"

namespace tools::session {

inline constexpr const char* projectFormat = "vinra-sim project";
inline constexpr int projectFormatVersion = 1;
// Values nested deeper are refused while the file is read: the format itself nests
// five levels, and a deep value would exhaust the stack wherever it is copied.
inline constexpr int maxProjectDepth = 64;
// Bytes of a project file at most: 100 000 walls take 28 MB. The file read as JSON
// takes several times its size in memory, so a larger one is refused before it is read.
inline constexpr std::size_t maxProjectFileSize = 32 * 1024 * 1024;
// JSON values (numbers, texts, objects, arrays...) of a project file at most: 100 000
// walls have 2.1 million; the smallest values take 16 bytes each once read.
inline constexpr std::size_t maxProjectValues = 4000000;

// A project file that cannot be read or written; what() names the file and the
// place in it ("/attributes/materials/2/shine") with what is wrong there.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An element as the file holds it.
struct ElementEntry {
    std::string name;
    std::string kind;
    ElementValues geometry;
    std::vector<MaterialSlot> materials;
};

struct ProjectContents {
    host::sim::Project project;  // attributes and libraries; no elements
    std::vector<ElementEntry> elements;
};

// The project a file's text describes; fileName only names the file in errors.
ProjectContents ProjectFromJson(std::string_view text, const std::string& fileName);
// The project with its elements, each named as in elements.
std::string ProjectToJson(const host::sim::Project& project, const Elements& elements);

// What the path is when it is not a file (tessel::NotAFile).
using tessel::NotAFile;

// Throws ProjectFileError naming the file: one that is not there, cannot be read or
// is not a file ("PATH: cannot be read: it is a folder, not a file").
ProjectContents ReadProjectFile(const std::string& path);
// Saves as an editor does: through a symbolic link to the file it leads to, keeping
// that file's permissions (and owner, where allowed); a file without write permission
// is refused ("PATH: cannot save: the file is read-only"). The text goes to
// "TARGET.saving" beside it, locked against a second save of the project, synced and
// renamed over the file, and the folder is synced. The new file is removed on any
// failure and on SIGINT, SIGTERM and SIGHUP (with SignalCleanup installed); one left by
// a save that was killed is taken over by the next save.
void WriteProjectFile(const host::sim::Project& project, const Elements& elements, const std::string& path);

// Puts a project read from a file into the host, as opening it would: its attributes
// and libraries, then its elements, made by elements from their geometry and given
// their materials. Throws ProjectFileError naming the element that cannot be made.
void OpenProject(host::sim::Host& host, ProjectContents contents, Elements& elements,
                 const std::string& fileName);

}  // namespace tools::session
