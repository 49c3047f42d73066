#include "tessel/Files.hpp"

#include <sys/stat.h>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <iostream>

namespace tessel {

std::ifstream OpenInputFile(const std::string& path, std::ios::openmode mode) {
    // File-system paths on this platform are UTF-8 bytes already.
    boost::filesystem::path fsPath(path);
    return std::ifstream(fsPath.native(), mode | std::ios::in);
}

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    identity.size = static_cast<std::int64_t>(status.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    return true;
}

bool IsRegularFile(const std::string& path) {
    boost::system::error_code error;
    // The status follows symbolic links and, unlike opening, never waits on a FIFO.
    return boost::filesystem::is_regular_file(boost::filesystem::path(path), error) && !error;
}

std::string NotAFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return "";
    if (S_ISDIR(status.st_mode)) return "a folder";
    if (S_ISFIFO(status.st_mode)) return "a FIFO";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    if (S_ISCHR(status.st_mode)) return "a character device";
    if (S_ISBLK(status.st_mode)) return "a block device";
    return "not a file";
}

void ReadWholeFile(const std::string& path, std::unique_ptr<std::byte[]>& buffer, std::size_t& length) {
    buffer.reset();
    length = 0;
    std::ifstream in;
    if (IsRegularFile(path)) in = OpenInputFile(path, std::ios::binary);
    if (in.is_open()) {
        in.seekg(0, std::ios::end);
        std::streamoff size = in.tellg();
        if (size > 0) {
            auto bytes = std::make_unique<std::byte[]>(static_cast<std::size_t>(size));
            in.seekg(0, std::ios::beg);
            if (in.read(reinterpret_cast<char*>(bytes.get()), size)) {
                buffer = std::move(bytes);
                length = static_cast<std::size_t>(size);
                return;
            }
        }
    }
    std::cerr << "NOT FOUND: " << path << std::endl;
}

}  // namespace tessel
