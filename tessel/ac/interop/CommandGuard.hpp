#pragma once
// The frame every host-called command runs in: standard output and error are
// captured for the command and written into the session report when it ends; a
// failure that escapes is caught, printed to the captured error stream and
// announced with an alert.

#include <functional>

namespace tessel::ac::interop {

// Runs command inside the guard; false when a failure was caught.
bool RunGuarded(const std::function<void()>& command);

}  // namespace tessel::ac::interop
