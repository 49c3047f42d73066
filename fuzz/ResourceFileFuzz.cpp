// Fuzz entry of the stand-in host's reader of string resource files: the bytes are
// the file. A std::runtime_error naming the file and line is an answer; anything
// else is a finding.

#include <boost/filesystem.hpp>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "host/sim/ResourceFile.hpp"

namespace {

namespace fs = boost::filesystem;

// One file for the whole run, removed when the process ends.
struct ScratchFile {
    ScratchFile() : path(fs::temp_directory_path() / fs::unique_path("vinra-fuzz-%%%%-%%%%.txt")) {}
    ~ScratchFile() {
        boost::system::error_code ignored;
        fs::remove(path, ignored);
    }
    fs::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFile file;
    std::ofstream(file.path.string(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        host::sim::ReadStringResources(file.path.string());
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).rfind(file.path.string() + ":", 0) != 0) __builtin_trap();
    }
    return 0;
}
