#pragma once

#include "src/Catalogue/ProductDBElement.hpp"

namespace vinra {

class Texture : public ProductDBElement {
public:
    void Print(std::ostream& out) const override;

    std::string gsm;  // library file name of the texture's material template; empty when absent
};

}  // namespace vinra
