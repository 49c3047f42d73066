#pragma once
// What the colour manager controller asks of its dialog.

#include <memory>
#include <set>
#include <vector>

#include "src/Catalogue/ProductVariation.hpp"

namespace vinra {

class IColorManagerView {
public:
    virtual void Close(bool accepted) = 0;
    virtual void SetColorCharts(const std::vector<std::shared_ptr<ColorChart>>& charts) = 0;
    virtual void SetTextures(const std::set<std::shared_ptr<Texture>, IdLess>& textures) = 0;
    virtual void SetGlosses(const std::vector<std::shared_ptr<Gloss>>& glosses) = 0;
    virtual void SetSelectedTexture(const std::shared_ptr<Texture>& texture) = 0;
    virtual void SetProducts(const std::vector<std::shared_ptr<Product>>& products) = 0;
    virtual void SetSelectedProduct(const std::shared_ptr<Product>& product) = 0;
    virtual void SetPalette(const std::vector<std::shared_ptr<ProductVariation>>& palette) = 0;

protected:
    ~IColorManagerView() = default;
};

}  // namespace vinra
