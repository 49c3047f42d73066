#pragma once
// How far a long operation has come.

namespace tessel {

class IProgress {
public:
    virtual double GetProgress() const = 0;
    virtual bool IsFinished() const = 0;
    virtual void SetTotal(double total) = 0;
    virtual void Step(double amount) = 0;

protected:
    ~IProgress() = default;
};

}  // namespace tessel
