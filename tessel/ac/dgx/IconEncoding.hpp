#pragma once
// The host decoder's encoding code for an image file, told by its name.

#include <string>

#include "host/api/GSRoot.hpp"

namespace tessel::ac::dgx {

// PNG for a name ending in ".png", JPEG for ".jpg" or ".jpeg" (in any case), and
// otherwise the code that lets the decoder tell by the file's first bytes.
Int32 IconEncoding(const std::string& name);

}  // namespace tessel::ac::dgx
