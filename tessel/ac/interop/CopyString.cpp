/*
 * Copies text into a fixed host buffer, checking the length before the first write.
 */
#include "tessel/ac/interop/CopyString.hpp"

#include <algorithm>

#include "tessel/TesselException.hpp"

namespace tessel::ac::interop {

void CopyString(const std::u16string& text, char16_t (&buffer)[257]) {
    if (text.size() > 256) throw TesselException("CopyString: limit exceeded!");
    std::copy(text.begin(), text.end(), buffer);
    // With 256 code units the terminator lands in the last element, 256.
    buffer[text.size()] = u'\0';
}

}  // namespace tessel::ac::interop
