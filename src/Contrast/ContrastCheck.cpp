#include "src/Contrast/ContrastCheck.hpp"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "host/api/ACAPinc.hpp"

namespace vinra {

namespace {

std::map<std::pair<ContrastPair, ContrastRule>, bool>& Verdicts() {
    static std::map<std::pair<ContrastPair, ContrastRule>, bool> verdicts;
    return verdicts;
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
    const auto found = Verdicts().find({pair, rule});
    if (found == Verdicts().end()) return std::nullopt;
    return found->second;
}

void NoteVerdict(const PairVerdict& verdict, ContrastRule rule) {
    if (verdict.checked) Verdicts()[{verdict.pair, rule}] = !verdict.score.passes;
}

void ForgetContrastVerdicts() { Verdicts().clear(); }

std::string BelowLine(const PairVerdict& v, ContrastRule rule) {
    return "Contrast: " + v.Naming() + ": LRV " + LrvText(v.firstMaterial->lrv) + " against " +
           LrvText(v.secondMaterial->lrv) + ", " + LabelledScoreText(rule, v.score.value) + ", below " +
           ThresholdText(rule) + " (" + RuleName(rule) + ")";
}

std::string NowPassesLine(const PairVerdict& v, ContrastRule rule) {
    return "Contrast: " + v.Naming(false) + " now passes: " + LabelledScoreText(rule, v.score.value) + " (" +
           RuleName(rule) + ")";
}

ContrastCheck::ContrastCheck() = default;
ContrastCheck::~ContrastCheck() = default;

void ContrastCheck::AfterPaintStep(const API_Guid& element) noexcept {
    try {
        if (index == nullptr) index = std::make_unique<PlanIndex>();
        const ContrastRule rule = contrastRule;
        ContrastReader reader(*index);
        std::vector<std::string> lines, skipped;
        for (const ContrastPair& pair : reader.PairsOf(element)) {
            const PairVerdict verdict = reader.Judge(pair, rule);
            if (!verdict.checked) {
                skipped.push_back(verdict.Naming(false));
                continue;
            }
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
