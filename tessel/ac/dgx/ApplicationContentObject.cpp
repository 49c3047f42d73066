/*
 * Loads the file during construction, so content and length are set together.
 */
#include "tessel/ac/dgx/ApplicationContentObject.hpp"

#include "tessel/Files.hpp"

namespace tessel::ac::dgx {

ApplicationContentObject::ApplicationContentObject(const std::string& path) {
    ReadWholeFile(path, content, length);
}

}  // namespace tessel::ac::dgx
