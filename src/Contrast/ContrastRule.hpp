#pragma once
// The visual-contrast rules of building codes that the contrast check holds two
// surfaces against, each a score of the two surfaces' light reflectance values
// (LRV, CIE Y on 0 to 100) and a threshold that a score at or above passes:
//
//   TEK17      K = (hi - lo) / hi, at least 0.40 (hi = 0: K = 0, which fails)
//   BS 8300    hi - lo points, at least 30
//   AS 1428.1  125 (hi - lo) / (hi + lo + 25) %, at least 30
//
// with hi the lighter LRV and lo the darker. The rules assume matt surfaces.

#include <optional>
#include <string>
#include <string_view>

namespace vinra {

enum class ContrastRule { Tek17, Bs8300, As1428 };

inline constexpr ContrastRule contrastRules[] = {ContrastRule::Tek17, ContrastRule::Bs8300,
                                                 ContrastRule::As1428};

// The rule the model check holds pairs against: the contrast window's choice, TEK17
// when the add-on loads.
extern ContrastRule contrastRule;

struct ContrastScore {
    double value = 0;
    bool passes = false;
};

// The score of two LRVs, in either order, by the rule. A score within 1e-9 below the
// threshold counts as at it, so that a difference of two decimal LRVs that is exactly
// the threshold on paper passes as the rule says.
ContrastScore Score(ContrastRule rule, double lrvA, double lrvB);
double Threshold(ContrastRule rule);

// "TEK17", "BS 8300", "AS 1428.1".
std::string RuleName(ContrastRule rule);
// The key of a command line: "tek17", "bs8300", "as1428"; nullopt for any other text.
std::optional<ContrastRule> RuleFromKey(std::string_view key);
// A score as people read it: "0.36", "16.09 points", "20.5 %".
std::string ScoreText(ContrastRule rule, double value);
// A score with the letter of its rule where it has one: "K 0.36", "16.09 points".
std::string LabelledScoreText(ContrastRule rule, double value);
// The threshold: "0.40", "30".
std::string ThresholdText(ContrastRule rule);

}  // namespace vinra
