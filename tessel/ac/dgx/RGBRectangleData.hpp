#pragma once
// The key of a colour swatch: its colour (each channel 0 to 1) and its size in pixels.

#include <boost/container_hash/hash.hpp>

#include <cstddef>

namespace tessel::ac::dgx {

struct RGBRectangleData {
    double red = 0;
    double green = 0;
    double blue = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const RGBRectangleData& a, const RGBRectangleData& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.width == b.width &&
               a.height == b.height;
    }
    friend bool operator!=(const RGBRectangleData& a, const RGBRectangleData& b) { return !(a == b); }
};

// Boost hash: the members in declaration order, combined from seed 0.
inline std::size_t hash_value(const RGBRectangleData& data) {
    std::size_t seed = 0;
    boost::hash_combine(seed, data.red);
    boost::hash_combine(seed, data.green);
    boost::hash_combine(seed, data.blue);
    boost::hash_combine(seed, data.width);
    boost::hash_combine(seed, data.height);
    return seed;
}

}  // namespace tessel::ac::dgx
