#include "src/Materials/TemporaryFolder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cerrno>
#include <system_error>

#include "host/api/ACAPinc.hpp"

namespace vinra {

namespace {

namespace fs = boost::filesystem;

constexpr const char* runPrefix = "run-";
constexpr const char* lockSuffix = ".lock";
// A lock file before it is given its run's name.
constexpr const char* newPrefix = ".new-";

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Takes the lock of the file at path when no live run holds it: the descriptor, or
// -1. A file removed or replaced meanwhile is not taken.
int TakeFreeLock(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    struct stat locked {
    }, named{};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &locked) != 0 || stat(path.c_str(), &named) != 0 ||
        locked.st_dev != named.st_dev || locked.st_ino != named.st_ino) {
        close(fd);
        return -1;
    }
    return fd;
}

// Removes the folders and lock files of runs that died; those of live runs stay.
void RemoveDeadRuns(const fs::path& parent) {
    boost::system::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool runLock = StartsWith(name, runPrefix) && EndsWith(name, lockSuffix);
        if (!runLock && !StartsWith(name, newPrefix)) continue;
        const int fd = TakeFreeLock(it->path().string());
        if (fd < 0) continue;
        boost::system::error_code ignored;
        if (runLock)
            fs::remove_all(parent / name.substr(0, name.size() - std::string(lockSuffix).size()), ignored);
        fs::remove(it->path(), ignored);
        close(fd);
    }
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int reason) {
    throw fs::filesystem_error(what, path,
                               boost::system::error_code(reason, boost::system::system_category()));
}

}  // namespace

TemporaryFolder::TemporaryFolder(std::string folder) : parent(std::move(folder)) {
    // Another run's end may remove parent at any moment: a few tries.
    for (int attempt = 0;; ++attempt) {
        fs::create_directories(parent);
        const std::string name = fs::unique_path("%%%%%%%%%%%%%%%%").string();
        const std::string fresh = parent + "/" + newPrefix + name;
        lock = open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (lock < 0) {
            if ((errno == ENOENT || errno == EEXIST) && attempt < 10) continue;
            Fail("cannot make the lock file of the temporary library", fresh, errno);
        }
        // Held before it has its run's name, so that no other run ever finds it free.
        if (flock(lock, LOCK_EX) != 0) {
            const int reason = errno;
            close(lock);
            unlink(fresh.c_str());
            Fail("cannot lock the temporary library", fresh, reason);
        }
        lockPath = parent + "/" + runPrefix + name + lockSuffix;
        const bool named = link(fresh.c_str(), lockPath.c_str()) == 0;
        const int reason = errno;
        unlink(fresh.c_str());
        if (!named) {
            close(lock);
            lock = -1;
            if ((reason == ENOENT || reason == EEXIST) && attempt < 10) continue;
            Fail("cannot make the lock file of the temporary library", lockPath, reason);
        }
        break;
    }
    try {
        RemoveDeadRuns(parent);
        path = lockPath.substr(0, lockPath.size() - std::string(lockSuffix).size());
        // The name is this run's: a folder of that name is one a dead run left.
        fs::remove_all(path);
        fs::create_directory(path);
    } catch (...) {
        unlink(lockPath.c_str());
        close(lock);
        throw;
    }
}

TemporaryFolder::~TemporaryFolder() {
    boost::system::error_code error;
    fs::remove_all(path, error);
    if (error) {
        // What is left stays with its lock file, for a later run to remove.
        ACAPI_WriteReport(
            GS::UniString("Could not remove the temporary library [" + path + "]: " + error.message(),
                          CC_UTF8),
            false);
    } else {
        unlink(lockPath.c_str());
    }
    close(lock);
    // Left to another run that is using it.
    rmdir(parent.c_str());
}

}  // namespace vinra
