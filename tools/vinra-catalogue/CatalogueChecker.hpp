#pragma once
// The check of a catalogue file for its maintainers: a second reading of the file,
// beside the add-on's load, that goes on past every fault. Errors are what stops the
// add-on's load, with the load's own texts; warnings are what loads but hides or
// damages colours. Each finding has its place in the file; a summary tells what the
// file holds. The record elements are read by the loader's own readers, so that a
// record the check accepts is one the load accepts.

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tools {

enum class Severity { Warning, Error };

struct Finding {
    std::size_t line = 1, column = 1;
    Severity severity = Severity::Error;
    std::string text;
    bool known = false;  // found in an earlier check's output (MarkKnown)
};

struct ChartSummary {
    std::string id, name;  // UTF-8
    bool withheld = false;
    std::string paintType;  // "interior", "exterior" or "interior/exterior"
    std::vector<std::string> textures;
    std::size_t rows = 0, columns = 0;
    std::size_t colorsPlaced = 0, emptyCells = 0, blankCells = 0;
    std::size_t variations = 0;
};

struct CheckSummary {
    std::vector<ChartSummary> charts;
    // Records withheld for the add-on's market, by kind.
    std::size_t withheldTextures = 0, withheldCharts = 0, withheldColors = 0, withheldGlosses = 0,
                withheldProducts = 0;
    // What became of the variation elements.
    std::size_t elements = 0, announced = 0, withheldChart = 0, chartWithoutTextures = 0, withheldColor = 0,
                withheldProduct = 0, withheldGloss = 0, withErrors = 0, repeated = 0, kept = 0,
                variations = 0;
};

struct CheckResult {
    // False when the file cannot be read at all; readFailure says why.
    bool readable = true;
    std::string readFailure;
    // False when the file is not a catalogue document (it does not parse, or has no
    // Root): its one error is all there is, without a summary of its records.
    bool parsed = true;
    std::vector<Finding> findings;  // in file order
    CheckSummary summary;
    // With an earlier output to compare with: its name, and how many of its findings
    // this check no longer has.
    std::string knownFrom;
    std::size_t knownGone = 0;
    std::size_t Count(Severity severity) const;
    std::size_t CountNew(Severity severity) const;  // of those not known
};

// Checks the catalogue file at path (UTF-8). Image names are looked up in the "Icons"
// folder beside it and master script templates in its "CineRenderMaterials" folder.
// Needs the add-on's resources (the loader's texts) loaded into the current host.
CheckResult CheckCatalogue(const std::string& path);

// The findings of an earlier check's output, read from its lines
// "FILE:LINE:COLUMN: error|warning: TEXT" (its other lines are passed over), as
// KnownFinding keys.
std::vector<std::string> ReadKnownFindings(std::istream& output);

// A finding as it is compared with an earlier output: its kind and its text, with
// every "line N" in the text as "line #", so that a finding stays the same one when
// the lines above it or those it names move.
std::string KnownFinding(Severity severity, const std::string& text);

// Marks each finding of result that the earlier output (named from) holds as known;
// each line of it stands for one finding.
void MarkKnown(CheckResult& result, const std::vector<std::string>& known, const std::string& from);

// "FILE:LINE:COLUMN: error|warning: TEXT" for each finding that is not known, then the
// summary.
void PrintCheck(const CheckResult& result, const std::string& file, std::ostream& out);

// 0 clean, 1 warnings only, 2 errors, 3 the file cannot be read; known findings do
// not count.
int CheckStatus(const CheckResult& result);

}  // namespace tools
