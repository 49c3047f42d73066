/*
 * Reads an identity from a text file line by line, passing over blank and # lines, and throws at
 * the first other line that is not a lone, valid mdid entry.
 */
#include "host/sim/ModuleIdentity.hpp"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace host::sim {

ModuleIdentity ReadModuleIdentity(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the module identity " + path);
    ModuleIdentity identity;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#') continue;
        long long resource = 0, developer = 0, local = 0;
        // Numbers are parsed wider than their fields so that the range checks see the true value:
        // 4294967296 is refused here, where the cast alone would turn it into 0.
        constexpr long long most = std::numeric_limits<std::uint32_t>::max();
        // Skipping whitespace up to the end lets a trailing carriage return pass but not a fourth
        // value.
        if (keyword != "mdid" || found || !(words >> resource >> developer >> local) ||
            !(words >> std::ws).eof() || resource <= 0 || resource > 32767 || developer <= 0 ||
            developer > most || local <= 0 || local > most)
            throw std::runtime_error("malformed module identity in " + path + ": " + line);
        identity = {static_cast<int>(resource), static_cast<std::uint32_t>(developer),
                    static_cast<std::uint32_t>(local)};
        found = true;
    }
    if (!found) throw std::runtime_error("no module identity in " + path);
    return identity;
}

}  // namespace host::sim
