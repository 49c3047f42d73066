/*
 * Drives a chain of choices (paint type, chart, texture, colour, gloss, product) and keeps the
 * palette list that becomes project materials. A selection sets its own level, then ShowGlosses
 * and ShowProducts work out the levels below, keeping a lower choice where it is still offered.
 * Palette entries are identified by material name: one name set tells what is listed, another what
 * the project holds. Additions and removals wait until CreateMaterials writes them and
 * MatchProject aligns both sets, though ReplaceEverywhere may make one material early. The view is
 * optional, and the state is kept without it.
 */
#include "src/Controllers/ColorManagerController.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

#include "src/Catalogue/CatalogueCache.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "src/Controllers/PaletteAdditions.hpp"
#include "src/Materials/MaterialCreation.hpp"
#include "src/Materials/MaterialDeletion.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Materials/MaterialReplacement.hpp"
#include "src/Materials/ProjectScan.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"

namespace vinra {

namespace {

// A null value counts as not held, so callers replace an empty choice with the first one offered.
template <typename T>
bool Holds(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& value) {
    return value && std::find(list.begin(), list.end(), value) != list.end();
}

// The run's materials are written by this run alone: a later run of the opening
// starts again from its own list, made or failed.
struct RunObjects {
    tessel::ac::PlanObjectCollection& objects;
    ~RunObjects() { objects = {}; }
};

bool Choosable(const std::shared_ptr<Color>& color) { return color && !color->GetLabel().empty(); }

// Compares records by address: an equal colour held in another object does not count as shown.
bool ChartShows(const ColorChart& chart, const std::shared_ptr<Color>& color) {
    for (const ColorRow& row : chart.Rows())
        if (std::find(row.begin(), row.end(), color) != row.end()) return true;
    return false;
}

// Ordering by number puts 5 before 10, which text order would reverse. Key and id then break ties,
// so that glosses sharing a key come out in the same order each time, which std::sort alone does
// not promise.
bool NumericGlossOrder(const std::shared_ptr<Gloss>& a, const std::shared_ptr<Gloss>& b) {
    const std::u16string_view keyA = GlossKey(*a), keyB = GlossKey(*b);
    const unsigned long numberA = GlossKeyNumber(keyA), numberB = GlossKeyNumber(keyB);
    if (numberA != numberB) return numberA < numberB;
    if (keyA != keyB) return keyA < keyB;
    return a->Id() < b->Id();
}

}  // namespace

// A chart for both uses is listed under either type, but nothing is listed under None, not even
// such a chart.
bool ListedUnder(Paint_Type chartType, Paint_Type shown) {
    if (shown == Paint_Type::None) return false;
    return chartType == shown || chartType == Paint_Type::InteriorExterior;
}

// The order matters: MatchProject takes the scanned palette as what the project holds, so queued
// additions must come after it to count as not yet made. With 3 scanned and 1 added,
// paletteInProject stays 3 against a palette of 4, and there are unsaved changes.
ColorManagerController::ColorManagerController(const std::string& catalogueFileName)
    : catalogue(CatalogueCache::Open(catalogueFileName)) {
    ScanProjectMaterials(*catalogue, baseFill, palette);
    MatchProject();
    // Without a loaded catalogue the names could not be parsed, so the queue is not taken.
    if (catalogue->IsLoaded()) AppendQueuedAdditions();
    CountRowUses();
}

// Uses are counted once for all materials and then looked up per row, which spares a count for
// each entry. A row whose material is not in the project gets no record; one that is there but
// unused gets a record of zero uses.
void ColorManagerController::CountRowUses() {
    rowUses.clear();
    if (palette.empty()) return;
    const std::map<API_AttributeIndex, MaterialUse> uses = CountAllMaterialUses();
    for (const auto& variation : palette) {
        std::u16string name = MaterialName(*variation);
        const API_AttributeIndex index = MaterialIndex(name, "The material could not be looked up: ");
        if (index == 0) continue;
        const auto found = uses.find(index);
        rowUses.emplace(std::move(name), found == uses.end() ? MaterialUse{} : found->second);
    }
}

// Null means the material was not in the project at the last count, which differs from zero uses.
// The pointer leads into rowUses and is invalid after the next CountRowUses.
const MaterialUse* ColorManagerController::RowUses(const ProductVariation& variation) const {
    const auto found = rowUses.find(MaterialName(variation));
    return found == rowUses.end() ? nullptr : &found->second;
}

void ColorManagerController::AppendQueuedAdditions() {
    for (const std::u16string& name : TakePaletteAdditions()) {
        // Names are added to the set as they are taken, so this also stops a name queued twice.
        if (paletteMaterialNames.count(name) != 0) continue;
        std::shared_ptr<ProductVariation> variation;
        try {
            variation = ParseMaterialName(*catalogue, name, nameSeparator);
        } catch (const tessel::TesselException&) {
        }
        // The parsed variation must compose the very name that was queued, or the list would hold
        // an entry under another name. A parse that threw leaves the variation null and ends here
        // as well.
        if (!variation || MaterialName(*variation) != name) {
            std::cerr << "Not put on the palette list, as the catalogue no longer has it: "
                      << tessel::ToUtf8Lossy(name) << std::endl;
            continue;
        }
        palette.push_back(variation);
        paletteMaterialNames.insert(name);
    }
}

// Valid only when the palette is exactly what the project holds, that is after a scan or a full
// creation run; called at another time it would hide unsaved changes.
void ColorManagerController::MatchProject() {
    projectMaterialNames.clear();
    paletteMaterialNames.clear();
    for (const auto& variation : palette) {
        std::u16string name = MaterialName(*variation);
        projectMaterialNames.insert(name);
        paletteMaterialNames.insert(std::move(name));
    }
    paletteInProject = palette.size();
}

std::vector<std::shared_ptr<ColorChart>> ColorManagerController::ChartsOf(Paint_Type type) const {
    std::vector<std::shared_ptr<ColorChart>> charts;
    for (const auto& chart : catalogue->ColorCharts())
        if (ListedUnder(chart->paintType, type)) charts.push_back(chart);
    return charts;
}

// With selectFirst false only the list of charts changes and the present choice stays. A type
// without charts passes a null chart down, which clears the rest of the chain.
void ColorManagerController::SelectPaintType(Paint_Type type, bool selectFirst) {
    paintType = type;
    const std::vector<std::shared_ptr<ColorChart>> charts = ChartsOf(type);
    if (view) view->SetColorCharts(charts);
    if (selectFirst) SelectColorChart(charts.empty() ? nullptr : charts.front(), true, true);
}

void ColorManagerController::ClearBelowChart() {
    color.reset();
    gloss.reset();
    product.reset();
}

// Searches row by row within the columns shown, where 0 stands for the full width. With 5 columns
// shown of 8, a colour in the sixth is passed over, since it is out of sight. Rows shorter than
// the first are bounded by their own size.
std::shared_ptr<Color> ColorManagerController::FirstChoosableColor() const {
    if (!colorChart || colorChart->Rows().empty()) return nullptr;
    const std::size_t width = colorChart->Rows().front().size();
    const std::size_t columns = columnsShown == 0 ? width : std::min(columnsShown, width);
    for (const ColorRow& row : colorChart->Rows())
        for (std::size_t column = 0; column < columns && column < row.size(); ++column)
            if (Choosable(row[column])) return row[column];
    return nullptr;
}

// The texture survives only if selectTexture is false and the chart holds that same record. The
// set finds by its own ordering, so the pointer comparison after it turns away a different record
// that merely ranks as equal.
void ColorManagerController::SelectColorChart(const std::shared_ptr<ColorChart>& chart, bool selectFirstColor,
                                              bool selectTexture) {
    colorChart = chart;
    if (!chart) {
        texture.reset();
    } else if (selectTexture || !texture || chart->textures.count(texture) == 0 ||
               *chart->textures.find(texture) != texture) {
        if (!chart->textures.empty()) {
            texture = *chart->textures.begin();
        } else {
            // A chart without textures is offered in the catalogue's "no" texture.
            texture.reset();
            for (const auto& listed : catalogue->Textures())
                if (listed->Id() == u"no") texture = listed;
        }
    }
    // Judged on the old colour before anything is reset. A colour that is not kept is cleared
    // before the view is called, so the view does not meet one from the previous chart.
    const bool keepColor = !selectFirstColor && chart && ChartShows(*chart, color) && Choosable(color);
    if (!keepColor) color.reset();
    // The grid takes its position in the chart first (a search may page it), so that
    // the colour chosen is one it offers there.
    if (view) view->SetTextures(chart ? chart->textures : std::set<std::shared_ptr<Texture>, IdLess>{});
    if (!keepColor) color = FirstOfferedColor();
    // Gloss and product start again from the first offered, even when the colour was kept.
    ShowGlosses(true);
}

void ColorManagerController::SelectTexture(const std::shared_ptr<Texture>& newTexture) {
    texture = newTexture;
    if (view) view->SetSelectedTexture(texture);
    // Gloss and product are kept if the new texture still offers them, since the variations depend
    // on the texture too.
    ShowGlosses(false);
}

void ColorManagerController::SelectColor(const std::shared_ptr<Color>& newColor, bool selectFirstGloss) {
    // A blank cell or unlabelled colour leaves the previous choice standing.
    if (!Choosable(newColor)) return;
    color = newColor;
    ShowGlosses(selectFirstGloss);
}

// Acts only when the present colour is missing or unlabelled; ChooseOfferedColor, by contrast,
// replaces a valid one as well.
void ColorManagerController::RefreshColor() {
    if (Choosable(color)) return;
    color = FirstOfferedColor();
    ShowGlosses(true);
}

void ColorManagerController::ChooseOfferedColor() {
    std::shared_ptr<Color> offered = FirstOfferedColor();
    if (!Choosable(offered)) offered.reset();
    // Compared before the move below empties the offered pointer. An unchanged colour keeps its
    // gloss and product where they are still offered.
    const bool same = offered == color;
    color = std::move(offered);
    ShowGlosses(!same);
}

bool ColorManagerController::CanAdd() const {
    // A complete choice is not enough: with a view, the colour must also be one it offers at
    // present.
    return CurrentVariation() != nullptr && (!view || view->Offers(color));
}

std::shared_ptr<Color> ColorManagerController::FirstOfferedColor() const {
    // The view's answer has two levels. A filled optional holding null means that it offers no
    // colour, and that is returned as it is; an empty optional leaves the decision to the chart.
    if (view)
        if (const std::optional<std::shared_ptr<Color>> offered = view->FirstColorOffered()) return *offered;
    return FirstChoosableColor();
}

// The gloss is settled before the view receives the list, so a view that asks back finds a gloss
// from that list, or null when it is empty. The flag is handed on, so a forced first gloss also
// forces the first product.
void ColorManagerController::ShowGlosses(bool selectFirstGloss) {
    const std::vector<std::shared_ptr<Gloss>> glosses = OfferedGlosses();
    if (selectFirstGloss || !Holds(glosses, gloss)) gloss = glosses.empty() ? nullptr : glosses.front();
    if (view) view->SetGlosses(glosses);
    ShowProducts(selectFirstGloss);
}

void ColorManagerController::SelectGloss(const std::shared_ptr<Gloss>& newGloss, bool selectFirstProduct) {
    gloss = newGloss;
    ShowProducts(selectFirstProduct);
}

// The end of the chain. The commands are updated last, because whether an entry can be added
// depends on all the levels above.
void ColorManagerController::ShowProducts(bool selectFirstProduct) {
    const std::vector<std::shared_ptr<Product>> products = OfferedProducts();
    if (selectFirstProduct || !Holds(products, product))
        product = products.empty() ? nullptr : products.front();
    if (view) {
        view->SetProducts(products);
        view->UpdateCommands();
    }
}

void ColorManagerController::SelectProduct(const std::shared_ptr<Product>& newProduct) {
    if (!newProduct) return;
    product = newProduct;
    if (view) {
        view->SetSelectedProduct(product);
        view->UpdateCommands();
    }
}

// Empty while a level above the gloss is unset. The gloss is matched by address, so it must be the
// catalogue's own record; a copy would find nothing.
std::vector<std::shared_ptr<ProductVariation>> ColorManagerController::VariationsIn(const Gloss& in) const {
    if (!texture || !colorChart || !color || in.Id().empty()) return {};
    std::vector<std::shared_ptr<ProductVariation>> found =
        catalogue->VariationsFor(texture->Id(), colorChart->Id(), color->Id(), GlossKey(in));
    // Glosses that share a key ("G40" and "H40") are told apart by their records.
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const auto& variation) { return variation->gloss.get() != &in; }),
                found.end());
    return found;
}

