#pragma once
// What the project-file fuzz targets share: a folder of the process's own for the files
// they write, and a project file opened in a new stand-in host and saved again, as
// vinra-sim's --project and --save do.

#include <unistd.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <iterator>
#include <string>

#include "host/sim/Host.hpp"
#include "tools/vinra-sim/Elements.hpp"
#include "tools/vinra-sim/ProjectFile.hpp"

namespace fuzz_support {

// The folder the inputs and saves go to; removed when the process ends.
struct Folder {
    explicit Folder(const std::string& name)
        : path(boost::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        boost::filesystem::create_directories(path);
    }
    ~Folder() {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(path, ignored);
    }
    boost::filesystem::path path;
};

// The project of the file opened in a new stand-in host and saved to saved; throws
// ProjectFileError where the file does not read or its elements cannot be made.
inline void OpenAndSave(const std::string& file, const std::string& saved) {
    using namespace tools::session;
    ProjectContents contents = ReadProjectFile(file);
    host::sim::Host host;
    Elements elements;
    OpenProject(host, std::move(contents), elements, file);
    WriteProjectFile(host.CurrentProject(), elements, saved);
}

inline std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz_support
