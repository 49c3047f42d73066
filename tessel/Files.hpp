#pragma once
// File helpers; paths are UTF-8 narrow texts.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace tessel {

// Whether path names a regular file (or a link to one): not a folder, a FIFO, a device.
bool IsRegularFile(const std::string& path);

// What the path is when it names something other than a file that can be read
// ("a folder", "a FIFO", ...), so that it is refused before an open blocks or fails
// later with a library's words; "" for a file, and for a path that is not there.
std::string NotAFile(const std::string& path);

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

}  // namespace tessel
