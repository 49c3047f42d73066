#pragma once
// Copies into the host's fixed text buffers of 256 characters and a terminator.

#include <cstddef>
#include <string>

namespace tessel::ac::interop {

// Throws TesselException "CopyString: limit exceeded!" when text is longer than 256 characters.
void CopyString(const std::u16string& text, char16_t (&buffer)[257]);

}  // namespace tessel::ac::interop
