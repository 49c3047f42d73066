/*
 * Hashes the 16 bytes of a GUID as two words, mixing both halves and folding the high bits into
 * the low ones.
 */
#include "src/Contrast/ElementGuidHash.hpp"

#include <cstdint>
#include <cstring>

namespace vinra {

std::size_t ElementGuidHash::operator()(const API_Guid& guid) const {
    std::uint64_t words[2];
    static_assert(sizeof words == sizeof(API_Guid), "a GUID is 16 bytes");
    std::memcpy(words, &guid, sizeof guid);
    const std::uint64_t hash = (words[0] * 0x9E3779B97F4A7C15ull) ^ (words[1] + (words[0] >> 31));
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

}  // namespace vinra
