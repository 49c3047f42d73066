#pragma once

#include <string>

namespace vinra {

struct IdNamePair {
    std::u16string id;
    std::u16string name;
};

}  // namespace vinra
