#pragma once
// The live contrast check: after each paint step, the pairs the painted element is
// part of are held against the chosen rule (contrastRule), and the session report gets
//
//   Contrast: door "Dør" (frame and leaf) against wall "Vegg" side 1: LRV 44.71 against 28.62, K 0.36, below 0.40 (TEK17)
//
// for each pair below the rule, once for a pair of the step that passes now and that
// an earlier check found below, whatever lifted it since (this step, an undo, another
// command: "... now passes: K 0.70 (TEK17)"), and one line naming the pairs it could
// not check. A pair is known to have been below when a check of this project said so
// (this one or the contrast window); one never checked before is not said to pass now.
//
// Nothing here fails a paint step: a failure of the check is reported and the step
// stands. The plan index is the one kept for the host session (KeptPlanIndex), read
// whole once and kept current from the host's element notifications, so a step's
// check costs the same in a small project as in a large one. Where the add-on is not
// told of element changes, the index is read at the first check of a painting run and
// serves the run.

#include <memory>

#include "host/api/APIdefs.hpp"
#include "src/Contrast/ContrastPairs.hpp"

namespace vinra {

class ContrastCheck {
public:
    ContrastCheck();
    ~ContrastCheck();
    ContrastCheck(const ContrastCheck&) = delete;
    ContrastCheck& operator=(const ContrastCheck&) = delete;

    // Checks the pairs of the element a paint step has just changed; never throws.
    void AfterPaintStep(const API_Guid& element) noexcept;

private:
    std::unique_ptr<PlanIndex> index;  // this run's own, when no index is kept
};

// Every pair of the project judged by the rule, failing pairs first, then the passing
// ones, then those not checked, each group in the host's order of walls; each
// verdict is noted for the live check. Host errors throw TesselException.
std::vector<PairVerdict> CheckProject(ContrastRule rule);

// What the checks of this session last said of a pair under a rule: true below,
// false passing; nullopt when no check judged it.
std::optional<bool> LastSaidBelow(const ContrastPair& pair, ContrastRule rule);
void NoteVerdict(const PairVerdict& verdict, ContrastRule rule);
// Forgets every verdict, as for another project: the host may give the elements of
// the next one the GUIDs of this one's (a copy of the project, a stand-in host's
// GUIDs issued in order), whose pairs no check of it has judged. Never throws.
void ForgetContrastVerdicts() noexcept;

// The report line of a pair below its rule, and of one that now passes.
std::string BelowLine(const PairVerdict& verdict, ContrastRule rule);
std::string NowPassesLine(const PairVerdict& verdict, ContrastRule rule);

}  // namespace vinra
