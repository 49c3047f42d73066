/*
 * Compares two colours from the command line by each contrast rule and prints a verdict for each.
 * Main checks the arguments and hands the work to the nearest mode's WithCatalogue, which loads
 * the file, calls back with the catalogue and supplies the exit status. ReadColour turns both
 * arguments into a name, an LRV and sRGB values before the first result line is printed.
 */
#include "tools/vinra-catalogue/ContrastMode.hpp"

#include <boost/filesystem.hpp>

#include <cstring>
#include <iostream>
#include <stdexcept>

#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Catalogue/ColorText.hpp"
#include "src/Contrast/ContrastRule.hpp"
#include "tessel/TextConversion.hpp"
#include "tools/vinra-catalogue/CatalogueDump.hpp"
#include "tools/vinra-catalogue/NearestMode.hpp"

namespace tools::contrast {

namespace {

const char* const usage = "usage: vinra-catalogue --contrast COLOUR COLOUR FILE\n";

NamedColour OfCatalogue(const vinra::Color& color) {
    return {tessel::ToUtf8Lossy(std::u16string(color.Id()) + u" " + std::u16string(color.Name())),
            vinra::LrvOfColor(color), color.red, color.green,
            color.blue};
}

}  // namespace

// The catalogue is searched by exact id and then by NCS code, because such a match brings the LRV
// that LrvOfColor gives. What is left goes to Target, which throws for a text it cannot read; its
// LRV is computed from sRGB and flagged as such.
NamedColour ReadColour(const vinra::ProductDB& db, const std::string& text) {
    const std::u16string wide = tessel::ToUtf16(text);
    for (const auto& color : db.Colors())
        if (color->Id() == wide) return OfCatalogue(*color);
    const vinra::ColorText parsed = vinra::ColorText::Parse(wide);
    if (parsed.kind == vinra::ColorText::Kind::Ncs) {
        for (const auto& color : db.Colors())
            if (vinra::NormalizedNcs(color->ncs) == parsed.ncs) return OfCatalogue(*color);
    }
    std::string described;
    const vinra::ColorText target = tools::nearest::Target(db, wide, described);
    return {described, {vinra::LrvOfSrgb(target.red, target.green, target.blue), true}, target.red, target.green,
            target.blue};
}

std::string Described(const NamedColour& colour) { return colour.name + ", LRV " + vinra::LrvText(colour.lrv); }

bool Wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--contrast") == 0) return true;
    return false;
}

int Main(int argc, char** argv) {
    // argc counts the program name too, so the colours are argv[2] and argv[3] and the file is
    // argv[4].
    if (argc != 5 || std::strcmp(argv[1], "--contrast") != 0) {
        std::cerr << usage;
        return 2;
    }
    return tools::nearest::WithCatalogue(argv[4], [&](const vinra::ProductDB& db) {
        const NamedColour a = ReadColour(db, argv[2]), b = ReadColour(db, argv[3]);
        std::cout << "contrast: " << Described(a) << ", against " << Described(b) << '\n';
        for (vinra::ContrastRule rule : vinra::contrastRules) {
            const vinra::ContrastScore score = vinra::Score(rule, a.lrv.value, b.lrv.value);
            std::cout << vinra::RuleName(rule) << ": " << vinra::ScoreText(rule, score.value) << " (at least "
                      << vinra::ThresholdText(rule) << "): " << (score.passes ? "pass" : "fail") << '\n';
        }
    });
}

}  // namespace tools::contrast
