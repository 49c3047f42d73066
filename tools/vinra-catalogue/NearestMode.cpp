/*
 * Lists the catalogue colours nearest to a given one, if asked only those that pass a contrast
 * rule against a second colour. Main parses the arguments, WithCatalogue loads the file and calls
 * back, and PrintNearest resolves the text through Target, searches in CIELAB and writes a line
 * for each match. Target and WithCatalogue also serve the contrast mode. An unreadable colour
 * travels as an exception up to WithCatalogue, which turns it into an exit status.
 */
#include "tools/vinra-catalogue/NearestMode.hpp"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "host/sim/Host.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Catalogue/ColorText.hpp"
#include "src/Catalogue/NearestColors.hpp"
#include "src/Contrast/ContrastRule.hpp"
#include "src/Contrast/Lrv.hpp"
#include "tools/vinra-catalogue/ContrastMode.hpp"
#include "tessel/TextConversion.hpp"
#include "tools/vinra-catalogue/CatalogueDump.hpp"

namespace tools::nearest {

namespace {

const char* const usage =
    "usage: vinra-catalogue --nearest COLOUR [--count N] FILE\n"
    "       vinra-catalogue --nearest COLOUR --passing-against COLOUR [--rule tek17|bs8300|as1428] [--count N] "
    "FILE\n";

using tessel::FixedText;

std::string Utf8(std::u16string_view text) { return tessel::ToUtf8Lossy(std::u16string(text)); }

// The products that sell colour in chart, in variation order, each with its glosses
// in variation order: "Product (Gloss, Gloss); Product (Gloss)".
std::string SoldIn(const vinra::ProductDB& db, const vinra::Color& color, const vinra::ColorChart& chart) {
    // A vector searched from the front, not a map, because the order of first appearance is the
    // order printed.
    std::vector<std::pair<const vinra::Product*, std::vector<const vinra::Gloss*>>> products;
    for (const auto& variation : db.Variations()) {
        // Compared by address, so color and chart must be the catalogue's own objects, not copies.
        if (variation->color.get() != &color || variation->colorChart.get() != &chart) continue;
        auto listed = std::find_if(products.begin(), products.end(), [&](const auto& entry) {
            return entry.first == variation->product.get();
        });
        if (listed == products.end())
            listed = products.insert(products.end(), {variation->product.get(), {}});
        // Several variations can share a product and a gloss; the gloss is still listed once.
        if (std::find(listed->second.begin(), listed->second.end(), variation->gloss.get()) ==
            listed->second.end())
            listed->second.push_back(variation->gloss.get());
    }
    std::string text;
    for (const auto& [product, glosses] : products) {
        if (!text.empty()) text += "; ";
        text += Utf8(product->Name()) + " (";
        for (std::size_t i = 0; i < glosses.size(); ++i) text += (i ? ", " : "") + Utf8(glosses[i]->Name());
        text += ")";
    }
    return text;
}

}  // namespace

// Returns a colour of kind Rgb or throws. Text in an sRGB form is taken as that even if it is also
// a colour's id; otherwise an exact id goes before an NCS reading. described is set only on
// success.
vinra::ColorText Target(const vinra::ProductDB& db, const std::u16string& text, std::string& described) {
    vinra::ColorText parsed = vinra::ColorText::Parse(text);
    for (const auto& color : db.Colors())
        if (parsed.kind != vinra::ColorText::Kind::Rgb && color->Id() == text) {
            parsed.red = color->red, parsed.green = color->green, parsed.blue = color->blue;
            described = "colour " + Utf8(color->Id()) + " " + Utf8(color->Name());
            parsed.kind = vinra::ColorText::Kind::Rgb;
            return parsed;
        }
    if (parsed.kind == vinra::ColorText::Kind::Ncs) {
        for (const auto& color : db.Colors())
            if (vinra::NormalizedNcs(color->ncs) == parsed.ncs) {
                parsed.red = color->red, parsed.green = color->green, parsed.blue = color->blue;
                described = Utf8(parsed.ncs) + " (colour " + Utf8(color->Id()) + ")";
                parsed.kind = vinra::ColorText::Kind::Rgb;
                return parsed;
            }
        // NCS codes are not converted to sRGB, so a code that no colour carries has no values to
        // search with.
        throw std::invalid_argument("NCS codes are matched only by their text: " + Utf8(parsed.ncs) +
                                    " names no colour of the catalogue");
    }
    if (parsed.kind != vinra::ColorText::Kind::Rgb)
        throw std::invalid_argument("not a colour: " + Utf8(text) +
                                    " (give a colour id, #RRGGBB, #RGB, three numbers 0 to 255 or an NCS code)");
    described = Utf8(text);
    return parsed;
}

bool Wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--nearest") == 0) return true;
    return false;
}

