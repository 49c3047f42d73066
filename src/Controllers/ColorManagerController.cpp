#include "src/Controllers/ColorManagerController.hpp"

#include <algorithm>

#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Materials/MaterialCreation.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Materials/ProjectScan.hpp"

namespace vinra {

ColorManagerController::ColorManagerController(const std::string& catalogueFileName)
    : catalogue(ReadCatalogue(catalogueFileName)) {
    ScanProjectMaterials(*catalogue, baseFill, palette);
}

void ColorManagerController::SelectPaintType(Paint_Type type, bool selectFirst) {
    paintType = type;
    std::vector<std::shared_ptr<ColorChart>> charts;
    for (const auto& chart : catalogue->ColorCharts())
        if (chart->paintType == type) charts.push_back(chart);
    if (view) view->SetColorCharts(charts);
    if (selectFirst) SelectColorChart(charts.empty() ? nullptr : charts.front(), true, true);
}

void ColorManagerController::SelectColorChart(const std::shared_ptr<ColorChart>& chart, bool selectFirstColor,
                                              bool selectTexture) {
    if (chart == colorChart) return;
    colorChart = chart;
    if (!chart || chart->Rows().empty() || chart->Rows().front().empty()) {
        color.reset();
        product.reset();
        gloss.reset();
        texture.reset();
        selectFirstColor = false;
    }
    if (chart && view) view->SetTextures(chart->textures);
    if (selectTexture && chart) {
        if (!chart->textures.empty())
            SelectTexture(*chart->textures.begin());
        else
            texture = catalogue->FindTexture(u"no");
    }
    if (selectFirstColor) SelectColor(chart->Rows().front().front(), true);
}

void ColorManagerController::SelectTexture(const std::shared_ptr<Texture>& newTexture) {
    if (newTexture != texture) texture = newTexture;
    if (view) view->SetSelectedTexture(texture);
}

void ColorManagerController::SelectColor(const std::shared_ptr<Color>& newColor, bool selectFirstGloss) {
    if (!newColor || newColor->GetLabel().empty() || newColor == color) return;
    color = newColor;
    std::vector<std::shared_ptr<Gloss>> glosses;
    // Without a chart and texture nothing is offered in any gloss.
    if (texture && colorChart)
        for (const auto& g : color->glosses)
            if (!catalogue
                     ->ProductsFor(texture->Id(), colorChart->Id(), color->Id(), std::u16string(GlossKey(*g)))
                     .empty())
                glosses.push_back(g);
    if (view) view->SetGlosses(glosses);
    if (selectFirstGloss) SelectGloss(glosses.empty() ? nullptr : glosses.front(), true);
}

void ColorManagerController::SelectGloss(const std::shared_ptr<Gloss>& newGloss, bool selectFirstProduct) {
    if (!newGloss) {
        if (view) view->SetProducts({});
        return;
    }
    gloss = newGloss;
    std::vector<std::shared_ptr<Product>> products;
    if (texture && colorChart && color)
        products = catalogue->ProductsFor(texture->Id(), colorChart->Id(), color->Id(),
                                          std::u16string(GlossKey(*gloss)));
    if (view) view->SetProducts(products);
    if (selectFirstProduct && !products.empty()) SelectProduct(products.front());
}

void ColorManagerController::SelectProduct(const std::shared_ptr<Product>& newProduct) {
    if (!newProduct) return;
    product = newProduct;
    if (view) view->SetSelectedProduct(product);
}

void ColorManagerController::AddToPalette() {
    if (!color || !product || !gloss || !texture) return;
    auto variation = catalogue->FindVariation(*texture, *color, *product, *gloss);
    for (const auto& listed : palette)
        if (listed->Name() == variation->Name()) return;
    const std::u16string name = MaterialName(*variation);
    auto queued = std::find(removedMaterialNames.begin(), removedMaterialNames.end(), name);
    if (queued != removedMaterialNames.end()) removedMaterialNames.erase(queued);
    palette.push_back(variation);
    if (view) view->SetPalette(palette);
}

void ColorManagerController::RemoveFromPalette(const std::shared_ptr<ProductVariation>& variation) {
    auto listed = std::find(palette.begin(), palette.end(), variation);
    if (listed != palette.end()) palette.erase(listed);
    removedMaterialNames.push_back(MaterialName(*variation));
    if (view) view->SetPalette(palette);
}

void ColorManagerController::CreateMaterials() {
    vinra::CreateMaterials({palette, baseFill, masterScriptCounter, objects, removedMaterialNames});
}

}  // namespace vinra
