/*
 * Reads and writes whole files through POSIX calls, with limits and clear errors. The reading side
 * opens a path with OpenRegularFile, which refuses anything but a regular file, and collects the
 * bytes in AppendAtMost up to a limit; failures travel as FileReadError, except that ReadWholeFile
 * turns them into an empty result. The writing side goes through WriteWhole, either straight to
 * the path or, in WriteFileSafely, to a temporary file that is renamed over the target.
 */
#include "tessel/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "tessel/OutputFile.hpp"
#include "tessel/TesselException.hpp"

namespace tessel {

// A failed open does not throw; the caller has to test the stream.
std::ifstream OpenInputFile(const std::string& path, std::ios::openmode mode) {
    // File-system paths on this platform are UTF-8 bytes already.
    boost::filesystem::path fsPath(path);
    return std::ifstream(fsPath.native(), mode | std::ios::in);
}

// Device and inode tell which file it is, size and time whether it has changed since. Symbolic
// links are followed, so a link has the identity of its target. On false, identity is left as it
// was.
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

namespace {

// Empty for a regular file, which NotAFile passes on as "nothing wrong".
std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a file";
}

}  // namespace

// Also empty when the path cannot be looked up, so an empty answer does not prove that a file
// exists.
std::string NotAFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return "";
    return KindOf(status.st_mode);
}

// The descriptor returned belongs to the caller, who must close it.
int OpenRegularFile(const std::string& path) {
    using Reason = FileReadError::Reason;
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang before its kind could be
    // checked. O_NOCTTY keeps a terminal from becoming the process's own, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, since later library calls may change errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) throw FileReadError(Reason::Missing, std::strerror(error));
        throw FileReadError(Reason::Unreadable, std::strerror(error));
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so the answer holds for the file that will be
    // read even if the path is replaced meanwhile.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const std::string kind = S_ISREG(status.st_mode) ? "not a file" : KindOf(status.st_mode);
        close(fd);
        throw FileReadError(Reason::NotAFile, "it is " + kind + ", not a file");
    }
    // Reads of a regular file never wait; the flag only mattered for the open.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

namespace {

// Appends until the end of the file, starting over when a signal interrupts a read.
void AppendAtMost(int fd, std::size_t maxBytes, std::string& bytes) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileReadError(FileReadError::Reason::Unreadable, std::strerror(errno));
        if (n == 0) return;
        // Checked before the append, so the string never passes the limit, while a file of exactly
        // maxBytes is accepted. With a limit of 100000, a first chunk of 65536 fits and a second
        // full one would make 131072, so it throws.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            throw FileReadError(FileReadError::Reason::TooLarge,
                                "more than " + std::to_string(maxBytes) + " bytes");
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

// Reads from the descriptor's current position and leaves it open.
std::string ReadAtMost(int fd, std::size_t maxBytes) {
    std::string bytes;
    AppendAtMost(fd, maxBytes, bytes);
    return bytes;
}

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    const int fd = OpenRegularFile(path);
    // Closes the descriptor on the way out, also when the read throws.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    // The size is only a hint for the buffer: the limit is counted as the bytes come.
    struct stat status {};
    std::string bytes;
    if (fstat(fd, &status) == 0 && status.st_size > 0 && static_cast<std::uintmax_t>(status.st_size) <= maxBytes)
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    AppendAtMost(fd, maxBytes, bytes);
    return bytes;
}

// The outputs are cleared first, so a null buffer and length 0 are what a caller sees for an
// unreadable file and for an empty one.
void ReadWholeFile(const std::string& path, std::unique_ptr<std::byte[]>& buffer, std::size_t& length) {
    buffer.reset();
    length = 0;
    // An icon or a resource of the add-on: far below this.
    constexpr std::size_t maxBytes = std::size_t(256) << 20;
    try {
        const std::string bytes = ReadRegularFile(path, maxBytes);
        if (!bytes.empty()) {
            buffer = std::make_unique<std::byte[]>(bytes.size());
            std::memcpy(buffer.get(), bytes.data(), bytes.size());
            length = bytes.size();
            return;
        }
    } catch (const FileReadError&) {
    }
    std::cerr << "NOT FOUND: " << path << std::endl;
}

namespace {

struct WriteFailure {
    std::string text;  // empty: every byte written
    int error = 0;
};

WriteFailure WriteWhole(const std::string& path, std::string_view bytes, bool sync) {
    OutputFile file(path);
    if (file.Write(bytes) && file.Finish(sync ? OutputFile::Sync::Yes : OutputFile::Sync::No)) return {};
    // The error is taken before Remove, which works on the same object.
    WriteFailure failure{file.ErrorText(), file.ErrorNumber()};
    file.Remove();
    return failure;
}

// Makes a rename into folder last through a crash: the folder's entry is on disk once
// this returns. A folder that cannot be opened or synced (some file systems refuse)
// leaves the file written, only not yet as durable.
void SyncFolder(const boost::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

// Writes under the final name with no temporary; the text returned is empty on success.
std::string WriteWholeFile(const std::string& path, std::string_view bytes, bool sync) {
    return WriteWhole(path, bytes, sync).text;
}

// Readers of the path see either the old file or the complete new one, because the rename swaps
// them in one step. The temporary lies in the target's own folder, as a rename cannot cross file
// systems; for "a.csv" it is named like ".a.csv.3f09c1d2.tmp".
void WriteFileSafely(const std::string& path, std::string_view bytes) {
    const boost::filesystem::path target(path);
    const std::string temporary =
        (target.parent_path() / boost::filesystem::unique_path("." + target.filename().string() + ".%%%%%%%%.tmp"))
            .string();
    // Synced before the rename, or a crash could leave the final name on a file whose bytes never
    // reached the disk.
    if (const WriteFailure failure = WriteWhole(temporary, bytes, true); !failure.text.empty())
        throw FileWriteError("Could not write " + path + ": " + failure.text, failure.error);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved before the temporary is removed, which may set errno itself.
        const int error = errno;
        std::remove(temporary.c_str());
        throw FileWriteError("Could not write " + path + ": " + std::strerror(error), error);
    }
    SyncFolder(target.parent_path());
}

}  // namespace tessel
