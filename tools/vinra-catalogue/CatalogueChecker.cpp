/*
 * Turns the outcome of a catalogue check into printed text and an exit status, and compares it
 * with the output of an earlier check. The check itself is done by check::Checker; the rest works
 * on the CheckResult it returns. The comparison reads back the finding lines that PrintCheck
 * writes, so the line format there and the pattern in ReadKnownFindings must change together.
 * MarkKnown has to run before PrintCheck and CheckStatus, since both go by the known flag it sets
 * on the findings.
 */
#include "tools/vinra-catalogue/CatalogueChecker.hpp"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <unordered_map>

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
        // The cast matters where char is signed: the bytes of a UTF-8 letter such as "å" would be
        // negative there, compare below 0x20 and be escaped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            // An escape is four characters and the terminator, such as \x07 for byte 7, so eight
            // bytes are enough.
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

// Equals Count until MarkKnown has set a flag.
std::size_t CheckResult::CountNew(Severity severity) const {
    return static_cast<std::size_t>(std::count_if(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.severity == severity && !f.known;
    }));
}

std::string KnownFinding(Severity severity, const std::string& text) {
    static const std::regex lineNumber("\\bline [0-9]+");
    // OneLine is applied here too, so that a fresh finding equals its printed form. Text read back
    // is already escaped and passes through unchanged.
    return (severity == Severity::Error ? "error: " : "warning: ") +
           std::regex_replace(OneLine(text), lineNumber, "line #");
}

// Gives one key for each matching line and keeps duplicates, because MarkKnown counts them.
// Summary lines have no line and column before their kind and do not match.
std::vector<std::string> ReadKnownFindings(std::istream& output) {
    // The file name may hold anything but a line end; the first ":LINE:COLUMN: kind: "
    // ends it.
    static const std::regex findingLine("^.*?:[0-9]+:[0-9]+: (error|warning): (.*)$");
    std::vector<std::string> known;
    std::smatch match;
    for (std::string line; std::getline(output, line);) {
        // getline leaves the carriage return of a CRLF file on the line, and "." does not match
        // one, so the whole line would fail to match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::regex_match(line, match, findingLine))
            known.push_back(KnownFinding(match[1] == "error" ? Severity::Error : Severity::Warning, match[2]));
    }
    return known;
}

// Matches by count, not by mere presence: with a key twice in known and three such findings, the
// first two are marked and the third stays new. With three in known and one finding, knownGone
// becomes 2.
void MarkKnown(CheckResult& result, const std::vector<std::string>& known, const std::string& from) {
    std::unordered_map<std::string, std::size_t> left;
    for (const std::string& key : known) ++left[key];
    for (Finding& finding : result.findings) {
        auto entry = left.find(KnownFinding(finding.severity, finding.text));
        if (entry == left.end() || entry->second == 0) continue;
        --entry->second;
        finding.known = true;
    }
    result.knownFrom = from;
    result.knownGone = 0;
    // Used-up keys stay in the map at zero and add nothing.
    for (const auto& [key, count] : left) result.knownGone += count;
}

CheckResult CheckCatalogue(const std::string& path) { return check::Checker(path).Run(); }

void PrintCheck(const CheckResult& result, const std::string& file, std::ostream& out) {
    if (!result.readable) {
        out << file << ": error: " << OneLine(result.readFailure) << '\n';
        return;
    }
    // Known findings are left out here but still count in the totals of the summary.
    for (const Finding& f : result.findings)
        if (!f.known)
            out << file << ':' << f.line << ':' << f.column << ": "
            << (f.severity == Severity::Error ? "error: " : "warning: ") << OneLine(f.text) << '\n';
    const CheckSummary& s = result.summary;
    out << "summary:\n";
    // The counts can be fixed text, as Checker::Run returns exactly one error when it clears
    // parsed.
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
        << s.withheldGloss << " for a withheld gloss, " << s.withErrors << " with errors, " << s.repeated
        << " repeated and dropped; the other " << s.kept << " times their charts' textures give "
        << Plural(s.variations, "variation", "variations") << '\n';
    out << "  " << Plural(result.Count(Severity::Error), "error", "errors") << ", "
        << Plural(result.Count(Severity::Warning), "warning", "warnings");
    if (!result.knownFrom.empty()) {
        const std::size_t newErrors = result.CountNew(Severity::Error),
                          newWarnings = result.CountNew(Severity::Warning);
        // New findings are a subset of all findings, so the unsigned subtraction cannot wrap: 5
        // findings with 1 new error and 1 new warning give 3 known and 2 new.
        out << ": " << result.findings.size() - newErrors - newWarnings << " known from " << result.knownFrom
            << ", " << newErrors + newWarnings << " new (" << Plural(newErrors, "error", "errors") << ", "
            << Plural(newWarnings, "warning", "warnings") << ")";
        if (result.knownGone != 0)
            out << "; " << Plural(result.knownGone, "known finding", "known findings") << " no longer found";
    }
    out << '\n';
    if (result.CountNew(Severity::Error) + result.CountNew(Severity::Warning) != 0)
        out << "  the file's form: docs/catalogue-format.md; each finding: docs/catalogue-check.md\n";
}

int CheckStatus(const CheckResult& result) {
    // Must come first: an unreadable file has no findings and would otherwise end with 0.
    if (!result.readable) return 3;
    if (result.CountNew(Severity::Error) != 0) return 2;
    return result.CountNew(Severity::Warning) != 0 ? 1 : 0;
}

}  // namespace tools