// A gloss of the colour is offered only if at least one variation exists in the present texture
// and chart, so each gloss shown leads to a product.
std::vector<std::shared_ptr<Gloss>> ColorManagerController::OfferedGlosses() const {
    std::vector<std::shared_ptr<Gloss>> glosses;
    if (!color) return glosses;
    for (const auto& offered : color->glosses)
        if (!VariationsIn(*offered).empty()) glosses.push_back(offered);
    std::sort(glosses.begin(), glosses.end(), NumericGlossOrder);
    return glosses;
}

std::vector<std::shared_ptr<Product>> ColorManagerController::OfferedProducts() const {
    std::vector<std::shared_ptr<Product>> products;
    if (!gloss) return products;
    // A product with two bases has a variation for each; it is offered once.
    for (const auto& variation : VariationsIn(*gloss))
        if (!Holds(products, variation->product)) products.push_back(variation->product);
    return products;
}

// For a product with two bases this gives the first variation in the catalogue's order.
std::shared_ptr<ProductVariation> ColorManagerController::CurrentVariation() const {
    if (!gloss || !product) return nullptr;
    for (const auto& variation : VariationsIn(*gloss))
        if (variation->product == product) return variation;
    return nullptr;
}

// Both tests are needed. With A, B and C in the project, removing C leaves 2 listed and 2 in the
// project, which the first test misses, but 2 against 3 names shows it. Adding D after that gives
// 3 listed and 3 names, and only the first test, 2 against 3, tells. Putting C back instead makes
// all three counts 3, so nothing is unsaved.
bool ColorManagerController::HasUnsavedChanges() const {
    return paletteInProject != palette.size() || palette.size() != projectMaterialNames.size();
}

