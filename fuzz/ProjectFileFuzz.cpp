// Fuzz entry of vinra-sim's project files: the bytes are a project file, read and saved
// through the same file functions as vinra-sim's --project and --save, in a folder of
// this process's own under the temporary folder. ProjectFileError (naming the file and
// the place in it) is the reader's answer. A file that reads is opened in a stand-in
// host, where making an element from its geometry may still be refused with
// ProjectFileError; a project that opens is saved, and the saved file must read and
// open again and save to the same text. Anything else is a finding.

#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "host/sim/Host.hpp"
#include "tools/vinra-sim/Elements.hpp"
#include "tools/vinra-sim/ProjectFile.hpp"

namespace {

namespace fs = boost::filesystem;
using namespace tools::session;

// The folder the inputs and saves go to; removed when the process ends.
struct Folder {
    Folder() : path(fs::temp_directory_path() / ("project-file-fuzz-" + std::to_string(getpid()))) {
        fs::create_directories(path);
    }
    ~Folder() {
        boost::system::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const Folder& Scratch() {
    static const Folder folder;
    return folder;
}

// The project of the file opened in a new stand-in host and saved to saved; throws
// ProjectFileError where the file does not read or its elements cannot be made.
void OpenAndSave(const std::string& file, const std::string& saved) {
    ProjectContents contents = ReadProjectFile(file);
    host::sim::Host host;
    Elements elements;
    OpenProject(host, std::move(contents), elements, file);
    WriteProjectFile(host.CurrentProject(), elements, saved);
}

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = (Scratch().path / "input.json").string();
    const std::string saved = (Scratch().path / "saved.json").string();
    const std::string again = (Scratch().path / "again.json").string();
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        OpenAndSave(input, saved);
    } catch (const ProjectFileError& e) {
        if (std::string(e.what()).rfind(input, 0) != 0) __builtin_trap();
        return 0;
    }
    // What was saved is a project file like any other: it must open, and save the same.
    try {
        OpenAndSave(saved, again);
    } catch (const ProjectFileError&) {
        __builtin_trap();
    }
    if (Read(again) != Read(saved)) __builtin_trap();
    return 0;
}
