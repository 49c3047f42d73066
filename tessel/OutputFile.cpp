#include "tessel/OutputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tessel/Files.hpp"

namespace tessel {

namespace {

OutputFile::FaultHook& Hook() {
    // Built on first use, so it is ready even for a call made during static initialization.
    static OutputFile::FaultHook hook;
    return hook;
}

constexpr std::size_t bufferSize = 64 * 1024;

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void OutputFile::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

OutputFile::OutputFile(std::string file) : path(std::move(file)) {
    // Opening a FIFO for writing would wait for a reader; a device would take the bytes.
    notAFile = NotAFile(path);
    if (!notAFile.empty()) {
        failure = EINVAL;
        return;
    }
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        failure = errno;
        return;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)) {
        // Put in place between the look and the open.
        notAFile = NotAFile(path).empty() ? "not a file" : NotAFile(path);
        close(fd);
        fd = -1;
        failure = EINVAL;
        return;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    buffer.reserve(bufferSize);
}

OutputFile::OutputFile(std::string name, int descriptor) : path(std::move(name)), fd(descriptor), owned(false) {
    if (fd < 0) failure = EBADF;
    buffer.reserve(bufferSize);
}

OutputFile::~OutputFile() {
    if (fd >= 0) close(fd);
}

bool OutputFile::Fail(int error) {
    if (failure == 0) failure = error;
    errno = failure;
    return false;
}

bool OutputFile::WriteOut(std::string_view bytes) {
    if (Hook()) {
        if (const int error = Hook()(path); error != 0) {
            // As a disk that fills up part way: the first half reaches the file.
            WriteAll(fd, bytes.substr(0, bytes.size() / 2));
            return Fail(error);
        }
    }
    return WriteAll(fd, bytes) || Fail(errno);
}

bool OutputFile::Flush() {
    if (buffer.empty()) return true;
    const bool written = WriteOut(buffer);
    buffer.clear();
    return written;
}

bool OutputFile::Write(std::string_view bytes) {
    if (fd < 0 || failure != 0) return Fail(failure != 0 ? failure : EBADF);
    // The fault hook sees every write, as a platform that fails one would.
    if (Hook()) return Flush() && WriteOut(bytes);
    if (buffer.size() + bytes.size() <= bufferSize) {
        buffer.append(bytes);
        return true;
    }
    return Flush() && WriteOut(bytes);
}

bool OutputFile::Finish(Sync sync) {
    if (fd < 0) return Fail(failure != 0 ? failure : EBADF);
    bool whole = failure == 0 && Flush();
    if (whole && sync == Sync::Yes && fsync(fd) != 0) whole = Fail(errno);
    // A failed close may be the first word of a write the disk refused.
    const int closed = close(fd);
    fd = -1;
    if (closed != 0 && whole) whole = Fail(errno);
    if (!whole) errno = failure;
    return whole;
}

std::string OutputFile::ErrorText() const {
    if (!notAFile.empty()) return "it is " + notAFile + ", not a file";
    return std::strerror(failure != 0 ? failure : EIO);
}

int OutputFile::ErrorNumber() const {
    if (!notAFile.empty()) return 0;
    return failure != 0 ? failure : EIO;
}

void OutputFile::Remove() {
    if (fd >= 0) close(fd);
    fd = -1;
    // A path that was refused as not a file, or a descriptor handed in, is not this
    // file's to delete.
    if (owned && notAFile.empty()) std::remove(path.c_str());
}

}  // namespace tessel