void ColorManagerController::AddToPalette() {
    if (!CanAdd()) return;
    Append(CurrentVariation());
}

// Prefers the palette's own object to the catalogue's, because RemoveFromPalette finds entries by
// address.
std::shared_ptr<ProductVariation> ColorManagerController::ListedOffer(
    const ProductVariation& variation) const {
    if (!variation.offered) return nullptr;
    const std::u16string name = MaterialName(*variation.offered);
    for (const auto& entry : palette)
        if (MaterialName(*entry) == name) return entry;
    return variation.offered;
}

// The result is the object that stands on the list, which may differ from the one passed in;
// callers should go on with the result.
std::shared_ptr<ProductVariation> ColorManagerController::TakeOnPalette(
    const std::shared_ptr<ProductVariation>& variation) {
    const std::u16string name = MaterialName(*variation);
    for (const auto& entry : palette)
        if (MaterialName(*entry) == name) return entry;
    Append(variation);
    return variation;
}

void ColorManagerController::Append(const std::shared_ptr<ProductVariation>& variation) {
    std::u16string name = MaterialName(*variation);
    // A name is listed once at most; a second entry under it is ignored.
    if (paletteMaterialNames.count(name) != 0) return;
    const auto queued = std::find(removedMaterialNames.begin(), removedMaterialNames.end(), name);
    const bool wasQueued = queued != removedMaterialNames.end();
    const bool inProject = projectMaterialNames.count(name) != 0;
    palette.push_back(variation);
    try {
        paletteMaterialNames.insert(name);
        if (view) view->PaletteAppended(variation);
    } catch (...) {
        // Not shown: not added.
        palette.pop_back();
        paletteMaterialNames.erase(name);
        throw;
    }
    // Adding an entry back cancels its pending deletion and the replacement noted for it. This
    // waits until the view has accepted the row, so a failure there leaves both in force.
    if (wasQueued) removedMaterialNames.erase(queued);
    replacements.erase(name);
    // A material taken off and put back was in the project all along, so it counts as made again.
    if (inProject) ++paletteInProject;
    if (view) view->UpdateCommands();
}

