#include "src/Schedule/PaintLitres.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace vinra {

double LitresNeeded(double area, double spread, unsigned coats, double waste) {
    return area * coats / spread * (1 + waste);
}

Purchase CansToBuy(double litres, const std::vector<double>& sizes) {
    Purchase purchase;
    // Centilitres, so that sizes such as 0.68 add up exactly.
    std::vector<std::int64_t> units;
    for (double size : sizes) {
        const auto cl = static_cast<std::int64_t>(std::llround(size * 100));
        if (cl >= 1 && units.size() < 1000 && std::find(units.begin(), units.end(), cl) == units.end()) units.push_back(cl);
    }
    if (units.empty() || !(litres > 0)) return purchase;
    std::sort(units.rbegin(), units.rend());
    const std::int64_t largest = units.front();
    std::int64_t divisor = 0;
    for (std::int64_t unit : units) divisor = std::gcd(divisor, unit);
    // The need in centilitres, a hair under a whole one read as that one.
    std::int64_t need = static_cast<std::int64_t>(std::ceil(litres * 100 - 1e-6));

    // An order has fewer than largest / divisor smaller cans: any that many hold a
    // subset whose litres are a whole number of the largest cans, which hold the same
    // in fewer cans. So beyond that bound (and one more can for the top-up) the order
    // is the largest cans, and only the rest needs the search below.
    // Sizes of no common divisor (999.99 and 1000) would make that bound vast: it is
    // held to 10 000 litres, past which the order is the largest cans all the same.
    const std::int64_t bound = std::min<std::int64_t>((largest / divisor + 1) * largest, 1000000);
    std::int64_t leading = 0;
    if (need > bound) {
        leading = (need - bound) / largest;
        need -= leading * largest;
    }

    // Fewest cans for each amount up to need + largest; the first amount at or over the
    // need that can be made is the fewest litres, made with its fewest cans.
    const std::int64_t top = need + largest;
    constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> fewest(static_cast<std::size_t>(top + 1), none);
    std::vector<std::uint16_t> last(static_cast<std::size_t>(top + 1), 0);
    fewest[0] = 0;
    for (std::int64_t amount = 1; amount <= top; ++amount)
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (units[i] > amount) continue;
            const std::uint32_t before = fewest[static_cast<std::size_t>(amount - units[i])];
            if (before != none && before + 1 < fewest[static_cast<std::size_t>(amount)]) {
                fewest[static_cast<std::size_t>(amount)] = before + 1;
                last[static_cast<std::size_t>(amount)] = static_cast<std::uint16_t>(i);
            }
        }
    std::int64_t amount = need;
    while (fewest[static_cast<std::size_t>(amount)] == none) ++amount;

    std::vector<unsigned> counts(units.size(), 0);
    counts[0] = static_cast<unsigned>(leading);
    for (std::int64_t rest = amount; rest > 0;) {
        const std::uint16_t i = last[static_cast<std::size_t>(rest)];
        ++counts[i];
        rest -= units[i];
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (counts[i] == 0) continue;
        purchase.cans.push_back({static_cast<double>(units[i]) / 100, counts[i]});
        purchase.count += counts[i];
    }
    purchase.litres = static_cast<double>(amount + leading * largest) / 100;
    return purchase;
}

}  // namespace vinra
