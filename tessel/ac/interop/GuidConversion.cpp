/*
 * Converts GUIDs between the host's byte order and the model's, and parses GUID text. Both
 * directions share one permutation; parsing builds the model order, which is how the text reads,
 * and converts it at the end.
 */
#include "tessel/ac/interop/GuidConversion.hpp"

#include <algorithm>
#include <cstring>

#include "tessel/TesselException.hpp"

namespace tessel::ac::interop {

namespace {

// Reverses bytes 0-3, 4-5 and 6-7 of 16; the rest stay.
std::array<std::uint8_t, 16> Permuted(const std::uint8_t* bytes) {
    // The text c548a432-7983-44cd starts with bytes c5 48 a4 32 79 83 44 cd, which become 32 a4 48
    // c5 83 79 cd 44.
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

API_Guid HostGuidFromText(const std::string& text) {
    std::string digits = text;
    // 38 characters are 36 plus two braces. A single brace is not stripped, so the length check
    // below rejects it.
    if (digits.size() == 38 && digits.front() == '{' && digits.back() == '}') digits = digits.substr(1, 36);
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Guid guid{};
    std::size_t byte = 0;
    bool valid = digits.size() == 36;
    for (std::size_t i = 0; valid && i < digits.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash) {
            valid = digits[i] == '-';
            continue;
        }
        const int high = hex(digits[i]);
        // Steps i to the second digit of the pair. The groups have even lengths, so in valid text
        // a pair never straddles a dash.
        const int low = ++i < digits.size() ? hex(digits[i]) : -1;
        valid = high >= 0 && low >= 0 && byte < guid.size();
        if (valid) guid[byte++] = static_cast<std::uint8_t>(high << 4 | low);
    }
    if (!valid || byte != guid.size()) throw TesselException("Invalid GUID text: " + text);
    return ToHostGuid(guid);
}

}  // namespace tessel::ac::interop
