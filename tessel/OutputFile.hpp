#pragma once
// A file the add-on writes, replaced as it is opened. Writes go through one place so
// that a test or a stand-in platform can make them fail as a full disk would: the
// fault hook is asked before every write and its nonzero answer is the errno the
// write then fails with, after the first half of the bytes has reached the file (as
// when the disk fills up part way).

#include <fstream>
#include <functional>
#include <string>

namespace tessel {

class OutputFile {
public:
    // 0, or the errno a write to path fails with.
    using FaultHook = std::function<int(const std::string& path)>;
    // Installs the hook for every file written from now on; an empty one removes it.
    static void SetFaultHook(FaultHook hook);

    explicit OutputFile(std::string path);
    bool IsOpen() const { return stream.is_open(); }
    // False, with errno set, when the bytes could not all be written (also when the
    // file never opened).
    bool Write(const std::string& bytes);
    void Close() { stream.close(); }
    // Closes and deletes the file, so that nothing reads what was written of it.
    void Remove();

private:
    std::string path;
    std::ofstream stream;
};

}  // namespace tessel
