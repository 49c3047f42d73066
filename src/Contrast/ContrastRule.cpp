/*
 * Scores two light reflectance values by a given rule, and words scores and thresholds for people.
 * Score sorts the two values itself and decides passing by the same Threshold that ThresholdText
 * prints.
 */
#include "src/Contrast/ContrastRule.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tessel/TextConversion.hpp"

namespace vinra {

using tessel::FixedText;

// AfterPaintStep reads it anew at each step, so a change takes hold from the next one.
ContrastRule contrastRule = ContrastRule::Tek17;

namespace {

constexpr double atThreshold = 1e-9;

}  // namespace

double Threshold(ContrastRule rule) {
    switch (rule) {
        case ContrastRule::Tek17: return 0.40;
        case ContrastRule::Bs8300: return 30;
        case ContrastRule::As1428: return 30;
    }
    return 0;
}

ContrastScore Score(ContrastRule rule, double lrvA, double lrvB) {
    const double hi = std::max(lrvA, lrvB), lo = std::min(lrvA, lrvB);
    double value = 0;
    // LRVs 44.71 and 28.62 give 16.09 / 44.71 = 0.36, 16.09 points, or 125 * 16.09 / 98.33 = 20.5
    // %, each below its threshold.
    switch (rule) {
        // Two surfaces of LRV 0 score 0 here instead of dividing by zero.
        case ContrastRule::Tek17: value = hi > 0 ? (hi - lo) / hi : 0; break;
        case ContrastRule::Bs8300: value = hi - lo; break;
        case ContrastRule::As1428: value = hi + lo + 25 > 0 ? 125 * (hi - lo) / (hi + lo + 25) : 0; break;
    }
    return {value, value >= Threshold(rule) - atThreshold};
}

std::string RuleName(ContrastRule rule) {
    switch (rule) {
        case ContrastRule::Tek17: return "TEK17";
        case ContrastRule::Bs8300: return "BS 8300";
        case ContrastRule::As1428: return "AS 1428.1";
    }
    return "";
}

std::optional<ContrastRule> RuleFromKey(std::string_view key) {
    if (key == "tek17") return ContrastRule::Tek17;
    if (key == "bs8300") return ContrastRule::Bs8300;
    if (key == "as1428") return ContrastRule::As1428;
    return std::nullopt;
}

std::string ScoreText(ContrastRule rule, double value) {
    switch (rule) {
        case ContrastRule::Tek17: return FixedText(value, 2);
        case ContrastRule::Bs8300: return FixedText(value, 2) + " points";
        case ContrastRule::As1428: return FixedText(value, 1) + " %";
    }
    return "";
}

std::string LabelledScoreText(ContrastRule rule, double value) {
    return (rule == ContrastRule::Tek17 ? "K " : "") + ScoreText(rule, value);
}

std::string ThresholdText(ContrastRule rule) {
    // TEK17 needs its two decimals, as 0.40 without them would read 0.
    return rule == ContrastRule::Tek17 ? FixedText(Threshold(rule), 2) : FixedText(Threshold(rule), 0);
}

}  // namespace vinra
