#pragma once
// Files and folders that vinra-sim makes for the length of a run (a project's new file
// before it is renamed, the add-on folder of a --catalogue run) and that must not
// outlive it when the run is ended by SIGINT, SIGTERM or SIGHUP. The handler only
// unlinks and removes folders (calls that are safe in a signal handler), newest
// first, then ends the process by the same signal. SIGKILL cannot be caught.

#include <string>

namespace tools::session {

class SignalCleanup {
public:
    enum class Kind { File, Folder };

    // Removes path on a signal until this object ends. A folder must be empty by then:
    // its files are registered after it.
    SignalCleanup(const std::string& path, Kind kind);
    ~SignalCleanup();
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;

    // Installs the handler (once; later calls change nothing).
    static void Install();

private:
    int slot = -1;
};

}  // namespace tools::session
