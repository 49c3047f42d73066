#pragma once

#include <string>

namespace vinra {

// A folder of this run's own inside parent (made with missing parents), for as long as
// this object lives: "run-" and a random name, created exclusively, so that runs of
// the add-on in other host processes at the same moment, which share parent, never
// see or remove each other's files. A lock file beside it ("run-NAME.lock") is held
// while the run lasts; a run that died left its lock free, and the next run removes
// that run's folder and lock file. At the end the folder is removed with everything
// in it, then the lock file, then parent if nothing else is left in it, however the
// scope ends. A failure to remove the folder is written to the session report and
// never replaces an exception already on its way.
//
// The lock is flock(2): it belongs to the open file, so two runs in one process
// exclude each other too, and the system drops it when the process ends, however.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string parent);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // This run's folder.
    const std::string& Path() const { return path; }

private:
    std::string parent;
    std::string path;
    std::string lockPath;
    int lock = -1;
};

}  // namespace vinra
