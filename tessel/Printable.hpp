#pragma once
// A record that can write its text form to a narrow stream.

#include <ostream>

namespace tessel {

template <typename T>
class Printable {
public:
    virtual void Print(std::ostream& out) const = 0;

protected:
    ~Printable() = default;
};

}  // namespace tessel
