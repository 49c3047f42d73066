#pragma once
// File helpers; paths are UTF-8 narrow texts.

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>

namespace tessel {

// Whether path names a regular file (or a link to one): not a folder, a FIFO, a device.
bool IsRegularFile(const std::string& path);

std::ifstream OpenInputFile(const std::string& path, std::ios::openmode mode = std::ios::in);

// Reads a whole file in binary mode into buffer and length. A path that is not a
// regular file, a file that does not open or one that is empty leaves both empty
// and writes "NOT FOUND: " and the path to std::cerr.
void ReadWholeFile(const std::string& path, std::unique_ptr<std::byte[]>& buffer, std::size_t& length);

}  // namespace tessel
