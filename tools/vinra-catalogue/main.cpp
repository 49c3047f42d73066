// vinra-catalogue FILE [--dump]
// vinra-catalogue --nearest COLOUR [--count N] FILE   (see NearestMode.hpp)
//
// Loads a catalogue file exactly as the add-on does, with the file's folder as the
// add-on's folder, and reports what it read: the session report written during the
// load, whether it loaded, the record counts and, with --dump, every record.
// Exit status: 0 loaded, 1 not loaded, 2 the load failed with an exception.

#include <boost/filesystem.hpp>

#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "host/sim/Host.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "tessel/TextConversion.hpp"
#include "tools/vinra-catalogue/NearestMode.hpp"

namespace {

void PrintReport(const host::sim::Host& host) {
    for (const host::sim::ReportEntry& entry : host.SessionReport()) {
        std::istringstream lines(entry.text.ToCStr(CC_UTF8));
        for (std::string line; std::getline(lines, line);)
            std::cout << (entry.alert ? "alert: " : "report: ") << line << '\n';
    }
}

void PrintCounts(const vinra::ProductDB& db) {
    std::cout << "localized strings: " << db.LocalizedStrings().size() << '\n'
              << "textures: " << db.Textures().size() << '\n'
              << "color charts: " << db.ColorCharts().size() << '\n'
              << "colors: " << db.Colors().size() << '\n'
              << "glosses: " << db.Glosses().size() << '\n'
              << "products: " << db.Products().size() << '\n'
              << "variations: " << db.Variations().size() << '\n';
}

template <typename List>
void PrintRecords(const char* heading, const List& records) {
    std::cout << heading << ": " << records.size() << '\n';
    for (const auto& record : records) record->Print(std::cout);
}

void PrintLayout(const vinra::ColorChart& chart) {
    std::size_t rowNumber = 0;
    for (const vinra::ColorRow& row : chart.Rows()) {
        std::cout << "row " << ++rowNumber << ":";
        for (const auto& cell : row)
            std::cout << ' '
                      << (!cell                ? std::string(".")
                          : cell->Id().empty() ? std::string("_")
                                               : tessel::ToUtf8(cell->Id()));
        std::cout << '\n';
    }
}

void PrintDump(const vinra::ProductDB& db) {
    PrintRecords("textures", db.Textures());
    std::cout << "color charts: " << db.ColorCharts().size() << '\n';
    for (const auto& chart : db.ColorCharts()) {
        chart->Print(std::cout);
        PrintLayout(*chart);
    }
    PrintRecords("colors", db.Colors());
    PrintRecords("glosses", db.Glosses());
    PrintRecords("products", db.Products());
    std::cout << "variations: " << db.Variations().size() << '\n';
    for (const auto& variation : db.Variations()) std::cout << tessel::ToUtf8(variation->Name()) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::nearest::Wanted(argc, argv)) return tools::nearest::Main(argc, argv);
    std::string file;
    bool dump = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dump")
            dump = true;
        else if (file.empty() && arg.rfind("--", 0) != 0)
            file = arg;
        else {
            std::cerr << "usage: vinra-catalogue FILE [--dump]\n";
            return 2;
        }
    }
    if (file.empty()) {
        std::cerr << "usage: vinra-catalogue FILE [--dump]\n";
        return 2;
    }

    host::sim::Host host;
    try {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        boost::filesystem::path path = boost::filesystem::absolute(file);
        host.SetOwnLocation(host::sim::AddOnFileIn(path.parent_path().string()));

        std::unique_ptr<vinra::ProductDB> db = vinra::ReadCatalogue(path.filename().string());
        PrintReport(host);
        std::cout << "loaded: " << (db->IsLoaded() ? "true" : "false") << '\n';
        PrintCounts(*db);
        if (dump) PrintDump(*db);
        std::cout.flush();
        return db->IsLoaded() ? 0 : 1;
    } catch (const std::exception& e) {
        PrintReport(host);
        std::cout.flush();
        std::cerr << "error: " << e.what() << '\n';
        return 2;
    }
}
