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

// Runs a shell command line: its exit status and its standard output.
inline ToolRun RunCommand(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs "program arguments" through the shell with standard error folded into the output.
inline ToolRun RunTool(const std::string& program, const std::string& arguments) {
    return RunCommand(program + " " + arguments + " 2>&1");
}

// Runs "program arguments" through the shell with standard output and standard error
// kept apart (standard error goes through errorFile).
struct ToolStreams {
    int status = -1;
    std::string out, err;
};

inline ToolStreams RunToolApart(const std::string& program, const std::string& arguments,
                                const std::string& errorFile) {
    const ToolRun run = RunCommand(program + " " + arguments + " 2>" + errorFile);
    ToolStreams streams{run.status, run.out, {}};
    if (FILE* in = std::fopen(errorFile.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0;) streams.err.append(buffer, n);
        std::fclose(in);
    }
    return streams;
}

}  // namespace testing_support
