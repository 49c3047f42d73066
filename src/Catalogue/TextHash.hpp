#pragma once
// A hash of a UTF-16 text that can be made from the hashes of its pieces: the hash
// of two texts joined is the join of their hashes. The composed names of a load's
// variations are hashed from their few pieces, each hashed once per load, instead of
// character by character; a name composed anywhere else hashes the same. The hash is
// a polynomial in the text's code units (each plus one) modulo 2^64, mixed when it
// is folded into a table's 32 bits so that each of them depends on every unit.

#include <cstdint>
#include <string_view>

namespace vinra {

class TextHash {
public:
    // The hash of the empty text.
    TextHash() = default;
    explicit TextHash(std::u16string_view text) : sum(SumOf(text)), power(PowerOf(text.size())) {}

    // The hash of this text followed by next's.
    TextHash Then(const TextHash& next) const {
        return TextHash(sum * next.power + next.sum, power * next.power);
    }

    // The hash in a table's 32 bits.
    std::uint32_t Folded() const { return Fold(sum); }

    // The text's hash in a table's 32 bits, as TextHash(text).Folded() gives it.
    static std::uint32_t FoldedOf(std::u16string_view text) { return Fold(SumOf(text)); }

    bool operator==(const TextHash& other) const { return sum == other.sum && power == other.power; }

private:
    static constexpr std::uint64_t base = 0x9E3779B97F4A7C15;  // odd, so its powers never vanish
    static constexpr std::uint64_t base2 = base * base, base3 = base2 * base, base4 = base3 * base;

    TextHash(std::uint64_t textSum, std::uint64_t textPower) : sum(textSum), power(textPower) {}

    // A unit's term, never 0, so that leading zero units count as well.
    static std::uint64_t Term(char16_t unit) { return std::uint64_t(unit) + 1; }
    // The units taken four at a time, so that one multiplication, not four, waits on
    // the one before.
    static std::uint64_t SumOf(std::u16string_view text) {
        std::uint64_t s = 0;
        const char16_t* unit = text.data();
        std::size_t left = text.size();
        for (; left >= 4; left -= 4, unit += 4)
            s = s * base4 + Term(unit[0]) * base3 + Term(unit[1]) * base2 + Term(unit[2]) * base + Term(unit[3]);
        for (; left != 0; --left, ++unit) s = s * base + Term(*unit);
        return s;
    }
    static std::uint64_t PowerOf(std::size_t length) {
        std::uint64_t p = 1, b = base;
        for (; length != 0; length >>= 1, b *= b)
            if (length & 1) p *= b;
        return p;
    }
    // Every bit of the sum reaches every bit of the result (the final mix of a
    // well-known 64-bit hash), then the halves are folded.
    static std::uint32_t Fold(std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCD;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53;
        h ^= h >> 33;
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    std::uint64_t sum = 0;    // the polynomial's value
    std::uint64_t power = 1;  // base to the text's length
};

}  // namespace vinra
