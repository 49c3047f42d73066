/*
 * Writes bytes to a file truncated on opening, consulting one process-wide hook before each write
 * to an open stream. A nonzero answer turns that write into a partial one.
 */
#include "tessel/OutputFile.hpp"

#include <cerrno>
#include <cstdio>

namespace tessel {

namespace {

OutputFile::FaultHook& Hook() {
    // Built on first use, so it is ready even for a call made during static initialization.
    static OutputFile::FaultHook hook;
    return hook;
}

}  // namespace

void OutputFile::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

OutputFile::OutputFile(std::string file)
    : path(std::move(file)), stream(path, std::ios::binary | std::ios::trunc) {}

bool OutputFile::Write(const std::string& bytes) {
    if (stream.is_open() && Hook()) {
        if (const int error = Hook()(path); error != 0) {
            // As a disk that fills up part way: the first half reaches the file.
            stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
            stream.flush();
            // The bit stays set, so later writes fail even once the hook answers 0.
            stream.setstate(std::ios::badbit);
            errno = error;
            return false;
        }
    }
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !stream.fail();
}

void OutputFile::Remove() {
    stream.close();
    std::remove(path.c_str());
}

}  // namespace tessel
