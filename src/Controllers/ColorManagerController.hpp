#pragma once
// The model half of the colour manager: the catalogue of one opening, the current
// choice along the selection chain (paint type, chart, texture, colour, gloss,
// product), the palette list and the create action. It reaches the dialog only
// through IColorManagerView.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/Catalogue/ProductDB.hpp"
#include "src/Controllers/IColorManagerView.hpp"
#include "tessel/ac/FillAttribute.hpp"
#include "tessel/ac/PlanObjectCollection.hpp"

namespace vinra {

class ColorManagerController {
public:
    // Loads the catalogue from the add-on folder and scans the project's paint
    // materials into the palette list. The catalogue's loaded flag is the opener's to check.
    explicit ColorManagerController(const std::string& catalogueFileName);
    ColorManagerController(const ColorManagerController&) = delete;
    ColorManagerController& operator=(const ColorManagerController&) = delete;

    void SetView(IColorManagerView* newView) { view = newView; }

    void SelectPaintType(Paint_Type type, bool selectFirst);
    void SelectColorChart(const std::shared_ptr<ColorChart>& chart, bool selectFirstColor,
                          bool selectTexture);
    void SelectTexture(const std::shared_ptr<Texture>& texture);
    void SelectColor(const std::shared_ptr<Color>& color, bool selectFirstGloss);
    void SelectGloss(const std::shared_ptr<Gloss>& gloss, bool selectFirstProduct);
    void SelectProduct(const std::shared_ptr<Product>& product);
    void AddToPalette();
    void RemoveFromPalette(const std::shared_ptr<ProductVariation>& variation);
    void CreateMaterials();

    const ProductDB& Catalogue() const { return *catalogue; }

    tessel::ac::PlanObjectCollection objects;
    std::vector<std::u16string> removedMaterialNames;

private:
    std::unique_ptr<ProductDB> catalogue;
    IColorManagerView* view = nullptr;

public:
    Paint_Type paintType = Paint_Type::None;
    std::shared_ptr<ColorChart> colorChart;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Color> color;
    std::shared_ptr<Gloss> gloss;
    std::shared_ptr<Product> product;
    std::uint32_t masterScriptCounter = 0;
    std::vector<std::shared_ptr<ProductVariation>> palette;
    std::shared_ptr<tessel::ac::SolidFillAttribute> baseFill;
};

}  // namespace vinra
