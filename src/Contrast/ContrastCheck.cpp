/*
 * Judges contrast pairs either for one painted element or for the whole project, and keeps the
 * last checked verdict of a pair per rule until ForgetContrastVerdicts clears it. AfterPaintStep
 * picks a plan index, has a ContrastReader find and judge the element's pairs, compares passing
 * ones with the kept verdict and then writes the lines to the session report. CheckProject judges
 * the pairs of all walls, notes them in the same tables and returns them sorted. Hence a pair that
 * the project check found below can be reported as passing by a later paint step.
 */
#include "src/Contrast/ContrastCheck.hpp"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <set>
#include <string>
#include <utility>

#include "host/api/ACAPinc.hpp"
#include "src/Contrast/KeptPlanIndex.hpp"

namespace vinra {

namespace {

// Per rule, what the last check said of each pair: true below.
using VerdictMap = std::unordered_map<ContrastPair, bool, ContrastPairHash>;
VerdictMap& Verdicts(ContrastRule rule) {
    // The enum value is the slot, so a rule added to ContrastRule must join contrastRules too, or
    // its index would run past the array.
    static VerdictMap verdicts[std::size(contrastRules)];
    return verdicts[static_cast<std::size_t>(rule)];
}

void Report(const std::string& line) noexcept {
    try {
        // Nothing more to be done when the report itself cannot be written.
        ACAPI_WriteReport(GS::UniString(line, CC_UTF8), false);
    } catch (...) {
    }
}

}  // namespace

std::optional<bool> LastSaidBelow(const ContrastPair& pair, ContrastRule rule) {
    const VerdictMap& verdicts = Verdicts(rule);
    const auto found = verdicts.find(pair);
    if (found == verdicts.end()) return std::nullopt;
    return found->second;
}

void NoteVerdict(const PairVerdict& verdict, ContrastRule rule) {
    // A pair that could not be checked keeps its earlier verdict, so one found below before can
    // still be told to pass later.
    if (verdict.checked) Verdicts(rule)[verdict.pair] = !verdict.score.passes;
}

void ForgetContrastVerdicts() {
    for (ContrastRule rule : contrastRules) Verdicts(rule).clear();
}

// Needs a checked verdict, as both material pointers are followed.
std::string BelowLine(const PairVerdict& v, ContrastRule rule) {
    return "Contrast: " + v.Naming() + ": LRV " + LrvText(v.firstMaterial->lrv) + " against " +
           LrvText(v.secondMaterial->lrv) + ", " + LabelledScoreText(rule, v.score.value) + ", below " +
           ThresholdText(rule) + " (" + RuleName(rule) + ")";
}

std::string NowPassesLine(const PairVerdict& v, ContrastRule rule) {
    return "Contrast: " + v.Naming(false) + " now passes: " + LabelledScoreText(rule, v.score.value) + " (" +
           RuleName(rule) + ")";
}

std::vector<PairVerdict> CheckProject(ContrastRule rule) {
    const PlanIndex index;
    ContrastReader reader(index);
    const std::vector<ContrastPair> pairs = reader.AllPairs();
    std::vector<PairVerdict> verdicts;
    verdicts.reserve(pairs.size());
    for (const ContrastPair& pair : pairs) verdicts.push_back(reader.Judge(pair, rule));
    Verdicts(rule).reserve(Verdicts(rule).size() + pairs.size());
    for (const PairVerdict& v : verdicts) NoteVerdict(v, rule);
    // Failing pairs first, then the passing ones, then those not checked.
    std::stable_partition(verdicts.begin(), verdicts.end(), [](const PairVerdict& v) { return v.checked; });
    // Both partitions are stable and so keep the order within each group: passing A, unchecked B,
    // failing C becomes A, C, B and then C, A, B.
    std::stable_partition(verdicts.begin(), verdicts.end(),
                          [](const PairVerdict& v) { return v.checked && !v.score.passes; });
    return verdicts;
}

ContrastCheck::ContrastCheck() = default;
ContrastCheck::~ContrastCheck() = default;

void ContrastCheck::AfterPaintStep(const API_Guid& element) noexcept {
    try {
        const PlanIndex* plan = nullptr;
        if (KeptPlanIndex::Observing()) {
            plan = &KeptPlanIndex::Current();
        } else {
            // Built at the first step that needs it and reused by the later steps of this object.
            if (index == nullptr) index = std::make_unique<PlanIndex>();
            plan = index.get();
        }
        // Copied once, so that judging, looking up, noting and wording all use one rule.
        const ContrastRule rule = contrastRule;
        ContrastReader reader(*plan);
        std::vector<std::string> lines, skipped;
        for (const ContrastPair& pair : reader.PairsOf(element)) {
            const PairVerdict verdict = reader.Judge(pair, rule);
            if (!verdict.checked) {
                skipped.push_back(verdict.Naming(false));
                continue;
            }
            // The old verdict must be looked up before NoteVerdict replaces it. A pair below is
            // reported at each step, but a pair that passes again only once, as it is then noted
            // as passing.
            if (!verdict.score.passes)
                lines.push_back(BelowLine(verdict, rule));
            else if (LastSaidBelow(pair, rule) == true)
                lines.push_back(NowPassesLine(verdict, rule));
            NoteVerdict(verdict, rule);
        }
        if (!skipped.empty()) {
            std::string line = "Contrast: " + std::to_string(skipped.size()) +
                               (skipped.size() == 1 ? " pair" : " pairs") +
                               " not checked, a surface shows no material the host can tell: ";
            for (std::size_t i = 0; i < skipped.size(); ++i) line += (i ? "; " : "") + skipped[i];
            lines.push_back(line);
        }
        for (const std::string& line : lines) Report(line);
    } catch (const std::exception& e) {
        Report(std::string("Contrast: the check of this paint step failed, and the step stands: ") + e.what());
    } catch (...) {
        Report("Contrast: the check of this paint step failed, and the step stands.");
    }
}

}  // namespace vinra
