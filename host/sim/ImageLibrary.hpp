#pragma once
// What the stand-in's image library has done since the counters were last reset,
// so that a test or benchmark can see work that a cache should have saved.

#include <cstdint>

namespace host::sim {

struct ImageCounters {
    std::uint64_t decodes = 0;     // decoder runs (GX::Image made from bytes), read or not
    std::uint64_t imagesMade = 0;  // native images made by size
    std::uint64_t drawings = 0;    // images drawn and rectangles filled through a NativeContext
};

class ImageLibrary {
public:
    static const ImageCounters& Counters();
    static void ResetCounters();
};

}  // namespace host::sim