// The entry is found by address, and one not on the list is ignored. The view is told the index
// while the entry is still in the palette; if it throws, only the queued name has to be withdrawn,
// as nothing else has changed yet.
void ColorManagerController::RemoveFromPalette(const std::shared_ptr<ProductVariation>& variation,
                                               const std::shared_ptr<ProductVariation>& replacement) {
    const auto listed = std::find(palette.begin(), palette.end(), variation);
    if (listed == palette.end()) return;
    const std::size_t index = static_cast<std::size_t>(listed - palette.begin());
    std::u16string name = MaterialName(*variation);
    removedMaterialNames.push_back(name);
    try {
        if (view) view->PaletteRemoved(index);
    } catch (...) {
        removedMaterialNames.pop_back();
        throw;
    }
    // Names are stored, not pointers, so the note outlasts the palette entry. Passing the entry
    // itself as its replacement records nothing.
    if (replacement && replacement != variation) replacements[name] = MaterialName(*replacement);
    palette.erase(palette.begin() + static_cast<std::ptrdiff_t>(index));
    paletteMaterialNames.erase(name);
    if (projectMaterialNames.count(name) != 0) --paletteInProject;
    if (view) view->UpdateCommands();
}

// Asks the host afresh, unlike RowUses, which answers from the last count. A material not in the
// project has zero uses.
MaterialUse ColorManagerController::UsesOf(const ProductVariation& variation) const {
    const API_AttributeIndex index = MaterialIndex(MaterialName(variation), "The material could not be looked up: ");
    return index == 0 ? MaterialUse{} : CountMaterialUses(index);
}

