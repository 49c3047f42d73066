// Fuzz entry of vinra-sim's project file reader: the bytes are a project file.
// ProjectFileError (naming the place in the file) is the reader's answer. A file
// that reads is opened in a stand-in host, where making an element from its geometry
// may still be refused with ProjectFileError; a project that opens is saved, and the
// saved text must read and open again and save to the same text. Anything else is a
// finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/sim/Host.hpp"
#include "tools/vinra-sim/Elements.hpp"
#include "tools/vinra-sim/ProjectFile.hpp"

namespace {

using namespace tools::session;

const char* const fileName = "fuzz.json";

// The project of the text opened in a new stand-in host and saved again; throws
// ProjectFileError where the text does not read or its elements cannot be made.
std::string OpenAndSave(std::string_view text) {
    ProjectContents contents = ProjectFromJson(text, fileName);
    host::sim::Host host;
    Elements elements;
    OpenProject(host, std::move(contents), elements, fileName);
    return ProjectToJson(host.CurrentProject(), elements);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string saved;
    try {
        saved = OpenAndSave(text);
    } catch (const ProjectFileError& e) {
        if (std::string(e.what()).rfind(fileName, 0) != 0) __builtin_trap();
        return 0;
    }
    // What was saved is a project file like any other: it must open, and save the same.
    std::string again;
    try {
        again = OpenAndSave(saved);
    } catch (const ProjectFileError&) {
        __builtin_trap();
    }
    if (again != saved) __builtin_trap();
    return 0;
}
