// Catalogue load and lookup speed over three catalogue sizes, and the peak memory of
// a load of the largest one, each against the floor: pugixml parsing the same file
// and converting every attribute of every record element to UTF-16 once, which any
// loader of this format must do.
//
//   build/bin/vinra-bench            all benchmarks, then the ratios (the whole-process
//                                    ones the median of 21 interleaved rounds)
//   build/bin/vinra-bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//                                    the in-process ratios from the median of 5 repetitions
//   build/bin/vinra-bench --benchmark_filter=Nearest   the nearest-colour queries only
//   build/bin/vinra-bench --process none|floor|load FILE   (one run of the whole-process figures)

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <regex>
#include <sstream>
#include <string_view>

#include <pugixml.hpp>
#include <utf8.h>

#include "host/sim/Host.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Catalogue/NearestColors.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Materials/ProjectScan.hpp"
#include "tools/catalogue-gen/CatalogueGenerator.hpp"
#include "tools/common/StandardOptions.hpp"
#include "tools/vinra-catalogue/CatalogueChecker.hpp"

namespace {

namespace fs = boost::filesystem;

struct Catalogue {
    std::string label;
    fs::path folder;  // holds vinra_product_db.xml
    std::size_t variations = 0;
};

std::vector<Catalogue>& Catalogues() {
    static std::vector<Catalogue> catalogues;
    return catalogues;
}

fs::path& ScratchRoot() {
    static fs::path root;
    return root;
}

// A catalogue whose variations all share chart, colour, texture and gloss and
// differ only in their bases: the case where a comparison with each earlier
// variation of the selection grows with the square of the variations.
std::string SameSelectionCatalogue(std::size_t variations) {
    std::string xml =
        "<Root><Localization><Localization id=\"1\" no=\"Hvit\"/><Localization id=\"P\" no=\"P\"/>"
        "</Localization><Textures><Texture id=\"no\"/></Textures><ColorCharts>"
        "<ColorChart id=\"C\" no=\"C\" texture=\"no\"/></ColorCharts><Colors>"
        "<Color id=\"1\" r=\"1\" g=\"1\" b=\"1\" ncs=\"S\" luminance=\"1\"/></Colors>"
        "<Glosses><Gloss id=\"G1\" no=\"G\"/></Glosses><Products><Product id=\"P\"/></Products><Variations>";
    for (std::size_t i = 0; i < variations; ++i)
        xml += "<ProductVariation pos=\"1.1\" colorchart=\"C\" baser=\"B" + std::to_string(i) +
               "\" glansgrader=\"G1\" std.nr=\"1\" produkter=\"P\"/>";
    return xml + "</Variations></Root>";
}

std::vector<Catalogue>& SameSelectionCatalogues() {
    static std::vector<Catalogue> catalogues;
    return catalogues;
}

void MakeCatalogues() {
    ScratchRoot() = fs::temp_directory_path() / fs::unique_path("vinra-bench-%%%%%%");
    auto add = [](const char* label, const tools::CatalogueSize* size) {
        fs::path folder = ScratchRoot() / label;
        fs::create_directories(folder);
        fs::path file = folder / "vinra_product_db.xml";
        if (size)
            tools::WriteCatalogue(file.string(), *size);
        else
            fs::copy_file(fs::path(host::sim::InstalledAddOnFolder()) / "vinra_product_db.xml", file);
        Catalogues().push_back({label, folder});
    };
    const tools::CatalogueSize medium{1000, 4, 10, 4, 3, 6667};
    const tools::CatalogueSize large{5000, 4, 20, 5, 3, 66667};
    add("S", nullptr);
    add("M", &medium);
    add("L", &large);
    for (std::size_t count : {10000, 40000}) {
        const std::string label = "same selection " + std::to_string(count);
        fs::path folder = ScratchRoot() / ("same" + std::to_string(count));
        fs::create_directories(folder);
        std::ofstream((folder / "vinra_product_db.xml").string(), std::ios::binary)
            << SameSelectionCatalogue(count);
        SameSelectionCatalogues().push_back({label, folder});
    }
}

// A stand-in host whose add-on folder is the catalogue's.
struct Session {
    explicit Session(const Catalogue& catalogue) {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        host.SetOwnLocation(host::sim::AddOnFileIn(catalogue.folder.string()));
    }
    host::sim::Host host;
};

const char* const recordSections[] = {"Localization", "Textures", "ColorCharts", "Colors",
                                      "Glosses",      "Products", "Variations"};

// The least any loader of the format does, and no more: pugixml reads the whole file
// and parses it in place with the loader's options, then every attribute of every
// record element (each child of Root's sections) is read once as UTF-16, into one
// reused text.
std::size_t Floor(const std::string& path) {
    pugi::xml_document document;
    if (!document.load_file(path.c_str(), pugi::parse_default, pugi::encoding_auto)) return 0;
    std::u16string text;
    std::size_t units = 0;
    pugi::xml_node root = document.child("Root");
    for (const char* section : recordSections)
        for (pugi::xml_node record : root.child(section).children())
            for (pugi::xml_attribute attribute : record.attributes()) {
                const std::string_view value = attribute.value();
                text.clear();
                utf8::utf8to16(value.begin(), value.end(), std::back_inserter(text));
                units += text.size();
            }
    return units;
}

void BM_Floor(benchmark::State& state, const Catalogue* catalogue) {
    const std::string path = (catalogue->folder / "vinra_product_db.xml").string();
    for (auto _ : state) benchmark::DoNotOptimize(Floor(path));
}

void BM_ReadCatalogue(benchmark::State& state, Catalogue* catalogue) {
    Session session(*catalogue);
    for (auto _ : state) {
        auto db = vinra::ReadCatalogue("vinra_product_db.xml");
        benchmark::DoNotOptimize(db.get());
        // Releasing the catalogue is measured on its own below.
        state.PauseTiming();
        if (!db->IsLoaded()) state.SkipWithError("catalogue did not load");
        catalogue->variations = db->Variations().size();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["variations"] = static_cast<double>(catalogue->variations);
}

// The maintainers' check of the same file (vinra-catalogue --check), against the load.
void BM_CheckCatalogue(benchmark::State& state, Catalogue* catalogue) {
    Session session(*catalogue);
    const std::string path = (catalogue->folder / "vinra_product_db.xml").string();
    for (auto _ : state) {
        tools::CheckResult result = tools::CheckCatalogue(path);
        benchmark::DoNotOptimize(result.summary.variations);
        state.PauseTiming();
        if (result.Count(tools::Severity::Error) != 0) state.SkipWithError("catalogue has errors");
        state.counters["variations"] = static_cast<double>(result.summary.variations);
        state.ResumeTiming();
    }
}

// What the colour manager pays at every close: releasing a loaded catalogue.
void BM_ReleaseCatalogue(benchmark::State& state, Catalogue* catalogue) {
    Session session(*catalogue);
    for (auto _ : state) {
        state.PauseTiming();
        auto db = vinra::ReadCatalogue("vinra_product_db.xml");
        state.ResumeTiming();
        db.reset();
    }
}

// Lookups cycle through a fixed spread of the catalogue's variations.
template <typename Lookup>
void RunLookup(benchmark::State& state, const Catalogue* catalogue, Lookup lookup) {
    Session session(*catalogue);
    auto db = vinra::ReadCatalogue("vinra_product_db.xml");
    const auto& variations = db->Variations();
    std::vector<const vinra::ProductVariation*> picks;
    for (std::size_t i = 0; i < 1024; ++i) picks.push_back(variations[(i * 7919) % variations.size()].get());
    std::size_t i = 0;
    for (auto _ : state) {
        lookup(*db, *picks[i]);
        i = (i + 1) % picks.size();
    }
}

void BM_FindVariation(benchmark::State& state, const Catalogue* catalogue) {
    RunLookup(state, catalogue, [](const vinra::ProductDB& db, const vinra::ProductVariation& v) {
        benchmark::DoNotOptimize(db.FindVariation(*v.texture, *v.color, *v.product, *v.gloss));
    });
}

void BM_FindColor(benchmark::State& state, const Catalogue* catalogue) {
    RunLookup(state, catalogue, [](const vinra::ProductDB& db, const vinra::ProductVariation& v) {
        benchmark::DoNotOptimize(db.FindColor(v.color->Id()));
    });
}

void BM_ProductsFor(benchmark::State& state, const Catalogue* catalogue) {
    std::size_t products = 0;
    RunLookup(state, catalogue, [&](const vinra::ProductDB& db, const vinra::ProductVariation& v) {
        auto found = db.ProductsFor(v.texture->Id(), v.colorChart->Id(), v.color->Id(),
                                    std::u16string(vinra::GlossKey(*v.gloss)));
        products += found.size();
        benchmark::DoNotOptimize(found);
    });
    state.counters["products"] =
        benchmark::Counter(static_cast<double>(products), benchmark::Counter::kAvgIterations);
}

// The nearest sold colours to targets spread over sRGB, on an index that has made the
// CIELAB of its colours at an earlier query, as every query after the first finds it.
void BM_NearestColors(benchmark::State& state, const Catalogue* catalogue) {
    Session session(*catalogue);
    auto db = vinra::ReadCatalogue("vinra_product_db.xml");
    const vinra::NearestColors index(*db);
    const vinra::SrgbToLab convert;
    std::vector<vinra::CieLab> targets;
    for (int i = 0; i < 64; ++i)
        targets.push_back(
            convert.Convert((i * 37 % 256) / 255.0, (i * 101 % 256) / 255.0, (i * 173 % 256) / 255.0));
    index.Nearest(targets.front(), 5);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.Nearest(targets[i], 5));
        i = (i + 1) % targets.size();
    }
    state.counters["sold colours"] = static_cast<double>(index.Entries().size());
}

