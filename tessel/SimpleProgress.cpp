/*
 * Gathers progress as fractions of the total until the listener is due.
 */
#include "tessel/SimpleProgress.hpp"

namespace tessel {

SimpleProgress::SimpleProgress(std::u16string title) : title(std::move(title)) {}

void SimpleProgress::Step(double amount) {
    done += amount;
    const double progress = GetProgress();
    pending += progress - lastReported;
    lastReported = progress;
    // With total 200, steps of 1 add 0.005 each: the second notifies.
    if (pending >= threshold && listener) {
        listener();
        pending = 0;
    }
}

}  // namespace tessel
