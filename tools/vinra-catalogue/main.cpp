// vinra-catalogue FILE [--dump]
// vinra-catalogue --check FILE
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
// 1 warnings only, 2 errors, 3 the file cannot be read.

#include <boost/filesystem.hpp>

#include <exception>
#include <iostream>
#include <string>

#include "host/sim/Host.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "tools/vinra-catalogue/CatalogueChecker.hpp"
#include "tools/vinra-catalogue/CatalogueDump.hpp"
#include "tools/vinra-catalogue/ContrastMode.hpp"
#include "tools/vinra-catalogue/NearestMode.hpp"

namespace {

const char* const usage =
    "usage: vinra-catalogue FILE [--dump]\n       vinra-catalogue --check FILE\n"
    "       vinra-catalogue --nearest COLOUR [--count N] FILE\n"
    "       vinra-catalogue --nearest COLOUR --passing-against COLOUR [--rule tek17|bs8300|as1428] FILE\n"
    "       vinra-catalogue --contrast COLOUR COLOUR FILE\n";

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

int RunCheck(const std::string& file) {
    host::sim::Host host;
    try {
        SetUpHost(host, boost::filesystem::absolute(file));
        const tools::CheckResult result = tools::CheckCatalogue(file);
        tools::PrintCheck(result, file, result.readable ? std::cout : std::cerr);
        std::cout.flush();
        return tools::CheckStatus(result);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << file << ": error: " << e.what() << '\n';
        return 3;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::contrast::Wanted(argc, argv)) return tools::contrast::Main(argc, argv);
    if (tools::nearest::Wanted(argc, argv)) return tools::nearest::Main(argc, argv);
    std::string file;
    bool dump = false, check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dump")
            dump = true;
        else if (arg == "--check")
            check = true;
        else if (file.empty() && arg.rfind("--", 0) != 0)
            file = arg;
        else {
            std::cerr << usage;
            return 2;
        }
    }
    if (file.empty() || (check && dump)) {
        std::cerr << usage;
        return 2;
    }
    return check ? RunCheck(file) : RunLoad(file, dump);
}
