#pragma once
// The module identity resource of an add-on, in the plain text format of resources/:
//
//   # comment
//   mdid 32500 DEVELOPER LOCAL     the resource id, the developer id, the local id

#include <cstdint>
#include <string>

namespace host::sim {

struct ModuleIdentity {
    int resourceID = 0;
    std::uint32_t developerID = 0;
    std::uint32_t localID = 0;
};

// Throws std::runtime_error naming the file when it is missing or holds no single
// well-formed identity.
ModuleIdentity ReadModuleIdentity(const std::string& path);

}  // namespace host::sim
