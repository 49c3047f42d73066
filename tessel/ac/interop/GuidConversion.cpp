#include "tessel/ac/interop/GuidConversion.hpp"

#include <algorithm>
#include <cstring>

namespace tessel::ac::interop {

namespace {

// Reverses bytes 0-3, 4-5 and 6-7 of 16; the rest stay.
std::array<std::uint8_t, 16> Permuted(const std::uint8_t* bytes) {
    std::array<std::uint8_t, 16> out;
    std::copy(bytes, bytes + 16, out.begin());
    std::reverse(out.begin(), out.begin() + 4);
    std::reverse(out.begin() + 4, out.begin() + 6);
    std::reverse(out.begin() + 6, out.begin() + 8);
    return out;
}

}  // namespace

Guid ToModelGuid(const API_Guid& guid) {
    std::uint8_t bytes[16];
    std::memcpy(bytes, &guid, sizeof bytes);
    return Permuted(bytes);
}

API_Guid ToHostGuid(const Guid& guid) {
    std::array<std::uint8_t, 16> bytes = Permuted(guid.data());
    API_Guid host;
    std::memcpy(&host, bytes.data(), sizeof host);
    return host;
}

}  // namespace tessel::ac::interop
