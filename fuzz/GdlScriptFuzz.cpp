// Fuzz entry of the stand-in host's master script runner: the bytes are a library
// part as the host reads it (Windows-1252), run as the host runs it when the library
// is loaded, with its materials defined in a project. A script error is an answer;
// anything else is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/api/GSRoot.hpp"
#include "host/sim/GdlScript.hpp"

namespace {

// What a result promises: every material's texture is one of the result's textures.
void Check(const host::sim::GdlResult& result) {
    for (const auto& material : result.materials)
        if (material.texture != nullptr &&
            (material.texture < result.textures.data() ||
             material.texture >= result.textures.data() + result.textures.size()))
            __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string script = GS::UniString(bytes, CC_WinWestern).ToU16();
    try {
        Check(host::sim::RunGdlScript(script));
    } catch (const host::sim::GdlError& e) {
        Check(e.Defined());
    }
    return 0;
}
