// Fuzz entry of vinra-sim's project files: the bytes are a project file, read and saved
// through the same file functions as vinra-sim's --project and --save, in a folder of
// this process's own under the temporary folder. ProjectFileError (naming the file and
// the place in it) is the reader's answer. A file that reads is opened in a stand-in
// host, where making an element from its geometry may still be refused with
// ProjectFileError; a project that opens is saved, and the saved file must read and
// open again and save to the same text. Anything else is a finding.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/ProjectRoundTrip.hpp"

namespace {

using namespace tools::session;
using fuzz_support::OpenAndSave;
using fuzz_support::Read;

const fuzz_support::Folder& Scratch() {
    static const fuzz_support::Folder folder("project-file-fuzz");
    return folder;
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
