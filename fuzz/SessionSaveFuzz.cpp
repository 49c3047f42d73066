// Fuzz entry of what a session saves: the bytes are a session script, parsed as
// vinra-sim parses it; its `add` lines make their elements in a stand-in host (the
// other verbs need the add-on and are left out), and the project is saved as --save
// saves it. A ScriptError, or an element the host refuses (std::invalid_argument), is
// the session's answer. A project that saved must open again as --project opens it
// and save to the same text: anything else is a finding (an element named "" or with a
// NUL was saved, then refused).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/ProjectRoundTrip.hpp"
#include "tools/vinra-sim/SessionScript.hpp"

namespace {

using namespace tools::session;

const fuzz_support::Folder& Scratch() {
    static const fuzz_support::Folder folder("session-save-fuzz");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string saved = (Scratch().path / "saved.json").string();
    const std::string again = (Scratch().path / "again.json").string();
    std::vector<Action> actions;
    try {
        actions = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ScriptError&) {
        return 0;
    }
    {
        // One stand-in host at a time: this one is gone before the saved file is opened.
        host::sim::Host host;
        Elements elements;
        try {
            for (const Action& action : actions)
                if (action.verb == Verb::Add) elements.Add(host, action.kind, action.name, action.values);
        } catch (const std::invalid_argument&) {
            return 0;
        }
        try {
            WriteProjectFile(host.CurrentProject(), elements, saved);
        } catch (const ProjectFileError&) {
            return 0;  // a name without a UTF-8 form, for one: refused at the save, nothing written
        }
    }
    try {
        fuzz_support::OpenAndSave(saved, again);
    } catch (const ProjectFileError&) {
        __builtin_trap();
    }
    if (fuzz_support::Read(again) != fuzz_support::Read(saved)) __builtin_trap();
    return 0;
}
