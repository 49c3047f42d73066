#pragma once
// What the colour manager controller asks of its dialog. Each Set call shows a list
// afresh and marks in it the controller's current choice at that level (none when
// the choice is empty or not in the list).

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "src/Catalogue/ProductVariation.hpp"

namespace vinra {

class IColorManagerView {
public:
    virtual void Close(bool accepted) = 0;
    virtual void SetColorCharts(const std::vector<std::shared_ptr<ColorChart>>& charts) = 0;
    // The current chart's textures; the grid goes back to its first position and is
    // drawn afresh with the current chart's colours.
    virtual void SetTextures(const std::set<std::shared_ptr<Texture>, IdLess>& textures) = 0;
    // The current colour's glosses; the grid marks the current colour.
    virtual void SetGlosses(const std::vector<std::shared_ptr<Gloss>>& glosses) = 0;
    virtual void SetSelectedTexture(const std::shared_ptr<Texture>& texture) = 0;
    virtual void SetProducts(const std::vector<std::shared_ptr<Product>>& products) = 0;
    virtual void SetSelectedProduct(const std::shared_ptr<Product>& product) = 0;
    // The whole palette list afresh.
    virtual void SetPalette(const std::vector<std::shared_ptr<ProductVariation>>& palette) = 0;
    // The palette list gained its last entry, or lost the entry at index (from 0).
    virtual void PaletteAppended(const std::shared_ptr<ProductVariation>& variation) = 0;
    virtual void PaletteRemoved(std::size_t index) = 0;
    // Whether an add, a removal and the create action can act has changed maybe.
    virtual void UpdateCommands() = 0;
    // The first colour the grid offers where it stands now (a cell a click can choose:
    // with a label and not greyed by the search), or none (a null pointer). No value
    // when the view has no grid to ask; the controller then takes the first colour
    // with a label on the chart's first page.
    // A search chooses the colour it found, or none; otherwise the current colour while
    // the grid offers it, else the grid's first.
    virtual std::optional<std::shared_ptr<Color>> FirstColorOffered() const { return std::nullopt; }
    // Whether the grid shows the colour where it stands, with a label and not greyed:
    // only such a colour can be added. Always true for a view without a grid.
    virtual bool Offers(const std::shared_ptr<Color>& /*color*/) const { return true; }

protected:
    ~IColorManagerView() = default;
};

}  // namespace vinra
