// Fuzz entry of vinra-sim's session script parser: the bytes are a whole script.
// ScriptError (naming a line of the script) is the parser's answer. A script that
// parses must also give its texts back: every chosen or typed text, written as the
// script writes texts, parses to the same text again. Anything else is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vinra-sim/SessionScript.hpp"

namespace {

using tools::session::Action;
using tools::session::Parse;
using tools::session::ScriptError;
using tools::session::Verb;

// The number of lines in the script as the parser counts them: one more than its
// line ends.
int LineCount(std::string_view script) {
    int lines = 1;
    for (char c : script)
        if (c == '\n') ++lines;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::vector<Action> actions;
    try {
        actions = Parse(script);
    } catch (const ScriptError& e) {
        if (e.Line() < 1 || e.Line() > LineCount(script)) __builtin_trap();
        return 0;
    }
    int previous = 0;
    for (const Action& action : actions) {
        if (action.line <= previous || action.line > LineCount(script)) __builtin_trap();
        previous = action.line;
        if (action.verb != Verb::Choose && action.verb != Verb::Type) continue;
        if (action.verb == Verb::Choose && action.row != 0) continue;
        const std::vector<Action> again = Parse("type 1 " + tools::session::Quote(action.text));
        if (again.size() != 1 || again[0].text != action.text) __builtin_trap();
    }
    return 0;
}