// The first query of an opening, which makes the CIELAB of every sold colour.
void BM_NearestColorsFirstQuery(benchmark::State& state, const Catalogue* catalogue) {
    Session session(*catalogue);
    auto db = vinra::ReadCatalogue("vinra_product_db.xml");
    for (auto _ : state) {
        const vinra::NearestColors index(*db);
        benchmark::DoNotOptimize(index.Nearest({50, 0, 0}, 5));
    }
}

// What a scan benchmark reads: the colour manager's scan or the painter's of materials
// of the catalogue, or the colour manager's of materials whose colours it no longer has.
enum class ScanOf { palette, painter, discontinued };

// A project holding `materials` paint materials of catalogue L (spread over its
// variations), and the scans over it, per material. Discontinued ones carry a colour
// id the catalogue lacks and a surface colour of their own each, so that every one is
// listed with the sold variation offered for it, found afresh for each.
void RunScan(benchmark::State& state, const Catalogue* catalogue, ScanOf scan) {
    Session session(*catalogue);
    vinra::LoadNameSeparator();
    auto db = vinra::ReadCatalogue("vinra_product_db.xml");
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto& variations = db->Variations();
    for (std::size_t i = 0; i < count; ++i) {
        host::sim::AttributeSlot slot;
        ZeroRecord(slot.record);
        slot.record.header.typeID = API_MaterialID;
        slot.record.header.index = static_cast<API_AttributeIndex>(i + 1);
        slot.record.material.ifill = i % 2 ? 65 : 0;
        std::u16string name = vinra::MaterialName(*variations[(i * 7919) % variations.size()]);
        if (scan == ScanOf::discontinued) {
            std::vector<std::u16string> fields = vinra::SplitName(name, vinra::nameSeparator);
            const std::string gone = "X" + std::to_string(i);
            fields[3] = std::u16string(gone.begin(), gone.end());
            name = fields[0];
            for (std::size_t f = 1; f < fields.size(); ++f) name += vinra::nameSeparator + fields[f];
            slot.record.material.surfaceRGB = {(i * 37 % 256) / 255.0, (i * 101 % 256) / 255.0,
                                               (i * 173 % 256) / 255.0};
        }
        slot.name = GS::UniString(name);
        session.host.Setup().materials.push_back(slot);
    }
    for (auto _ : state) {
        if (scan == ScanOf::painter) {
            std::vector<std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>> list;
            vinra::CollectPaintMaterials(list);
            benchmark::DoNotOptimize(list.data());
        } else {
            std::shared_ptr<tessel::ac::SolidFillAttribute> fill;
            std::vector<std::shared_ptr<vinra::ProductVariation>> palette;
            vinra::ScanProjectMaterials(*db, fill, palette);
            benchmark::DoNotOptimize(palette.data());
            // Each discontinued material writes its line: the report does not grow over the run.
            if (scan == ScanOf::discontinued) session.host.ClearSessionReport();
        }
    }
    state.counters["per material"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScanProjectMaterials(benchmark::State& state, const Catalogue* catalogue) {
    RunScan(state, catalogue, ScanOf::palette);
}
void BM_CollectPaintMaterials(benchmark::State& state, const Catalogue* catalogue) {
    RunScan(state, catalogue, ScanOf::painter);
}
void BM_ScanDiscontinuedMaterials(benchmark::State& state, const Catalogue* catalogue) {
    RunScan(state, catalogue, ScanOf::discontinued);
}

// Collects each benchmark's time per iteration, in nanoseconds, by benchmark name: the
// median of its runs when it is repeated (--benchmark_repetitions, interleaved with
// the other benchmarks by --benchmark_enable_random_interleaving), else its one run.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const std::string name = run.run_name.str();
                std::vector<double>& repeated = repetitions[name];
                repeated.push_back(run.GetAdjustedRealTime() * TimeUnitFactor(run.time_unit));
                std::vector<double> sorted = repeated;
                std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
                times[name] = sorted[sorted.size() / 2];
                for (const auto& [counterName, counter] : run.counters) counters[name + ":" + counterName] = counter;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    static double TimeUnitFactor(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond: return 1e9;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kMicrosecond: return 1e3;
            default: return 1;
        }
    }
    std::map<std::string, double> times;
    std::map<std::string, double> counters;

private:
    std::map<std::string, std::vector<double>> repetitions;
};

