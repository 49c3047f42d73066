#pragma once
// The model half of the colour manager: the catalogue of one opening, the current
// choice along the selection chain (paint type, chart, texture, colour, gloss,
// product), the palette list and the create action. It reaches the dialog only
// through IColorManagerView.
//
// The chain is a derived state: after any choice everything below it is worked out
// afresh from the choices above, so every list offers only what belongs to them and
// the current choice at each level is one the list offers (or none).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "src/Catalogue/ProductDB.hpp"
#include "src/Controllers/IColorManagerView.hpp"
#include "src/Materials/MaterialUses.hpp"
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
    // How many columns of the grid the window shows at its first position: the
    // first colour chosen on a chart is one of those. 0 (the default) takes whole rows.
    void SetColumnsShown(std::size_t columns) { columnsShown = columns; }

    // Lists the charts of the type (a chart for both interior and exterior under
    // either) and, with selectFirst, chooses the first.
    void SelectPaintType(Paint_Type type, bool selectFirst);
    // The chart's first texture (the catalogue's "no" for a chart without any) and
    // its first colour that can be chosen on the first page of the grid, or none.
    // The flags keep the texture (when the chart has it) or the colour (when the
    // chart shows it) instead.
    void SelectColorChart(const std::shared_ptr<ColorChart>& chart, bool selectFirstColor = true,
                          bool selectTexture = true);
    // Keeps the colour, and the gloss and product while they are still offered.
    void SelectTexture(const std::shared_ptr<Texture>& texture);
    // A colour with no label (a blank cell, no NCS code in NCS mode) is not chosen.
    void SelectColor(const std::shared_ptr<Color>& color, bool selectFirstGloss = true);
    void SelectGloss(const std::shared_ptr<Gloss>& gloss, bool selectFirstProduct = true);
    void SelectProduct(const std::shared_ptr<Product>& product);
    // The colour again after its label may have changed (the display mode): kept
    // while it has a label, otherwise the chart's first colour that has one.
    void RefreshColor();
    // The colour the view's grid offers now (FirstColorOffered), which may be none:
    // after a search, a display mode change, a refill of any kind. The gloss and
    // product follow it, and are kept when the colour stays.
    void ChooseOfferedColor();

    // The variation of the current chart, texture, colour, gloss and product; none
    // when the choice is incomplete or the catalogue has no such variation.
    std::shared_ptr<ProductVariation> CurrentVariation() const;
    // Whether the add button acts: a variation is chosen and its colour is one the
    // view's grid offers where it stands (not paged away, not greyed).
    bool CanAdd() const;
    // Whether the palette list differs from the project's paint materials.
    bool HasUnsavedChanges() const;

    void AddToPalette();
    // Takes the entry off the list; with a replacement (another entry of the list),
    // the places of the elements that hold its material hold the replacement's when
    // the create action deletes it, in the same undo step.
    void RemoveFromPalette(const std::shared_ptr<ProductVariation>& variation,
                           const std::shared_ptr<ProductVariation>& replacement = nullptr);
    // How many elements and places of the project hold the entry's material; none
    // when the project has no such material.
    MaterialUse UsesOf(const ProductVariation& variation) const;
    // What "Lag materialer" would take from the elements with the entry's deletion: the
    // places of its material and of the entries taken off for it as their replacement.
    MaterialUse UsesOnDeletion(const ProductVariation& variation) const;
    // The same as last counted for the palette rows (at the opening and after each
    // action of the window that changes elements); null for an entry the project does
    // not hold as a material.
    const MaterialUse* RowUses(const ProductVariation& variation) const;
    // Whether the project holds the entry's material (as the list last matched it).
    bool IsMade(const ProductVariation& variation) const;
    // Whether "Erstatt" can act on the entry: its material is in the project, and so is
    // another entry's or it has an offered replacement (made when it is chosen). Walks
    // neither the elements nor the list.
    bool CanReplace(const ProductVariation& variation) const {
        return IsMade(variation) && (paletteInProject >= 2 || variation.offered);
    }
    // The replacement offered for an entry the catalogue no longer sells or names
    // otherwise: the list's entry of the offered variation's material when the list
    // holds it, else the offered variation itself (not on the list); none without one.
    std::shared_ptr<ProductVariation> ListedOffer(const ProductVariation& variation) const;
    // The list's entry of the variation's material, the variation appended as an
    // unsaved addition when the list has none.
    std::shared_ptr<ProductVariation> TakeOnPalette(const std::shared_ptr<ProductVariation>& variation);
    // The entries whose materials the project holds, but for the one given: those that
    // can take its place at once ("Erstatt").
    std::vector<std::shared_ptr<ProductVariation>> MadeEntriesBut(const ProductVariation& variation) const;
    // "Erstatt": every place that holds the entry's material holds the replacement's,
    // in one undo step; the entry's material must be the project's. A replacement of
    // the list not yet made is made first, alone, in its own step ("Create/Delete
    // surface materials"), as "Lag materialer" would make it.
    MaterialUse ReplaceEverywhere(const ProductVariation& variation, const ProductVariation& replacement);
    // Makes the palette's materials and deletes the removed ones, unless nothing
    // differs from the project's materials (then no undo step is made).
    void CreateMaterials();

    // The charts listed under a paint type.
    std::vector<std::shared_ptr<ColorChart>> ChartsOf(Paint_Type type) const;
    // The glosses of the current colour offered in the current chart and texture,
    // in the numeric order of their keys; the products of the current gloss, each once.
    std::vector<std::shared_ptr<Gloss>> OfferedGlosses() const;
    std::vector<std::shared_ptr<Product>> OfferedProducts() const;

    // The choice along the chain, so that a failed action can be undone. The palette
    // list and its companions are changed only by actions that undo their own change
    // when they fail.
    struct Choice {
        Paint_Type paintType;
        std::shared_ptr<ColorChart> colorChart;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Color> color;
        std::shared_ptr<Gloss> gloss;
        std::shared_ptr<Product> product;
    };
    Choice SaveChoice() const { return {paintType, colorChart, texture, color, gloss, product}; }
    // Puts the choice back and shows the whole chain and palette list afresh.
    void RestoreChoice(const Choice& choice);

    const ProductDB& Catalogue() const { return *catalogue; }

    tessel::ac::PlanObjectCollection objects;
    std::vector<std::u16string> removedMaterialNames;
    // Removed material names whose places another material of the list takes over.
    std::map<std::u16string, std::u16string> replacements;

