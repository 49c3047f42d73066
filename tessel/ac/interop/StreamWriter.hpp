#pragma once
// Redirects a standard stream (std::cout or std::cerr) into a string stream of its
// own for as long as the writer lives; the old buffer is put back at its end.

#include <ostream>
#include <sstream>

namespace tessel::ac::interop {

class StreamWriter {
public:
    explicit StreamWriter(std::ostream& target);
    virtual void Flush();
    virtual ~StreamWriter();
    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;

protected:
    std::streambuf* previous;
    std::stringstream captured;
    std::ostream& target;
};

}  // namespace tessel::ac::interop
