// Fuzz entry of the catalogue check: the bytes are the catalogue file, checked as
// vinra-catalogue --check checks it, and the findings and summary printed. The check
// tells every fault as a finding: any exception but running out of memory, and
// findings out of file order, are findings of the fuzzer.

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>

#include "host/sim/Host.hpp"
#include "tools/vinra-catalogue/CatalogueChecker.hpp"

namespace {

namespace fs = boost::filesystem;

// One stand-in host and one folder for the whole run, the folder removed at its end.
struct Session {
    Session() : folder(fs::temp_directory_path() / fs::unique_path("vinra-fuzz-check-%%%%-%%%%")) {
        fs::create_directories(folder);
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        host.SetOwnLocation(host::sim::AddOnFileIn(folder.string()));
    }
    ~Session() {
        boost::system::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    host::sim::Host host;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    const std::string file = (session.folder / "vinra_product_db.xml").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        const tools::CheckResult result = tools::CheckCatalogue(file);
        std::ostringstream out;
        tools::PrintCheck(result, file, out);
        // What the check promises of its findings: in file order, and errors exactly
        // when the status says so.
        const auto before = [](const tools::Finding& a, const tools::Finding& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        };
        if (!std::is_sorted(result.findings.begin(), result.findings.end(), before)) std::abort();
        if ((tools::CheckStatus(result) == 2) != (result.Count(tools::Severity::Error) != 0)) std::abort();
    } catch (const std::bad_alloc&) {
        // memory ran out
    }
    return 0;
}
