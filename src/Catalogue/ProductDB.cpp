#include "src/Catalogue/ProductDB.hpp"

#include <boost/container_hash/hash.hpp>

#include "host/api/ACAPinc.hpp"
#include "src/Catalogue/CatalogueLoader.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/importers/XmlQuery.hpp"

namespace vinra {

using tessel::TesselException;
using tessel::ToUtf8;

ProductDB::ProductDB() = default;

ProductDB::ProductDB(LoadContext& context, pugi::xml_node root) {
    context.db = this;
    try {
        Read(context, root);
        loaded = true;
    } catch (const std::runtime_error& e) {
        ReportFailedLoad(e.what());
    } catch (const std::bad_alloc&) {
        ReportFailedLoad(outOfMemoryText);
    }
}

void ReportFailedLoad(const std::string& text) {
    ACAPI_WriteReport(GS::UniString(text.c_str()), false);
    ACAPI_WriteReport(
        "An error has occured while reading the database! See 'Session Report' for further details!", true);
}

ProductDB::~ProductDB() = default;

namespace {

// Reads each record element of one kind in document order: read, register, add.
template <typename T, typename Reader>
void ReadRecords(LoadContext& context, pugi::xml_node root, const char* query, Reader read, RecordKind kind,
                 void (ProductDB::*add)(const std::shared_ptr<T>&)) {
    for (pugi::xpath_node element : root.select_nodes(query)) {
        std::shared_ptr<T> record = read(context, element.node());
        context.Register(record, record->id, kind);
        (context.db->*add)(record);
    }
}

}  // namespace

void ProductDB::Read(LoadContext& context, pugi::xml_node root) {
    for (pugi::xpath_node entry : root.select_nodes("Localization/Localization"))
        ReadLocalization(*this, entry.node());
    ReadRecords(context, root, "Textures/Texture", ReadTexture, RecordKind::Texture, &ProductDB::AddTexture);
    ReadRecords(context, root, "ColorCharts/ColorChart", ReadColorChart, RecordKind::ColorChart,
                &ProductDB::AddColorChart);
    ReadRecords(context, root, "Colors/Color", ReadColor, RecordKind::Color, &ProductDB::AddColor);
    ReadRecords(context, root, "Glosses/Gloss", ReadGloss, RecordKind::Gloss, &ProductDB::AddGloss);
    ReadRecords(context, root, "Products/Product", ReadProduct, RecordKind::Product, &ProductDB::AddProduct);
    const pugi::xpath_node_set variationElements = root.select_nodes("Variations/ProductVariation");
    // Most elements make one variation or more: room for them spares rehashing the indexes.
    variations.reserve(variationElements.size());
    variationsByName.reserve(variationElements.size());
    variationsBySelection.reserve(variationElements.size());
    for (pugi::xpath_node element : variationElements) {
        // Announced colours ("Nyhet") are not offered yet.
        if (tessel::importers::ReadPosition(element.node()) == "Nyhet") continue;
        ReadVariationNode(context, element.node());
    }
}

template <typename T>
void ProductDB::AddRecord(std::vector<std::shared_ptr<T>>& list, IdIndex<T>& index,
                          const std::shared_ptr<T>& record) {
    if (record->IsWithheld()) return;
    if (!index.emplace(std::u16string_view(record->id), record).second) return;
    list.push_back(record);
}

void ProductDB::AddTexture(const std::shared_ptr<Texture>& texture) {
    AddRecord(textures, texturesById, texture);
}

void ProductDB::AddColorChart(const std::shared_ptr<ColorChart>& chart) {
    AddRecord(colorCharts, colorChartsById, chart);
}

void ProductDB::AddColor(const std::shared_ptr<Color>& color) { AddRecord(colors, colorsById, color); }

void ProductDB::AddGloss(const std::shared_ptr<Gloss>& gloss) { AddRecord(glosses, glossesById, gloss); }

void ProductDB::AddProduct(const std::shared_ptr<Product>& product) {
    AddRecord(products, productsById, product);
}

std::size_t ProductDB::EquivalentHash::operator()(const ProductVariation* v) const {
    std::size_t seed = 0;
    boost::hash_combine(seed, std::hash<std::u16string_view>{}(v->color->id));
    boost::hash_combine(seed, std::hash<std::u16string_view>{}(v->product->id));
    boost::hash_combine(seed, std::hash<std::u16string_view>{}(v->baser));
    boost::hash_combine(seed, std::hash<std::u16string_view>{}(v->texture->id));
    boost::hash_combine(seed, v->gloss.get());
    boost::hash_combine(seed, v->colorChart.get());
    return seed;
}

bool ProductDB::Equivalent::operator()(const ProductVariation* a, const ProductVariation* b) const {
    return a->color->id == b->color->id && a->product->id == b->product->id && a->baser == b->baser &&
           a->texture->id == b->texture->id && a->gloss == b->gloss && a->colorChart == b->colorChart;
}

std::size_t ProductDB::ViewPairHash::operator()(const ViewPair& key) const {
    std::size_t seed = std::hash<std::u16string_view>{}(key.first);
    boost::hash_combine(seed, std::hash<std::u16string_view>{}(key.second));
    return seed;
}

std::size_t ProductDB::SelectionHash::operator()(const Selection& key) const {
    std::hash<std::u16string_view> hash;
    std::size_t seed = hash(key.chart);
    boost::hash_combine(seed, hash(key.color));
    boost::hash_combine(seed, hash(key.texture));
    boost::hash_combine(seed, hash(key.glossKey));
    return seed;
}

void ProductDB::AddVariation(const std::shared_ptr<ProductVariation>& variation) {
    if (variation->excluded) return;
    // One lookup over every listed variation decides whether an equivalent one is listed.
    if (!listedEquivalents.insert(variation.get()).second) return;
    const std::u16string_view chart(variation->colorChart->id), color(variation->color->id);
    const std::size_t position = variations.size();
    if (variation->gloss->id.empty())
        // Without a gloss key the variation has no selection.
        firstEmptyGlossId.try_emplace({chart, color}, position);
    else
        variationsBySelection[{chart, color, variation->texture->id, GlossKey(*variation->gloss)}].push_back(
            {static_cast<std::uint32_t>(position), variation->product.get()});
    variations.push_back(variation);
    variationsByName.emplace(std::u16string_view(variation->name), variation);
}

std::u16string_view GlossKey(const Gloss& gloss) { return std::u16string_view(gloss.id).substr(1); }

std::vector<std::shared_ptr<Product>> ProductDB::ProductsFor(const std::u16string& textureId,
                                                             const std::u16string& chartId,
                                                             const std::u16string& colorId,
                                                             const std::u16string& glossKey) const {
    std::vector<std::shared_ptr<Product>> found;
    std::size_t failAt = static_cast<std::size_t>(-1);
    if (!firstEmptyGlossId.empty())
        if (auto empty = firstEmptyGlossId.find({chartId, colorId}); empty != firstEmptyGlossId.end())
            failAt = empty->second;
    if (auto same = variationsBySelection.find({chartId, colorId, textureId, glossKey});
        same != variationsBySelection.end()) {
        found.reserve(same->second.size());
        for (const Selected& variation : same->second) {
            if (variation.position > failAt) break;
            found.push_back(FindProduct(variation.product->id));
        }
    }
    if (failAt != static_cast<std::size_t>(-1))
        GlossKey(*variations[failAt]->gloss);  // throws as the search reaching it would
    return found;
}

std::shared_ptr<ProductVariation> ProductDB::FindVariation(const Texture& texture, const Color& color,
                                                           const Product& product, const Gloss& gloss) const {
    const std::u16string name = VariationName(product, texture, color, gloss);
    auto found = variationsByName.find(name);
    if (found == variationsByName.end())
        throw TesselException("Error! The following product variation is invalid: " + ToUtf8(name));
    return found->second;
}

namespace {

template <typename Index>
auto FindById(const Index& index, const std::u16string& id, const char* message) {
    auto found = index.find(id);
    if (found == index.end()) throw TesselException(message + ToUtf8(id));
    return found->second;
}

}  // namespace

std::shared_ptr<Texture> ProductDB::FindTexture(const std::u16string& id) const {
    return FindById(texturesById, id, "Invalid texture id: ");
}

std::shared_ptr<Product> ProductDB::FindProduct(const std::u16string& id) const {
    return FindById(productsById, id, "Invalid product id: ");
}

std::shared_ptr<Color> ProductDB::FindColor(const std::u16string& id) const {
    return FindById(colorsById, id, "Invalid color code: ");
}

std::shared_ptr<Gloss> ProductDB::FindGloss(const std::u16string& id) const {
    return FindById(glossesById, id, "Invalid shininess name: ");
}

void ProductDB::AddLocalizedString(const std::u16string& key, const std::u16string& text) {
    auto [entry, added] = localizedStrings.try_emplace(key, text);
    if (!added)
        throw TesselException("Error! Duplicate in localized string dictionary (ID: " + ToUtf8(key) +
                              ", Value already in dictionary: " + ToUtf8(entry->second) + ")!");
}

const std::u16string& ProductDB::GetLocalizedString(const std::u16string& key) const {
    auto found = localizedStrings.find(key);
    if (found == localizedStrings.end())
        throw TesselException("Cannot find the localized string for key: " + ToUtf8(key));
    return found->second;
}

}  // namespace vinra