// The high-water mark of this process's resident memory, in KiB. Unlike the
// rusage figure it is the current program's own: it starts anew at exec.
long HighWaterRss() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// One run of a fresh process that does one thing to a catalogue file: its whole
// wall time, from before it is started until it has ended, as the parent sees it,
// its peak resident memory, and the time its load and its release took inside it.
struct ProcessRun {
    double wallNs = -1;
    long peakKiB = -1;
    double loadNs = 0, releaseNs = 0;
};

// The child is this program, started without a shell, reporting on a pipe.
ProcessRun RunProcess(const std::string& mode, const std::string& path) {
    ProcessRun run;
    int channel[2];
    if (pipe(channel) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        close(channel[0]);
        close(channel[1]);
        execl("/proc/self/exe", "vinra-bench", "--process", mode.c_str(), path.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    std::string output;
    char buffer[128];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.wallNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    std::istringstream(output) >> run.peakKiB >> run.loadNs >> run.releaseNs;
    return run;
}

// The median of several runs of each mode, figure by figure, and the highest peak. The
// modes take turns, round after round, so that a busy spell of the machine slows all
// of them rather than the one that was running.
std::vector<ProcessRun> MedianOf(int rounds, const std::vector<std::string>& modes, const std::string& path) {
    std::vector<std::vector<ProcessRun>> runs(modes.size());
    for (int i = 0; i < rounds; ++i)
        for (std::size_t m = 0; m < modes.size(); ++m) {
            ProcessRun run = RunProcess(modes[m], path);
            if (run.wallNs < 0) return std::vector<ProcessRun>(modes.size());
            runs[m].push_back(run);
        }
    std::vector<ProcessRun> median(modes.size());
    for (std::size_t m = 0; m < modes.size(); ++m) {
        auto middle = [&](double ProcessRun::*figure) {
            std::vector<double> values;
            for (const ProcessRun& run : runs[m]) values.push_back(run.*figure);
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            return values[values.size() / 2];
        };
        median[m].wallNs = middle(&ProcessRun::wallNs);
        median[m].loadNs = middle(&ProcessRun::loadNs);
        median[m].releaseNs = middle(&ProcessRun::releaseNs);
        for (const ProcessRun& run : runs[m]) median[m].peakKiB = std::max(median[m].peakKiB, run.peakKiB);
    }
    return median;
}

int ProcessChild(const std::string& mode, const std::string& path) {
    using Clock = std::chrono::steady_clock;
    int result = 2;
    double loadNs = 0, releaseNs = 0;
    if (mode == "none") {
        result = 0;
    } else if (mode == "floor") {
        result = Floor(path) > 0 ? 0 : 1;
    } else if (mode == "load") {
        fs::path file(path);
        Catalogue catalogue{"", file.parent_path()};
        Session session(catalogue);
        const auto start = Clock::now();
        auto db = vinra::ReadCatalogue(file.filename().string());
        const auto loaded = Clock::now();
        result = db->IsLoaded() ? 0 : 1;
        // Released before exit, as the colour manager releases it when it closes.
        db.reset();
        loadNs = std::chrono::duration<double, std::nano>(loaded - start).count();
        releaseNs = std::chrono::duration<double, std::nano>(Clock::now() - loaded).count();
    }
    std::printf("%ld %.0f %.0f\n", HighWaterRss(), loadNs, releaseNs);
    return result;
}

void PrintFigure(const std::string& name, double value, const char* target = "");

// The whole-process rounds are no registered benchmark; a --benchmark_filter runs them
// only where it matches their name, "WholeProcess/L" (a leading '-' negates, as for
// the benchmarks).
bool WholeProcessWanted(int argc, char** argv) {
    const std::string flag = "--benchmark_filter=";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.compare(0, flag.size(), flag) != 0) continue;
        std::string filter = arg.substr(flag.size());
        const bool negated = !filter.empty() && filter[0] == '-';
        if (negated) filter.erase(0, 1);
        if (filter.empty() || filter == "all" || filter == ".") return !negated;
        try {
            return std::regex_search("WholeProcess/L", std::regex(filter, std::regex::extended)) != negated;
        } catch (const std::regex_error&) {
            return false;
        }
    }
    return true;
}

