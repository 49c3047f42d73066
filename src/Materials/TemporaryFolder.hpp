#pragma once

#include <string>

namespace vinra {

// A folder that lives as long as this object: created empty (leftovers of a run
// that was cut short are removed first, so they are never loaded with this run's
// files) and removed with everything in it at the end, however the scope ends. A
// failure to remove it is written to the session report and never replaces an
// exception already on its way.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string path);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};

}  // namespace vinra