void PrintNearest(const vinra::ProductDB& db, const std::u16string& colourText, std::size_t count,
                  std::ostream& out, const vinra::NearestColors::Filter& filter) {
    std::string described;
    const vinra::ColorText target = Target(db, colourText, described);
    const vinra::NearestColors index(db);
    const vinra::CieLab lab = vinra::SrgbToLab().Convert(target.red, target.green, target.blue);
    // Components run from 0 to 1. Adding 0.5 before the cut rounds to the nearest whole number:
    // 0.5 gives 127.5 + 0.5 = 128.
    auto component = [](double value) { return std::to_string(static_cast<int>(value * 255.0 + 0.5)); };
    out << "nearest to " << described << ": sRGB " << component(target.red) << ' ' << component(target.green)
        << ' ' << component(target.blue) << ", CIELAB (D65) " << FixedText(lab.l, 2) << ' ' << FixedText(lab.a, 2)
        << ' ' << FixedText(lab.b, 2) << '\n';
    for (const vinra::NearestColors::Match& match : index.Nearest(lab, count, filter)) {
        const vinra::Color& color = *match.entry->color;
        const vinra::ColorChart& chart = *match.entry->chart;
        out << FixedText(match.deltaE, 2) << " | " << Utf8(color.Id()) << " | " << Utf8(color.Name()) << " | "
            << Utf8(color.ncs) << " | " << Utf8(chart.Name()) << " | " << SoldIn(db, color, chart) << '\n';
    }
}

// Returns 0 once print is done, 1 when the catalogue says it is not loaded, and 2 for an exception
// from the loading or from print itself.
int WithCatalogue(const std::string& file, const std::function<void(const vinra::ProductDB&)>& print) {
    // Declared outside the try block, so that the handler can still print the host's report.
    host::sim::Host host;
    try {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        const boost::filesystem::path path = boost::filesystem::absolute(file);
        // ReadCatalogue gets only the file name, so the host must know the folder first.
        host.SetOwnLocation(host::sim::AddOnFileIn(path.parent_path().string()));
        const std::unique_ptr<vinra::ProductDB> db = vinra::ReadCatalogue(path.filename().string());
        tools::PrintReport(host, std::cout);
        if (!db->IsLoaded()) {
            std::cout << "loaded: false\n";
            return 1;
        }
        print(*db);
        std::cout.flush();
        return 0;
    } catch (const std::exception& e) {
        tools::PrintReport(host, std::cout);
        // Flushed before the error goes to the other stream, so that the two appear in order.
        std::cout.flush();
        std::cerr << "error: " << e.what() << '\n';
        return 2;
    }
}

int Main(int argc, char** argv) {
    std::string file, colour, against, rule;
    long count = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The empty() tests let this option, --passing-against and --rule be given once. A second
        // one falls through to the usage text, as does an option without its value.
        if (arg == "--nearest" && i + 1 < argc && colour.empty()) {
            colour = argv[++i];
        } else if (arg == "--passing-against" && i + 1 < argc && against.empty()) {
            against = argv[++i];
        } else if (arg == "--rule" && i + 1 < argc && rule.empty()) {
            rule = argv[++i];
            if (!vinra::RuleFromKey(rule)) {
                std::cerr << "error: --rule takes tek17, bs8300 or as1428\n" << usage;
                return 2;
            }
        } else if (arg == "--count" && i + 1 < argc) {
            char* end = nullptr;
            count = std::strtol(argv[++i], &end, 10);
            // The test of *end turns away "5x". An empty text needs its own test, since end then
            // points at the terminator as well.
            if (*argv[i] == '\0' || *end != '\0' || count < 1) {
                std::cerr << "error: --count takes a whole number from 1\n" << usage;
                return 2;
            }
        } else if (file.empty() && arg.rfind("--", 0) != 0) {
            file = arg;
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    // --rule means something only with --passing-against; alone it is refused, not ignored.
    if (file.empty() || colour.empty() || (!rule.empty() && against.empty())) {
        std::cerr << usage;
        return 2;
    }
    return WithCatalogue(file, [&](const vinra::ProductDB& db) {
        if (against.empty()) return PrintNearest(db, tessel::ToUtf16(colour), static_cast<std::size_t>(count), std::cout);
        const vinra::ContrastRule chosen = rule.empty() ? vinra::ContrastRule::Tek17 : *vinra::RuleFromKey(rule);
        // Read before the search, so an unreadable second colour throws with no results printed.
        const tools::contrast::NamedColour other = tools::contrast::ReadColour(db, against);
        // Buffered because the line about the rule goes between the first line of PrintNearest and
        // the matches.
        std::ostringstream lines;
        PrintNearest(db, tessel::ToUtf16(colour), static_cast<std::size_t>(count), lines,
                     [&](const vinra::NearestColors::Entry& entry) {
                         return vinra::Score(chosen, vinra::LrvOfColor(*entry.color).value, other.lrv.value).passes;
                     });
        // The target's line, then which rule the colours pass against what, then the colours.
        const std::string text = lines.str();
        // The start of the second line. If no colour passes, it equals the length of text, and
        // substr then gives an empty string.
        const std::size_t first = text.find('\n') + 1;
        std::cout << text.substr(0, first) << "passing " << vinra::RuleName(chosen) << " (at least "
                  << vinra::ThresholdText(chosen) << ") against " << tools::contrast::Described(other) << '\n'
                  << text.substr(first);
    });
}

}  // namespace tools::nearest
