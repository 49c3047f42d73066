#pragma once
// File helpers; paths are UTF-8 narrow texts.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tessel/TesselException.hpp"

namespace tessel {

// Whether path names a regular file (or a link to one): not a folder, a FIFO, a device.
bool IsRegularFile(const std::string& path);

// What the path is when it names something other than a file that can be read
// ("a folder", "a FIFO", ...), so that it is refused before an open blocks or fails
// later with a library's words; "" for a file, and for a path that is not there.
std::string NotAFile(const std::string& path);

// Why a file named by a user or a catalogue could not be read. The text says what is
// wrong without the path ("it is a FIFO, not a file", "more than 33554432 bytes"),
// so that each caller names the file in its own words.
class FileReadError : public std::runtime_error {
public:
    enum class Reason { Missing, NotAFile, TooLarge, Unreadable };
    FileReadError(Reason reason, const std::string& text) : std::runtime_error(text), reason(reason) {}
    Reason reason;
};

// Opens path for reading only if it is a regular file (or a link to one). It is
// opened without waiting (a FIFO would wait for a writer) and checked on the open
// descriptor, so that nothing can put another kind of file in its place between the
// check and the read. Returns the descriptor, which the caller closes; throws
// FileReadError. Every file the add-on or a tool reads by name goes through here.
int OpenRegularFile(const std::string& path);

// The whole of a regular file opened with OpenRegularFile. A file that holds more
// than maxBytes is refused once that many bytes are read, however large it claims to
// be or grows while it is read.
std::string ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Reads an open descriptor (standard input, for one) to its end, at most maxBytes.
std::string ReadAtMost(int fd, std::size_t maxBytes);

std::ifstream OpenInputFile(const std::string& path, std::ios::openmode mode = std::ios::in);

// Reads a whole file in binary mode into buffer and length. A path that is not a
// regular file, a file that does not open or one that is empty leaves both empty
// and writes "NOT FOUND: " and the path to std::cerr.
void ReadWholeFile(const std::string& path, std::unique_ptr<std::byte[]>& buffer, std::size_t& length);

// What tells one version of a file from another without reading it: its device and
// inode, its size and its modification time to the nanosecond.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of the regular file path names (through symbolic links); false for a
// path that is not there or names no regular file.
bool IdentifyFile(const std::string& path, FileIdentity& identity);

// Writes bytes as the whole of the file at path, checked to the end (see OutputFile):
// "" once every byte is in the file and it is closed, else what failed, in the
// system's words or as "it is a FIFO, not a file". With sync, the file is on disk
// before this returns. What was written of a failed file is removed.
std::string WriteWholeFile(const std::string& path, std::string_view bytes, bool sync = false);

// A file WriteFileSafely could not write: the message names the path and what failed
// in the system's words; Error() is the errno behind it, or 0 when the path names
// something that is not a file, so that a window can say why in its own language.
class FileWriteError : public TesselException {
public:
    FileWriteError(const std::string& message, int error) : TesselException(message), error(error) {}
    int Error() const { return error; }

private:
    int error;
};

// Writes bytes as the whole new content of the file at path so that nothing half
// written is ever found there, not even after a crash: WriteWholeFile into a file of
// a unique name in the same folder, synced, then renamed over path, and the folder
// synced. A failure (a folder that is not there or not writable, a full disk) leaves
// an earlier file at path as it was and no temporary one, and throws FileWriteError
// "Could not write " with the path and what failed.
void WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace tessel
