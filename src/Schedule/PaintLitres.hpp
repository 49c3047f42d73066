#pragma once
// How much paint a painted area needs, and the cans that hold it.

#include <vector>

namespace vinra {

// The waste allowance of an order when the user sets none: 10 %.
inline constexpr double defaultWaste = 0.10;

// Litres for an area in m²: area x coats / spread x (1 + waste), waste a fraction (0.1 for 10 %).
double LitresNeeded(double area, double spread, unsigned coats, double waste);

// A number of cans of one size.
struct CanCount {
    double size = 0;  // litres
    unsigned count = 0;
};

// The cans to buy, largest size first, and what they hold together.
struct Purchase {
    std::vector<CanCount> cans;
    double litres = 0;
    unsigned count = 0;
};

// The cans of the given sizes (litres) that hold at least the litres needed: the
// fewest litres over the need, and of those the fewest cans. Sizes are taken to the
// centilitre. No sizes (or none of a centilitre or more), or no need, buys nothing.
// Time and memory grow with the largest size over the sizes' common divisor, not with
// the need: a large order is mostly the largest cans.
Purchase CansToBuy(double litres, const std::vector<double>& sizes);

}  // namespace vinra
