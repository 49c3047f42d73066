#pragma once
// A file the add-on or a tool writes, replaced as it is opened, and checked to the
// end: the bytes are buffered, so a full disk may only show when they are written
// out; Finish writes them out, syncs when asked and closes, and only its true means
// the file is whole. Every file written goes through here (WriteWholeFile, in
// tessel/Files.hpp, for a file written in one piece).
//
// Writes go through one place so that a test or a stand-in platform can make them
// fail as a full disk would: the fault hook is asked before every write and its
// nonzero answer is the errno the write then fails with, after the first half of the
// bytes has reached the file (as when the disk fills up part way).

#include <functional>
#include <string>
#include <string_view>

namespace tessel {

class OutputFile {
public:
    // 0, or the errno a write to path fails with.
    using FaultHook = std::function<int(const std::string& path)>;
    // Installs the hook for every file written from now on; an empty one removes it.
    static void SetFaultHook(FaultHook hook);

    enum class Sync { No, Yes };

    // Opens path, replacing what it holds. Something there that is not a regular file
    // (a FIFO, a folder, a device) is refused without waiting on it.
    explicit OutputFile(std::string path);
    // Writes to fd, which the file then owns; name is what messages call it.
    OutputFile(std::string name, int fd);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Closes without a check: a file that matters is finished.
    ~OutputFile();

    bool IsOpen() const { return fd >= 0; }
    // False, with errno set, when the bytes could not all be written (also when the
    // file never opened or an earlier write failed).
    bool Write(std::string_view bytes);
    // Writes out what is buffered, syncs the file with Sync::Yes, and closes it. False,
    // with errno set, when any of this or an earlier write failed.
    bool Finish(Sync sync = Sync::No);
    // What made the file fail, as a user reads it: the system's text of the error, or
    // "it is a FIFO, not a file".
    std::string ErrorText() const;
    // The errno behind ErrorText, or 0 when the path names something that is not a file.
    int ErrorNumber() const;
    // Closes and deletes the file, so that nothing reads what was written of it (a
    // descriptor handed in is only closed).
    void Remove();

private:
    bool Fail(int error);
    bool WriteOut(std::string_view bytes);
    bool Flush();

    std::string path;
    int fd = -1;
    bool owned = true;
    std::string buffer;
    int failure = 0;
    std::string notAFile;
};

// Writes all of bytes to fd, going on after a partial write or an interruption: false,
// with errno set, when the system refused.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace tessel
