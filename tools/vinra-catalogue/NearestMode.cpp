/*
 * Answers one question on the command line: which catalogue colours lie nearest to a given one.
 * Main reads the arguments, sets up a host, loads the catalogue through it and hands the records
 * to PrintNearest. That turns the colour text into an sRGB target, converts it to CIELAB, asks an
 * index built from the catalogue for the matches and writes a line for each. The host needs its
 * resources and its location before the load starts.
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
#include "tessel/TextConversion.hpp"
#include "tools/vinra-catalogue/CatalogueDump.hpp"

namespace tools::nearest {

namespace {

const char* const usage = "usage: vinra-catalogue --nearest COLOUR [--count N] FILE\n";

std::string Fixed(double value, int decimals) {
    // With two decimals the limit is -0.005: -0.004 becomes 0 and prints "0.00", where printf
    // would keep the minus sign, while -0.006 still prints "-0.01".
    if (value < 0 && value > -0.5 * std::pow(10.0, -decimals)) value = 0;  // no "-0.00"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Utf8(std::u16string_view text) { return tessel::ToUtf8Lossy(std::u16string(text)); }

// The products that sell colour in chart, in variation order, each with its glosses
// in variation order: "Product (Gloss, Gloss); Product (Gloss)".
std::string SoldIn(const vinra::ProductDB& db, const vinra::Color& color, const vinra::ColorChart& chart) {
    // A vector searched from its start keeps the products, and the glosses of each, in the order
    // they are first met.
    std::vector<std::pair<const vinra::Product*, std::vector<const vinra::Gloss*>>> products;
    for (const auto& variation : db.Variations()) {
        // Records are compared by address, so another colour or chart with the same name does not
        // count.
        if (variation->color.get() != &color || variation->colorChart.get() != &chart) continue;
        auto listed = std::find_if(products.begin(), products.end(), [&](const auto& entry) {
            return entry.first == variation->product.get();
        });
        if (listed == products.end())
            listed = products.insert(products.end(), {variation->product.get(), {}});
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

// The sRGB target of a colour text; an NCS code stands for the first colour of the
// catalogue that carries it.
vinra::ColorText Target(const vinra::ProductDB& db, const std::u16string& text, std::string& described) {
    vinra::ColorText parsed = vinra::ColorText::Parse(text);
    if (parsed.kind == vinra::ColorText::Kind::Ncs) {
        // The first match in list order gives the target its RGB, and the kind is changed to Rgb
        // to show that the components now hold. The catalogue's codes are normalized before the
        // comparison, so a different way of writing the same code can still match.
        for (const auto& color : db.Colors())
            if (vinra::NormalizedNcs(color->ncs) == parsed.ncs) {
                parsed.red = color->red, parsed.green = color->green, parsed.blue = color->blue;
                described = Utf8(parsed.ncs) + " (colour " + Utf8(color->Id()) + ")";
                parsed.kind = vinra::ColorText::Kind::Rgb;
                return parsed;
            }
        throw std::invalid_argument("NCS codes are matched only by their text: " + Utf8(parsed.ncs) +
                                    " names no colour of the catalogue");
    }
    if (parsed.kind != vinra::ColorText::Kind::Rgb)
        throw std::invalid_argument("not a colour: " + Utf8(text) +
                                    " (give #RRGGBB, #RGB, three numbers 0 to 255 or an NCS code)");
    described = Utf8(text);
    return parsed;
}

}  // namespace

bool Wanted(int argc, char** argv) {
    // Starts at 1 to pass over the program name and looks at the whole list, since the option may
    // stand after FILE.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--nearest") == 0) return true;
    return false;
}

void PrintNearest(const vinra::ProductDB& db, const std::u16string& colourText, std::size_t count,
                  std::ostream& out) {
    std::string described;
    // Resolved before the first output, so a text that names no colour throws with nothing written
    // to out.
    const vinra::ColorText target = Target(db, colourText, described);
    const vinra::NearestColors index(db);
    const vinra::CieLab lab = vinra::SrgbToLab().Convert(target.red, target.green, target.blue);
    // Components run from 0 to 1. Adding 0.5 before the cast rounds to the nearest whole number:
    // 0.5 gives 127.5 + 0.5 = 128.
    auto component = [](double value) { return std::to_string(static_cast<int>(value * 255.0 + 0.5)); };
    out << "nearest to " << described << ": sRGB " << component(target.red) << ' ' << component(target.green)
        << ' ' << component(target.blue) << ", CIELAB (D65) " << Fixed(lab.l, 2) << ' ' << Fixed(lab.a, 2)
        << ' ' << Fixed(lab.b, 2) << '\n';
    // A match is a colour in one chart, so the products on its line are those that sell it from
    // that chart.
    for (const vinra::NearestColors::Match& match : index.Nearest(lab, count)) {
        const vinra::Color& color = *match.entry->color;
        const vinra::ColorChart& chart = *match.entry->chart;
        out << Fixed(match.deltaE, 2) << " | " << Utf8(color.Id()) << " | " << Utf8(color.Name()) << " | "
            << Utf8(color.ncs) << " | " << Utf8(chart.Name()) << " | " << SoldIn(db, color, chart) << '\n';
    }
}

int Main(int argc, char** argv) {
    std::string file, colour;
    long count = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The next argument is taken as the colour whatever it looks like. A second --nearest, or
        // one with nothing after it, ends in the usage text.
        if (arg == "--nearest" && i + 1 < argc && colour.empty()) {
            colour = argv[++i];
        } else if (arg == "--count" && i + 1 < argc) {
            char* end = nullptr;
            count = std::strtol(argv[++i], &end, 10);
            // strtol stops at the first character it cannot use, so for "5x" end points at the x.
            // An empty argument is tested by itself, because end then stands at its end as after a
            // good number.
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
    if (file.empty() || colour.empty()) {
        std::cerr << usage;
        return 2;
    }

    // Declared outside the try block so that the handler can still print its report.
    host::sim::Host host;
    try {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        const boost::filesystem::path path = boost::filesystem::absolute(file);
        // The catalogue's folder takes the place of the add-on's folder, which is why the load is
        // given the bare file name.
        host.SetOwnLocation(host::sim::AddOnFileIn(path.parent_path().string()));
        const std::unique_ptr<vinra::ProductDB> db = vinra::ReadCatalogue(path.filename().string());
        tools::PrintReport(host, std::cout);
        if (!db->IsLoaded()) {
            std::cout << "loaded: false\n";
            return 1;
        }
        PrintNearest(*db, tessel::ToUtf16(colour), static_cast<std::size_t>(count), std::cout);
        std::cout.flush();
        return 0;
    } catch (const std::exception& e) {
        tools::PrintReport(host, std::cout);
        // Flushed first so that the report stands before the error when both streams go to one
        // terminal.
        std::cout.flush();
        std::cerr << "error: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace tools::nearest
