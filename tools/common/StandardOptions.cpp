/*
 * Answers the help and version options for a command line tool and tells whether its standard
 * output was written in full.
 */
#include "tools/common/StandardOptions.hpp"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace tools {

const char* ProjectVersion() { return VINRA_VERSION; }

bool StandardOutputWhole() {
    std::cout.flush();
    return std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
}

std::optional<int> AnswerStandardOption(int argc, char** argv, const std::string& tool, const std::string& help,
                                        std::ostream& out) {
    // Looks at every argument, even one meant as another option's value. The first match is
    // answered and ends the search; no match gives nullopt, and the tool goes on.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            out << help;
            if (!help.empty() && help.back() != '\n') out << '\n';
        } else if (std::strcmp(argv[i], "--version") == 0) {
            out << tool << ' ' << ProjectVersion() << '\n';
        } else {
            continue;
        }
        out.flush();
        return out ? 0 : 1;
    }
    return std::nullopt;
}

}  // namespace tools