private:
    void ShowGlosses(bool selectFirstGloss);
    void ShowProducts(bool selectFirstProduct);
    void ClearBelowChart();
    // The variations of the current chart, texture and colour in the gloss.
    std::vector<std::shared_ptr<ProductVariation>> VariationsIn(const Gloss& gloss) const;
    // The first colour that can be chosen on the grid's first page, or none.
    std::shared_ptr<Color> FirstChoosableColor() const;
    // The first colour the view's grid offers where it stands, else FirstChoosableColor.
    std::shared_ptr<Color> FirstOfferedColor() const;
    // Lists the variations the contrast window queued (PaletteAdditions) after the
    // project's, as unsaved additions; a name the catalogue no longer resolves is
    // reported on std::cerr and dropped.
    void AppendQueuedAdditions();
    // Appends the variation as an unsaved addition unless the list has its material.
    void Append(const std::shared_ptr<ProductVariation>& variation);
    // Makes the material of one entry of the list, leaving the rest of the list as it is.
    void MakeMaterialOf(const std::shared_ptr<ProductVariation>& variation);
    // Takes the palette list as what the project holds.
    void MatchProject();
    // Counts the uses of the palette's materials for the rows, in one walk of the elements.
    void CountRowUses();

    // Kept between openings while its file stays the same (CatalogueCache).
    std::shared_ptr<const ProductDB> catalogue;
    IColorManagerView* view = nullptr;
    std::size_t columnsShown = 0;
    // The material names of the project's paint materials as the palette list last
    // matched them (at the opening, after a create action), those of the palette list,
    // and how many of the palette's are among the project's.
    std::unordered_set<std::u16string> projectMaterialNames;
    std::unordered_set<std::u16string> paletteMaterialNames;
    std::size_t paletteInProject = 0;
    std::unordered_map<std::u16string, MaterialUse> rowUses;  // by material name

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

// Whether a chart of the type is listed under the paint type popup's value shown:
// its own type, or both interior and exterior.
bool ListedUnder(Paint_Type chartType, Paint_Type shown);

}  // namespace vinra
