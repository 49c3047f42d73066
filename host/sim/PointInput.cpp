/*
 * Serves one point request at a time from the queued answers, asking the supplier when none is
 * queued; user actions run meanwhile can cancel it before fill is called.
 */
#include "host/sim/PointInput.hpp"

#include <cstring>

namespace host::sim {

GSErrCode PointInput::Request(API_GetPointType* request,
                              const std::function<GSErrCode(const PointAnswer&, API_GetPointType*)>& fill) {
    if (request == nullptr) return APIERR_BADPARS;
    if (waiting) return APIERR_REFUSEDCMD;
    prompts.emplace_back(request->prompt, strnlen(request->prompt, sizeof request->prompt));
    if (answers.empty() && !supplier) return APIERR_CANCEL;

    waiting = true;
    cancelled = false;
    // Clears the flag on exceptions too, or later requests would be refused.
    struct EndWait {
        bool& waiting;
        ~EndWait() { waiting = false; }
    } endWait{waiting};
    // With nothing queued, the supplier plays the user while the host waits.
    while (answers.empty() && !cancelled && supplier && supplier()) {
    }
    // A cancel at this point leaves queued answers for the next request.
    if (cancelled || answers.empty()) return APIERR_CANCEL;
    const PointAnswer answer = std::move(answers.front());
    answers.pop_front();
    if (answer.whileWaiting) answer.whileWaiting();
    // From here Cancel has no effect, and fill may itself make a request.
    waiting = false;
    if (cancelled || answer.kind == PointAnswer::Kind::Cancel) return APIERR_CANCEL;
    return fill(answer, request);
}

}  // namespace host::sim
