#include "tools/vinra-catalogue/CatalogueChecker.hpp"

#include <algorithm>
#include <cstdio>

#include "tools/vinra-catalogue/Checker.hpp"

namespace tools {

namespace {

using check::Quoted;

// A finding's text on one line, as editors and scripts read findings: a line break,
// tab or other control character that a quoted attribute holds is written as an escape.
std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            line += escape;
        }
    }
    return line;
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::size_t CheckResult::Count(Severity severity) const {
    return static_cast<std::size_t>(std::count_if(findings.begin(), findings.end(),
                                                  [&](const Finding& f) { return f.severity == severity; }));
}

CheckResult CheckCatalogue(const std::string& path) { return check::Checker(path).Run(); }

void PrintCheck(const CheckResult& result, const std::string& file, std::ostream& out) {
    if (!result.readable) {
        out << file << ": error: " << OneLine(result.readFailure) << '\n';
        return;
    }
    for (const Finding& f : result.findings)
        out << file << ':' << f.line << ':' << f.column << ": "
            << (f.severity == Severity::Error ? "error: " : "warning: ") << OneLine(f.text) << '\n';
    const CheckSummary& s = result.summary;
    out << "summary:\n";
    if (!result.parsed) {
        out << "  not a catalogue document: nothing read\n  1 error, 0 warnings\n";
        return;
    }
    for (const ChartSummary& chart : s.charts) {
        out << "  chart " << chart.id << " " << Quoted(chart.name) << ": ";
        if (chart.withheld) {
            out << "withheld\n";
            continue;
        }
        out << chart.paintType << ", textures";
        if (chart.textures.empty()) out << " none";
        for (const std::string& texture : chart.textures) out << ' ' << texture;
        out << ", " << chart.columns << " columns x " << chart.rows
            << " rows: " << Plural(chart.colorsPlaced, "colour", "colours") << " placed, "
            << Plural(chart.emptyCells, "empty cell", "empty cells") << ", "
            << Plural(chart.blankCells, "blank cell", "blank cells") << "; "
            << Plural(chart.variations, "variation", "variations") << '\n';
    }
    out << "  withheld for \"no\": " << Plural(s.withheldTextures, "texture", "textures") << ", "
        << Plural(s.withheldCharts, "chart", "charts") << ", "
        << Plural(s.withheldColors, "colour", "colours") << ", "
        << Plural(s.withheldGlosses, "gloss", "glosses") << ", "
        << Plural(s.withheldProducts, "product", "products") << '\n';
    out << "  " << Plural(s.elements, "variation element", "variation elements") << ": " << s.announced
        << " announced (\"Nyhet\"), " << s.withheldChart << " for a withheld chart, "
        << s.chartWithoutTextures << " for a chart without textures, " << s.withheldColor
        << " for a withheld colour (a blank cell), " << s.withheldProduct << " for a withheld product, "
        << s.withErrors << " with errors, " << s.repeated << " repeated and dropped; the other " << s.kept
        << " times their charts' textures give " << Plural(s.variations, "variation", "variations") << '\n';
    out << "  " << Plural(result.Count(Severity::Error), "error", "errors") << ", "
        << Plural(result.Count(Severity::Warning), "warning", "warnings") << '\n';
}

int CheckStatus(const CheckResult& result) {
    if (!result.readable) return 3;
    if (result.Count(Severity::Error) != 0) return 2;
    return result.Count(Severity::Warning) != 0 ? 1 : 0;
}

}  // namespace tools
