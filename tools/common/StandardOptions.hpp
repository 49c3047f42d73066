#pragma once
// The options every tool of the project answers alike, before it reads its own:
// --help (or -h) prints the tool's help on standard output, --version its name and
// the project's version (the one of the CMake project); both end the run with status
// 0. Everything else on the command line is the tool's own, and a usage error stays
// the tool's: its usage on standard error and status 2.

#include <optional>
#include <ostream>
#include <string>

namespace tools {

// The project's version, as the CMake project states it ("1.0.0").
const char* ProjectVersion();

// The exit status when the arguments ask for --help, -h or --version (anywhere on the
// line; the first of them counts), after answering it on out; nothing when they do
// not. help is the tool's usage and what its options mean.
std::optional<int> AnswerStandardOption(int argc, char** argv, const std::string& tool, const std::string& help,
                                        std::ostream& out);

// Flushes standard output; whether all that was printed reached it (a full disk or a
// closed pipe fails the writes), so that a tool whose output is its product does not
// end as if a part of it were the whole.
bool StandardOutputWhole();

}  // namespace tools