// Whole processes on catalogue L: the floor against a load whose catalogue is
// released before the process ends, as the add-on releases it.
void PrintProcessFigures(const std::string& file, bool measure) {
    if (!measure) {
        for (const char* name : {"load and release / floor, whole process, L", "peak RSS load / floor, L"})
            PrintFigure(name, std::numeric_limits<double>::quiet_NaN());
        return;
    }
    const int rounds = 21;
    const std::vector<ProcessRun> median = MedianOf(rounds, {"none", "floor", "load"}, file);
    const ProcessRun &none = median[0], &floor = median[1], &load = median[2];
    if (none.wallNs < 0 || floor.wallNs < 0 || load.wallNs < 0) {
        std::printf("the whole-process runs failed\n");
        return;
    }
    PrintFigure("idle process, wall (ms)", none.wallNs / 1e6);
    PrintFigure("floor process, L, wall (ms)", floor.wallNs / 1e6);
    PrintFigure("load and release process, L, wall (ms)", load.wallNs / 1e6);
    PrintFigure("  of which load (ms)", load.loadNs / 1e6);
    PrintFigure("  of which release (ms)", load.releaseNs / 1e6);
    PrintFigure("load and release / floor, whole process, L", load.wallNs / floor.wallNs, "<= 2.5");
    PrintFigure("release / load, whole process, L", load.releaseNs / load.loadNs, "<= 0.1");
    PrintFigure("peak RSS of an idle process (KiB)", static_cast<double>(none.peakKiB));
    PrintFigure("peak RSS of the floor, L (KiB)", static_cast<double>(floor.peakKiB));
    PrintFigure("peak RSS of a load, L (KiB)", static_cast<double>(load.peakKiB));
    PrintFigure("peak RSS load / floor, L", static_cast<double>(load.peakKiB) / floor.peakKiB, "<= 2");
}

