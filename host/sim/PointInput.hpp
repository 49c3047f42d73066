#pragma once
// The scripted user's side of point input: the answers waiting for the add-on's
// requests, in order, and the prompts the add-on showed. While the host waits for an
// answer the user may do something else first (press a palette button), which runs
// re-entrantly and may cancel the input.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/api/APICommandRecords.hpp"

namespace host::sim {

struct PointAnswer {
    enum class Kind { ClickElement, ClickEmptySpace, Cancel };
    Kind kind = Kind::Cancel;
    API_Guid element{};   // the element clicked
    API_Coord3D point{};  // where: on the element's 3D model, or in empty space
    // Runs while the host waits, before the answer is given (a palette button press).
    std::function<void()> whileWaiting;
};

class PointInput {
public:
    void Queue(PointAnswer answer) { answers.push_back(std::move(answer)); }
    std::size_t Pending() const { return answers.size(); }
    bool Waiting() const { return waiting; }
    // The prompts of every request, oldest first.
    const std::vector<std::string>& Prompts() const { return prompts; }

    // Serves a request: records the prompt, takes the next answer, runs what the user
    // does while waiting, and gives the answer to fill unless the input was cancelled
    // meanwhile. No answer left means the user cancels. A request made while one waits
    // is refused.
    GSErrCode Request(API_GetPointType* request,
                      const std::function<GSErrCode(const PointAnswer&, API_GetPointType*)>& fill);
    // Who plays the user while a request finds no answer queued: each call does one
    // thing the user does while the host waits (queues an answer, presses a button
    // that cancels the input, ...), and false when there is nothing more to do.
    void SetSupplier(std::function<bool()> value) { supplier = std::move(value); }
    // Cancels the waiting request; without one there is nothing to do.
    void Cancel() {
        if (waiting) cancelled = true;
    }

private:
    std::deque<PointAnswer> answers;
    std::vector<std::string> prompts;
    bool waiting = false;
    bool cancelled = false;
    std::function<bool()> supplier;
};

}  // namespace host::sim
