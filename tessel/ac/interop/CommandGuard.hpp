#pragma once
// The frame every host-called command runs in: standard output and error are
// captured for the command and written into the session report when it ends; a
// failure that escapes is caught, printed to the captured error stream and
// announced with an alert.

#include <functional>
#include <string>

#include "host/api/GSRoot.hpp"

namespace tessel::ac::interop {

// Runs command inside the guard; false when a failure was caught.
bool RunGuarded(const std::function<void()>& command);

// The text the guard prints for the exception being handled: "LOAD FAILED! " and
// what() for a standard exception, "LOAD FAILED!! " and Boost's diagnostic
// information for another Boost exception, "LOAD FAILED!!! " and what can be told
// of anything else. Call it only inside a handler.
std::string CurrentFailureText();

// The edge of a dialog or palette handler: a failure of handler is caught and
// reported as a guarded command reports it (the failure's text and the alert), and
// does not leave. False when a failure was caught.
bool RunAtHandlerEdge(const std::function<void()>& handler);

// The edge of every entry the host calls into the add-on: nothing may leave it into
// the host, which would end the host. A failure is written straight to the session
// report, as a guarded command reports it (the alert, then the guard's text), and
// onFailure is returned in place of the entry's result.
GSErrCode CallFromHost(const std::function<GSErrCode()>& entry, GSErrCode onFailure);

}  // namespace tessel::ac::interop
