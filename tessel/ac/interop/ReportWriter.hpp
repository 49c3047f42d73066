#pragma once
// A stream writer whose captured text goes into the host's session report at its end,
// after the failure alert when a command failed.

#include "tessel/ac/interop/StreamWriter.hpp"

namespace tessel::ac::interop {

class ReportWriter : public StreamWriter {
public:
    using StreamWriter::StreamWriter;
    ~ReportWriter() override;

    void Flush() override;
    void SetFailed(bool value) { failed = value; }

private:
    bool failed = false;
};

// The alert written before the captured text of a failed command.
inline constexpr const char* commandFailedAlert =
    "Hmmm... something went awfully wrong. Check 'File->Info->Session Report' for further details!";

}  // namespace tessel::ac::interop
