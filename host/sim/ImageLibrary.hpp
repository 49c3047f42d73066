#pragma once
// What the stand-in's image library has done since the counters were last reset,
// so that a test or benchmark can see work that a cache should have saved; and the
// library's own reading of image files (the dialog manager's resource images).
//
// The add-on reads its icon files itself and hands their bytes to the decoder: it
// decodes every file it read with content once, so the decodes count its reads too.

#include <cstdint>
#include <string>

#include "host/api/GXImage.hpp"

namespace host::sim {

struct ImageCounters {
    std::uint64_t fileReads = 0;   // image files the library read (ReadImageFile)
    std::uint64_t decodes = 0;     // decoder runs (GX::Image made from bytes), read or not
    std::uint64_t imagesMade = 0;  // native images made by size
    std::uint64_t drawings = 0;    // images drawn and rectangles filled through a NativeContext
};

class ImageLibrary {
public:
    static const ImageCounters& Counters();
    static void ResetCounters();

    // The image in the file at path, PNG or JPEG as its first bytes tell; an image
    // without a picture when the file does not read or decode.
    static GX::Image ReadImageFile(const std::string& path);
};

}  // namespace host::sim
