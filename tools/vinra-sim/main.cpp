// vinra-sim [--catalogue FILE] [--project FILE] [--save FILE] [--pictures DIR] [--echo] SCRIPT
//
// Loads the built add-on into the stand-in host with a new project (or the one read
// from --project), plays the session script SCRIPT (- reads standard input) as the
// user, prints the outcome and, with --save, writes the project.
//
// --catalogue FILE  the session runs with FILE as the add-on's catalogue and the
//                   Icons/, CineRenderMaterials/ and VinraLibrary/ beside it where
//                   there are such folders, in a scratch add-on folder of links (the
//                   installation is never written)
// --pictures DIR    where `picture` lines write (made when missing; default: .)
// --echo            prints each script line, after "> ", before it runs
//
// Exit status: 0 the script ran to its end; 2 a script or project-file error
// ("error: line N: ..." on standard error), or a script, project or catalogue that
// is not a file (a folder, a FIFO); 1 the add-on could not be loaded or
// failed; 3 the script ran to its end and the project was saved, but standard output
// was closed before all of the outcome was written (a pipe into `head`, for one). A
// failing session still prints the outcome of what ran.

#include <boost/filesystem.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "host/sim/AddOnLoader.hpp"
#include "host/sim/Host.hpp"
#include "tessel/Files.hpp"
#include "tools/common/StandardOptions.hpp"
#include "tools/vinra-sim/AddOnFolder.hpp"
#include "tools/vinra-sim/ProjectFile.hpp"
#include "tools/vinra-sim/Session.hpp"
#include "tools/vinra-sim/SessionScript.hpp"
#include "tools/vinra-sim/SignalCleanup.hpp"

namespace {

namespace fs = boost::filesystem;
using namespace tools::session;

constexpr int scriptOrProjectError = 2;
constexpr int addOnFailed = 1;
constexpr int outputCut = 3;
// A script is a few thousand lines; its line limit is reached long before this.
constexpr std::size_t maxScriptBytes = std::size_t(64) << 20;

// The script's text, read to its end but never beyond maxScriptBytes (standard input
// too, which may be endless); "" with problem set when it cannot be read.
std::string ReadScript(const std::string& script, std::string& problem) {
    const std::string name = script == "-" ? "standard input" : script;
    try {
        return script == "-" ? tessel::ReadAtMost(0, maxScriptBytes)
                             : tessel::ReadRegularFile(script, maxScriptBytes);
    } catch (const tessel::FileReadError& e) {
        problem = "cannot read the script " + name + ": " +
                  (e.reason == tessel::FileReadError::Reason::TooLarge
                       ? std::string("it holds ") + e.what() + ", more than a script may have"
                       : std::string(e.what()));
    }
    return "";
}

struct CommandLine {
    std::optional<std::string> catalogue, project, save;
    std::string pictures = ".";
    bool echo = false;
    std::string script;
};

int Usage(const std::string& problem) {
    std::cerr
        << "error: " << problem << "\n"
        << "usage: vinra-sim [--catalogue FILE] [--project FILE] [--save FILE] [--pictures DIR] [--echo] "
           "SCRIPT|-\n";
    return scriptOrProjectError;
}

std::optional<CommandLine> ReadCommandLine(int argc, char** argv, std::string& problem) {
    CommandLine line;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::optional<std::string> pictures;
        if (arg == "--echo") {
            line.echo = true;
        } else if (arg == "--catalogue" || arg == "--project" || arg == "--save" || arg == "--pictures") {
            std::optional<std::string>& into = arg == "--catalogue" ? line.catalogue
                                               : arg == "--project" ? line.project
                                               : arg == "--save"    ? line.save
                                                                    : pictures;
            if (!value(into)) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            if (pictures) line.pictures = *pictures;
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else if (haveScript) {
            problem = "one script only, not also " + arg;
            return std::nullopt;
        } else {
            line.script = arg;
            haveScript = true;
        }
    }
    if (!haveScript) {
        problem = "no script given";
        return std::nullopt;
    }
    return line;
}

int Run(const CommandLine& line) {
    // Refused before anything is read: opening a FIFO would wait for a writer.
    if (line.catalogue) {
        if (const std::string kind = NotAFile(*line.catalogue); !kind.empty()) {
            std::cerr << "error: the catalogue " << *line.catalogue << " is " << kind << ", not a file\n";
            return scriptOrProjectError;
        }
    }
    std::string problemReading;
    const std::string text = ReadScript(line.script, problemReading);
    if (!problemReading.empty()) return Usage(problemReading);
    std::vector<Action> actions;
    try {
        actions = Parse(text);
    } catch (const ScriptError& e) {
        std::cerr << "error: " << e.what() << '\n';
        return scriptOrProjectError;
    }

    // What the session prints goes to standard output through a stream of its own: a
    // menu command captures std::cout for the session report while it runs, and a
    // `show` inside its dialog must not land there.
    std::ostream out(std::cout.rdbuf());
    host::sim::Host host;
    Elements elements;
    try {
        if (line.project) OpenProject(host, ReadProjectFile(*line.project), elements, *line.project);
    } catch (const ProjectFileError& e) {
        std::cerr << "error: " << e.what() << '\n';
        return scriptOrProjectError;
    }
    boost::system::error_code error;
    if (!fs::is_directory(line.pictures, error) && fs::exists(line.pictures, error)) {
        std::cerr << "error: cannot make the pictures folder " << line.pictures << ": it is "
                  << (NotAFile(line.pictures).empty() ? std::string("a file") : NotAFile(line.pictures))
                  << ", not a folder\n";
        return scriptOrProjectError;
    }
    if (!fs::is_directory(line.pictures, error) && !fs::create_directories(line.pictures, error)) {
        std::cerr << "error: cannot make the pictures folder " << line.pictures << ": " << error.message()
                  << '\n';
        return scriptOrProjectError;
    }

    std::optional<AddOnFolder> scratch;
    std::string folder = host::sim::InstalledAddOnFolder();
    if (line.catalogue) {
        if (!fs::exists(*line.catalogue))
            std::cerr << "note: " << *line.catalogue
                      << " does not exist: the add-on folder has no catalogue\n";
        try {
            scratch.emplace(folder, *line.catalogue);
        } catch (const fs::filesystem_error& e) {
            std::cerr << "error: cannot lay out an add-on folder for " << *line.catalogue << ": " << e.what()
                      << '\n';
            return addOnFailed;
        }
        folder = scratch->Path();
        host.WriteReport(GS::UniString(scratch->Description(), CC_UTF8), false);
    }
    // Paths into the scratch folder are gone after the run: they are shown as the user knows them.
    std::optional<ReadablePathsBuffer> readableOut, readableErrors;
    struct RestoreErrors {
        std::streambuf* buffer = std::cerr.rdbuf();
        ~RestoreErrors() { std::cerr.rdbuf(buffer); }
    } restoreErrors;
    if (scratch) {
        out.rdbuf(&readableOut.emplace(*std::cout.rdbuf(), *scratch));
        std::cerr.rdbuf(&readableErrors.emplace(*restoreErrors.buffer, *scratch));
    }

    int status = 0;
    std::optional<host::sim::AddOnLoader> addOn;
    try {
        addOn.emplace(host, host::sim::AddOnFileIn(folder));
    } catch (const host::sim::AddOnLoadError& e) {
        PrintOutcome(host, elements, out);
        std::cerr << "error: " << e.what() << '\n';
        return addOnFailed;
    }
    std::string problem;
    {
        Session session(host, elements, out, {line.pictures, line.echo});
        try {
            session.Play(actions);
        } catch (const ScriptError& e) {
            problem = e.what();
            status = scriptOrProjectError;
        } catch (const SessionFailure& e) {
            problem = e.what();
            status = addOnFailed;
        } catch (const std::exception& e) {
            problem = std::string("the add-on failed: ") + e.what();
            status = addOnFailed;
        }
    }
    // FreeData must give back what Initialize registered; the host notes what is left.
    const std::size_t callsBeforeUnload = host.Interface().Calls().size();
    const GSErrCode freeData = addOn->Unload();
    addOn.reset();
    if (status == 0) {
        if (const std::string left = LeftAtUnload(host.Interface(), callsBeforeUnload); !left.empty())
            problem = "FreeData: " + left;
        if (problem.empty() && freeData != NoError) problem = "FreeData answered " + std::to_string(freeData);
        if (!problem.empty()) status = addOnFailed;
    }
    // Saved before anything more is printed: a reader that stops reading (a pipe into
    // `head`) must not cost the user the project.
    std::string saveProblem;
    if (status == 0 && line.save) {
        try {
            WriteProjectFile(host.CurrentProject(), elements, *line.save);
        } catch (const ProjectFileError& e) {
            saveProblem = e.what();
        }
    }
    PrintOutcome(host, elements, out);
    out.flush();
    const bool outputWhole = tools::StandardOutputWhole();
    if (status != 0) {
        std::cerr << "error: " << problem << '\n';
        return status;
    }
    if (!saveProblem.empty()) {
        std::cerr << "error: " << saveProblem << '\n';
        return scriptOrProjectError;
    }
    return outputWhole ? 0 : outputCut;
}

}  // namespace

