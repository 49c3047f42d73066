#pragma once
// Progress as done out of total, telling its listener whenever it has moved by at
// least the threshold since the listener last heard of it.

#include <functional>
#include <string>

#include "tessel/IProgress.hpp"

namespace tessel {

class SimpleProgress : public IProgress {
public:
    explicit SimpleProgress(std::u16string title = u"");

    double GetProgress() const override { return done / total; }
    bool IsFinished() const override { return finished; }
    void SetTotal(double value) override { total = value; }
    void Step(double amount) override;
    void SetFinished(bool value) { finished = value; }

    double threshold = 0.01;
    std::function<void()> listener;
    std::u16string title;

private:
    double total = 1.0;
    double done = 0;
    bool finished = false;
    double lastReported = 0;
    double pending = 0;
};

}  // namespace tessel
