#pragma once
// A command-line program of the project run as a person runs it: its exit status and
// its output, standard error folded in after standard output's lines as they come.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs "program arguments" through the shell with standard error folded into the output.
inline ToolRun RunTool(const std::string& program, const std::string& arguments) {
    ToolRun run;
    const std::string command = program + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testing_support
