#pragma once
// File helpers; paths are UTF-8 narrow texts.

#include <cstddef>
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

}  // namespace tessel