void PrintFigure(const std::string& name, double value, const char* target) {
    if (std::isfinite(value))
        std::printf("%-52s %12.2f %8s\n", name.c_str(), value, target);
    else
        std::printf("%-52s %12s %8s\n", name.c_str(), "n/a", target);
}

void PrintRatios(const Collector& collector, bool wholeProcess) {
    auto time = [&](const std::string& name) {
        // A figure a filter left out is no figure: NaN, which every ratio of it keeps
        // and the table prints as n/a.
        auto found = collector.times.find(name);
        return found == collector.times.end() ? std::numeric_limits<double>::quiet_NaN() : found->second;
    };
    std::printf("\n%-52s %12s %8s\n", "figure", "value", "target");
    for (const Catalogue& c : Catalogues()) {
        const std::string size = c.label;
        double load = time("ReadCatalogue/" + size), floor = time("Floor/" + size);
        PrintFigure("load / floor, in process, " + size, load / floor);
        PrintFigure("load per variation (ns), " + size, load / static_cast<double>(c.variations));
        // The target is the whole process's (below): in process, each load takes the
        // memory the loads before it freed, where a fresh process is given new pages.
        PrintFigure("release / load, " + size, time("ReleaseCatalogue/" + size) / load);
        PrintFigure("check / load, " + size, time("CheckCatalogue/" + size) / load, size == "L" ? "< 2" : "");
    }
    const Catalogue& m = Catalogues()[1];
    const Catalogue& l = Catalogues()[2];
    double perM = time("ReadCatalogue/M") / static_cast<double>(m.variations);
    double perL = time("ReadCatalogue/L") / static_cast<double>(l.variations);
    PrintFigure("load per variation, L / M", perL / perM, "<= 1.2");
    const auto& same = SameSelectionCatalogues();
    PrintFigure(
        "load per variation, one selection, 40 000 / 10 000",
        (time("ReadCatalogue/" + same[1].label) / 40000) / (time("ReadCatalogue/" + same[0].label) / 10000),
        "<= 1.2");
    for (const char* lookup : {"FindVariation", "FindColor", "ProductsFor"}) {
        std::string name = lookup;
        PrintFigure(name + " per call, L / S", time(name + "/L") / time(name + "/S"), "<= 2");
    }
    // The products a query finds grow with the catalogue; the time per product found
    // shows what the index costs.
    auto perProduct = [&](const std::string& size) {
        auto found = collector.counters.find("ProductsFor/" + size + ":products");
        return found == collector.counters.end() ? std::numeric_limits<double>::quiet_NaN()
                                                 : time("ProductsFor/" + size) / found->second;
    };
    PrintFigure("ProductsFor per product found, L / S", perProduct("L") / perProduct("S"));
    PrintFigure("nearest 5 colours, query, L (ms)", time("NearestColors/L") / 1e6, "<= 1");
    PrintFigure("nearest 5 colours, first query, L (ms)", time("NearestColorsFirstQuery/L") / 1e6);
    for (const char* scan : {"ScanProjectMaterials", "CollectPaintMaterials"}) {
        const std::string name = scan;
        double per[4] = {};
        const int sizes[4] = {50, 500, 5000, 20000};
        for (int i = 0; i < 4; ++i) {
            per[i] = time(name + "/" + std::to_string(sizes[i])) / sizes[i];
            PrintFigure(name + " per material (ns), " + std::to_string(sizes[i]), per[i]);
        }
        PrintFigure(name + " per material, 5000 / 50", per[2] / per[0], "<= 1.5");
        // Past the size whose data stays in the processor's caches, growth is what counts.
        PrintFigure(name + " per material, 20000 / 500", per[3] / per[1]);
    }
    // Each one finds its nearest sold colour and walks the variations for the one offered.
    for (const int size : {10, 100})
        PrintFigure("ScanDiscontinuedMaterials per material (us), " + std::to_string(size),
                    time("ScanDiscontinuedMaterials/" + std::to_string(size)) / size / 1e3);
    PrintFigure("colour manager opened again / first, S",
                time("BM_ColourPaletteCommand/again") / time("BM_ColourPaletteCommand/first"));
    PrintFigure("paint click, 10 000 walls / 1 000 walls", time("PaintWallAmong/10000") / time("PaintWallAmong/1000"),
                "<= 3");
    PrintFigure("contrast check of a paint step, 10 000 / 100 walls",
                time("BM_ContrastPaintStep/10000") / time("BM_ContrastPaintStep/100"), "<= 1.5");
    PrintFigure("contrast check of the whole project, 10 000 walls (ms)", time("BM_ContrastWholeProject/10000") / 1e6,
                "< 100");
    PrintFigure("paint schedule, 10 000 walls (ms)", time("ScheduleOfWalls/10000") / 1e6, "< 1000");
    PrintFigure("paint schedule per wall, 10 000 / 1 000",
                (time("ScheduleOfWalls/10000") / 10000) / (time("ScheduleOfWalls/1000") / 1000), "<= 1.5");
    PrintProcessFigures((l.folder / "vinra_product_db.xml").string(), wholeProcess);
}

}  // namespace