// Counts the material's own uses and those it is due to inherit. If A was taken off for B, and B
// then for C, the uses of A and B both count towards C. The set keeps an index from being counted
// twice.
MaterialUse ColorManagerController::UsesOnDeletion(const ProductVariation& variation) const {
    constexpr const char* failure = "The material could not be looked up: ";
    const std::u16string name = MaterialName(variation);
    std::set<API_AttributeIndex> indices;
    if (const API_AttributeIndex index = MaterialIndex(name, failure); index != 0) indices.insert(index);
    // The places of entries taken off for this one are its own on their way out.
    for (const auto& [removed, by] : replacements)
        if (LastReplacement(by, replacements) == name)
            if (const API_AttributeIndex index = MaterialIndex(removed, failure); index != 0) indices.insert(index);
    return CountMaterialUses(indices);
}

// Answers from the names noted at the last match or creation run, without asking the host.
bool ColorManagerController::IsMade(const ProductVariation& variation) const {
    return projectMaterialNames.count(MaterialName(variation)) != 0;
}

std::vector<std::shared_ptr<ProductVariation>> ColorManagerController::MadeEntriesBut(
    const ProductVariation& variation) const {
    std::vector<std::shared_ptr<ProductVariation>> made;
    for (const auto& entry : palette)
        if (entry.get() != &variation && IsMade(*entry)) made.push_back(entry);
    return made;
}

// Makes a single material outside the full run. No removals or replacements are passed, so the
// queued ones go on waiting for CreateMaterials.
void ColorManagerController::MakeMaterialOf(const std::shared_ptr<ProductVariation>& variation) {
    const RunObjects written{objects};
    const std::vector<std::shared_ptr<ProductVariation>> one{variation};
    const std::vector<std::u16string> noneRemoved;
    vinra::CreateMaterials({one, baseFill, masterScriptCounter, objects, noneRemoved, nullptr});
    const std::u16string name = MaterialName(*variation);
    // The insert stands first so that it runs in any case. The count rises only for a name new to
    // the project and on the list, which keeps HasUnsavedChanges right.
    if (projectMaterialNames.insert(name).second && paletteMaterialNames.count(name) != 0) ++paletteInProject;
}

// An unmade replacement is looked for in the palette by address, so pass the listed object, such
// as the one TakeOnPalette returns.
MaterialUse ColorManagerController::ReplaceEverywhere(const ProductVariation& variation,
                                                      const ProductVariation& replacement) {
    // An entry not yet made (the offer, just put on the list) is made first, alone.
    if (!IsMade(replacement))
        for (const auto& entry : palette)
            if (entry.get() == &replacement) MakeMaterialOf(entry);
    // The qualifier is needed: inside the class the plain name would find this method and not the
    // namespace function.
    const MaterialUse changed = vinra::ReplaceEverywhere(MaterialName(variation), MaterialName(replacement));
    // Recounted before the palette is shown again, so that rows asking RowUses get the figures
    // after the replacement.
    CountRowUses();
    if (view) view->SetPalette(palette);
    return changed;
}

// The queues are cleared only after the run has returned, so one that throws keeps the removals
// and replacements for another attempt. MatchProject must follow the run, because it takes the
// whole palette as made.
void ColorManagerController::CreateMaterials() {
    if (!HasUnsavedChanges()) return;
    const RunObjects written{objects};
    vinra::CreateMaterials({palette, baseFill, masterScriptCounter, objects, removedMaterialNames, &replacements});
    // The deleted materials are gone; what the project holds now is the palette list.
    removedMaterialNames.clear();
    replacements.clear();
    MatchProject();
    CountRowUses();
    if (view) view->SetPalette(palette);
    if (view) view->UpdateCommands();
}

// Sets the levels directly, as the selection methods would put first choices in place of the saved
// ones.
void ColorManagerController::RestoreChoice(const Choice& choice) {
    paintType = choice.paintType;
    if (view) {
        view->SetColorCharts(ChartsOf(paintType));
        view->SetPalette(palette);
    }
    // The chain is shown again from the chart down, each level keeping its choice.
    texture = choice.texture;
    color = choice.color;
    gloss = choice.gloss;
    product = choice.product;
    colorChart = choice.colorChart;
    if (view)
        view->SetTextures(colorChart ? colorChart->textures : std::set<std::shared_ptr<Texture>, IdLess>{});
    // With false, a saved gloss or product that is no longer offered gives way to the first one
    // that is; the others stay.
    ShowGlosses(false);
}

}  // namespace vinra
