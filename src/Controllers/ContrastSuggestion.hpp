#pragma once
// A sold paint that would bring a failing pair's first surface (the door or window, the
// wall's face) to pass against the other surface: its variation, how far its colour is
// from the surface's colour now (CIEDE2000) and its score under the rule.

#include <memory>

#include "src/Catalogue/ProductVariation.hpp"
#include "src/Contrast/ContrastRule.hpp"
#include "src/Contrast/Lrv.hpp"

namespace vinra {

struct ContrastSuggestion {
    std::shared_ptr<ProductVariation> variation;
    double deltaE = 0;
    Lrv lrv;
    ContrastScore score;
    ContrastRule rule = ContrastRule::Tek17;
};

}  // namespace vinra