int main(int argc, char** argv) {
    const char* const usage =
        "usage: vinra-bench [BENCHMARK OPTIONS]\n\n"
        "Runs the benchmarks of bench/ (Google Benchmark), then prints the figures against their\n"
        "targets: docs/performance.md. --benchmark_filter=REGEX runs some of them;\n"
        "--benchmark_list_tests lists them. --help, --version: this text; the version.\n";
    if (auto answered = tools::AnswerStandardOption(argc, argv, "vinra-bench", usage, std::cout)) return *answered;
    if (argc == 4 && std::strcmp(argv[1], "--process") == 0) return ProcessChild(argv[2], argv[3]);

    // Read before Initialize takes the benchmark options out of argv. What is left
    // is no option of the benchmarks: refused before the catalogues are made, so that
    // a mistyped filter does not run every benchmark.
    const bool wholeProcess = WholeProcessWanted(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        std::cerr << usage;
        return 2;
    }
    MakeCatalogues();
    for (Catalogue& c : Catalogues()) {
        const std::string size = c.label;
        benchmark::RegisterBenchmark(("Floor/" + size).c_str(), BM_Floor, &c)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ReadCatalogue/" + size).c_str(), BM_ReadCatalogue, &c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ReleaseCatalogue/" + size).c_str(), BM_ReleaseCatalogue, &c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("CheckCatalogue/" + size).c_str(), BM_CheckCatalogue, &c)
            ->Unit(benchmark::kMillisecond);
    }
    for (Catalogue& c : SameSelectionCatalogues())
        benchmark::RegisterBenchmark(("ReadCatalogue/" + c.label).c_str(), BM_ReadCatalogue, &c)
            ->Unit(benchmark::kMillisecond);
    for (Catalogue& c : Catalogues()) {
        const std::string size = c.label;
        benchmark::RegisterBenchmark(("FindVariation/" + size).c_str(), BM_FindVariation, &c);
        benchmark::RegisterBenchmark(("FindColor/" + size).c_str(), BM_FindColor, &c);
        benchmark::RegisterBenchmark(("ProductsFor/" + size).c_str(), BM_ProductsFor, &c);
    }
    benchmark::RegisterBenchmark("NearestColors/L", BM_NearestColors, &Catalogues()[2])
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("NearestColorsFirstQuery/L", BM_NearestColorsFirstQuery, &Catalogues()[2])
        ->Unit(benchmark::kMillisecond);
    for (auto scan : {std::make_pair("ScanProjectMaterials", BM_ScanProjectMaterials),
                      std::make_pair("CollectPaintMaterials", BM_CollectPaintMaterials)})
        benchmark::RegisterBenchmark(scan.first, scan.second, &Catalogues()[2])
            ->Arg(50)
            ->Arg(500)
            ->Arg(5000)
            ->Arg(20000);
    benchmark::RegisterBenchmark("ScanDiscontinuedMaterials", BM_ScanDiscontinuedMaterials, &Catalogues()[2])
        ->Arg(10)
        ->Arg(100)
        ->Unit(benchmark::kMillisecond);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintRatios(collector, wholeProcess);
    fs::remove_all(ScratchRoot());
    return 0;
}
