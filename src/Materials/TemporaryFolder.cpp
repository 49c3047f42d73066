#include "src/Materials/TemporaryFolder.hpp"

#include <boost/filesystem.hpp>

#include "host/api/ACAPinc.hpp"

namespace vinra {

TemporaryFolder::TemporaryFolder(std::string folder) : path(std::move(folder)) {
    boost::filesystem::remove_all(path);
    boost::filesystem::create_directories(path);
}

TemporaryFolder::~TemporaryFolder() {
    boost::system::error_code error;
    boost::filesystem::remove_all(path, error);
    if (error)
        ACAPI_WriteReport(
            GS::UniString("Could not remove the temporary library [" + path + "]: " + error.message(),
                          CC_UTF8),
            false);
}

}  // namespace vinra
