// vinra-catalogue FILE [--dump]
// vinra-catalogue --check FILE [--known KNOWN]
// vinra-catalogue --nearest COLOUR [--count N] FILE   (see NearestMode.hpp)
// vinra-catalogue --contrast COLOUR COLOUR FILE       (see ContrastMode.hpp)
//
// Without --check: loads a catalogue file exactly as the add-on does, with the file's
// folder as the add-on's folder, and reports what it read: the session report written
// during the load, whether it loaded, the record counts and, with --dump, every record.
// Exit status: 0 loaded, 1 not loaded, 2 the load failed with an exception.
//
// --check: reads the whole file and reports every fault and warning, each as
// "FILE:LINE:COLUMN: error|warning: TEXT", then a summary. Exit status: 0 clean,
// 1 warnings only, 2 errors, 3 the file cannot be read. With --known, the findings that
// KNOWN (an earlier --check output) holds are counted in the summary, not printed, and
// do not count for the exit status; 3 also when KNOWN cannot be read.

#include <boost/filesystem.hpp>

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "host/sim/Host.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "tessel/Files.hpp"
#include "tools/common/StandardOptions.hpp"
#include "tools/vinra-catalogue/CatalogueChecker.hpp"
#include "tools/vinra-catalogue/CatalogueDump.hpp"
#include "tools/vinra-catalogue/ContrastMode.hpp"
#include "tools/vinra-catalogue/NearestMode.hpp"

namespace {

const char* const usage =
    "usage: vinra-catalogue FILE [--dump]\n       vinra-catalogue --check FILE [--known KNOWN]\n"
    "       vinra-catalogue --nearest COLOUR [--count N] FILE\n"
    "       vinra-catalogue --nearest COLOUR --passing-against COLOUR [--rule tek17|bs8300|as1428] FILE\n"
    "       vinra-catalogue --contrast COLOUR COLOUR FILE\n";

const char* const help =
    "usage: vinra-catalogue FILE [--dump]\n       vinra-catalogue --check FILE [--known KNOWN]\n"
    "       vinra-catalogue --nearest COLOUR [--count N] FILE\n"
    "       vinra-catalogue --nearest COLOUR --passing-against COLOUR [--rule tek17|bs8300|as1428] FILE\n"
    "       vinra-catalogue --contrast COLOUR COLOUR FILE\n"
    "\n"
    "FILE [--dump]     loads the catalogue file as the add-on does: the session report of\n"
    "                  the load, loaded: true|false, the record counts; --dump adds every\n"
    "                  record and each chart's layout. Exit status 0 loaded, 1 not\n"
    "                  loaded, 2 the load failed or a wrong command line.\n"
    "--check FILE      every error and warning of the file, as FILE:LINE:COLUMN: error|\n"
    "                  warning: TEXT, then a summary. Exit status 0 clean, 1 warnings\n"
    "                  only, 2 errors, 3 the file (or KNOWN) cannot be read.\n"
    "--known KNOWN     with --check: the findings of KNOWN, an earlier --check output,\n"
    "                  are counted as known, not printed, and do not count for the exit\n"
    "                  status.\n"
    "--nearest COLOUR  the N (5) colours nearest to COLOUR (#RRGGBB, #RGB, R G B,\n"
    "                  rgb(R, G, B) or an NCS code) by CIEDE2000, over every chart;\n"
    "                  --passing-against COLOUR keeps those whose contrast with COLOUR\n"
    "                  passes the rule (--rule, tek17 by default).\n"
    "--contrast COLOUR COLOUR\n"
    "                  the two colours (a colour id or any form --nearest reads) by the\n"
    "                  visual-contrast rules TEK17, BS 8300 and AS 1428.1.\n"
    "--help, --version this text; the version.\n"
    "Any mode: exit status 4 when standard output could not be written whole (a full\n"
    "disk).\n"
    "\n"
    "The catalogue format: docs/catalogue-format.md; the check: docs/catalogue-check.md.\n";

// Standard output that could not take all that was printed, in any mode.
constexpr int outputNotWhole = 4;

// A stand-in host with the installed add-on's resources whose add-on folder is FILE's.
void SetUpHost(host::sim::Host& host, const boost::filesystem::path& path) {
    host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
    host.SetOwnLocation(host::sim::AddOnFileIn(path.parent_path().string()));
}

int RunLoad(const std::string& file, bool dump) {
    host::sim::Host host;
    try {
        const boost::filesystem::path path = boost::filesystem::absolute(file);
        SetUpHost(host, path);
        std::unique_ptr<vinra::ProductDB> db = vinra::ReadCatalogue(path.filename().string());
        tools::PrintReport(host, std::cout);
        std::cout << "loaded: " << (db->IsLoaded() ? "true" : "false") << '\n';
        tools::PrintCounts(*db, std::cout);
        if (dump) tools::PrintDump(*db, std::cout);
        std::cout.flush();
        return db->IsLoaded() ? 0 : 1;
    } catch (const std::exception& e) {
        tools::PrintReport(host, std::cout);
        std::cout.flush();
        std::cerr << "error: " << e.what() << '\n';
        return 2;
    }
}

int RunCheck(const std::string& file, const std::string& knownFile) {
    std::vector<std::string> known;
    if (!knownFile.empty()) {
        // A gate that compares with nothing would pass everything: an unreadable KNOWN stops.
        // A folder or a FIFO is never opened, and a stream never opened is not failed:
        // both must stop the gate as a missing file does.
        std::ifstream in;
        if (const std::string kind = tessel::NotAFile(knownFile); kind.empty()) in.open(knownFile);
        if (!in.is_open() || !in) {
            std::cerr << knownFile << ": error: cannot read the known findings\n";
            return 3;
        }
        known = tools::ReadKnownFindings(in);
    }
    host::sim::Host host;
    try {
        SetUpHost(host, boost::filesystem::absolute(file));
        tools::CheckResult result = tools::CheckCatalogue(file);
        if (!knownFile.empty()) tools::MarkKnown(result, known, knownFile);
        tools::PrintCheck(result, file, result.readable ? std::cout : std::cerr);
        std::cout.flush();
        return tools::CheckStatus(result);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << file << ": error: " << e.what() << '\n';
        return 3;
    }
}


int Run(int argc, char** argv) {
    if (auto answered = tools::AnswerStandardOption(argc, argv, "vinra-catalogue", help, std::cout))
        return *answered;
    if (tools::contrast::Wanted(argc, argv)) return tools::contrast::Main(argc, argv);
    if (tools::nearest::Wanted(argc, argv)) return tools::nearest::Main(argc, argv);
    std::string file, known;
    bool dump = false, check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dump")
            dump = true;
        else if (arg == "--check")
            check = true;
        else if (arg == "--known" && i + 1 < argc && known.empty())
            known = argv[++i];
        else if (file.empty() && arg.rfind("--", 0) != 0)
            file = arg;
        else {
            std::cerr << usage;
            return 2;
        }
    }
    if (file.empty() || (check && dump) || (!known.empty() && !check)) {
        std::cerr << usage;
        return 2;
    }
    return check ? RunCheck(file, known) : RunLoad(file, dump);
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    // A check kept as the known findings of a release gate, or a dump, cut short by a
    // full disk must not end as if it were whole.
    if (!tools::StandardOutputWhole()) {
        std::cerr << "vinra-catalogue: error: standard output could not be written whole\n";
        return outputNotWhole;
    }
    return status;
}