const char* const help =
    "usage: vinra-sim [--catalogue FILE] [--project FILE] [--save FILE] [--pictures DIR] [--echo] SCRIPT|-\n"
    "\n"
    "Loads the built add-on into the stand-in host and plays the session script SCRIPT (-:\n"
    "standard input) as the user, then prints the outcome: session report, undo history,\n"
    "materials, elements.\n"
    "--catalogue FILE  the add-on's catalogue is FILE, with the Icons/, CineRenderMaterials/\n"
    "                  and VinraLibrary/ beside it where there are such folders\n"
    "--project FILE    starts from the project in FILE instead of a new one\n"
    "--save FILE       writes the project to FILE at the end\n"
    "--pictures DIR    where picture lines write (made when missing; default: .)\n"
    "--echo            prints each script line, after \"> \", before it runs\n"
    "--help, --version this text; the version\n"
    "The add-on is the one of build/addon/, or of the folder VINRA_ADDON_DIR names.\n"
    "Exit status 0 the script ran to its end, 2 a script or project-file error (error: on\n"
    "standard error), 1 the add-on could not be loaded or failed, 3 the script ran and the\n"
    "project was saved but standard output closed before the whole outcome was written.\n"
    "The verbs and the windows' item numbers: docs/session-scripts.md.\n";

int main(int argc, char** argv) {
    if (auto answered = tools::AnswerStandardOption(argc, argv, "vinra-sim", help, std::cout)) return *answered;
    // What a run makes for its own length goes with it when it is interrupted.
    tools::session::SignalCleanup::Install();
    // A closed standard output fails the writes instead of ending the run unannounced,
    // before the save and with the scratch folder left: the run ends as it should and
    // its exit status says the outcome was cut.
    std::signal(SIGPIPE, SIG_IGN);
    std::string problem;
    const std::optional<CommandLine> line = ReadCommandLine(argc, argv, problem);
    if (!line) return Usage(problem);
    try {
        return Run(*line);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return addOnFailed;
    }
}
