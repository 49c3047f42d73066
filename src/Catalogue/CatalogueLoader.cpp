#include "src/Catalogue/CatalogueLoader.hpp"

#include <algorithm>
#include <stdexcept>

#include "src/Catalogue/CatalogueText.hpp"
#include "src/Catalogue/VariationAttributes.hpp"
#include "tessel/Files.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/importers/XmlQuery.hpp"

namespace vinra {

using tessel::TesselException;

namespace {

using tessel::importers::XmlQuery;

// The attribute queries of the catalogue's record elements.
const XmlQuery idQuery("@id"), excludeQuery("@exclude"), nameQuery("@no"), gsmQuery("@gsm"),
    typeQuery("@type"), textureQuery("@texture"), redQuery("@r"), greenQuery("@g"), blueQuery("@b"),
    ncsQuery("@ncs"), luminanceQuery("@luminance"), iconQuery("@icon"), localizedTextQuery("@no"),
    spreadQuery("@spread"), coatsQuery("@coats"), packsQuery("@packs");

// Each kind of record element's attributes, read in one pass; every kind's first two
// are the id and the markets it is not offered in, which every record has.
enum CommonAttribute { idAttribute, excludeAttribute, firstOwnAttribute };

template <std::size_t N>
RecordAttributes<N> AttributesOf(pugi::xml_node element, const char* const (&names)[N]) {
    return RecordAttributes<N>(element, names);
}

// A new record with the markets it is not offered in, and its id unless the caller
// keeps it with the record's name (idText receives it then).
// arena, when given, holds the record and its control block.
template <typename T, std::size_t N>
std::shared_ptr<T> NewRecord(pugi::xml_node element, const RecordAttributes<N>& attributes,
                             std::u16string* idText = nullptr, RecordArena* arena = nullptr) {
    auto record = arena != nullptr ? MakeRecord<T>(*arena) : std::make_shared<T>();
    std::u16string id = OptionalUtf16(element, attributes[idAttribute], idQuery);
    if (idText != nullptr)
        *idText = std::move(id);
    else
        record->SetId(id);
    for (std::string& token :
         tessel::SplitTokens(OptionalNarrow(element, attributes[excludeAttribute], excludeQuery)))
        record->excludes.insert(std::move(token));
    return record;
}

// Ignores case. Any other text, including the empty text of a missing attribute, means both uses
// and is not reported.
Paint_Type PaintTypeOf(const std::string& text) {
    const std::string lower = tessel::ToLower(text);
    if (lower == "interior") return Paint_Type::Interior;
    if (lower == "exterior") return Paint_Type::Exterior;
    return Paint_Type::InteriorExterior;
}

}  // namespace

tessel::importers::XmlRoot OpenCatalogueFile(const std::string& path) {
    try {
        return tessel::importers::OpenXmlRoot(path, maxCatalogueBytes);
    } catch (const tessel::FileReadError& e) {
        throw CatalogueTooLarge(CatalogueTooLargeText(path, e.what()));
    }
}

std::string CatalogueTooLargeText(const std::string& path, const std::string& held) {
    return "The catalogue " + path + " is too large: it holds " + held + " (at most " +
           std::to_string(maxCatalogueBytes) + ")";
}

std::string RecordKindName(RecordKind kind) {
    switch (kind) {
        case RecordKind::Texture: return "textures";
        case RecordKind::ColorChart: return "colour charts";
        case RecordKind::Color: return "colours";
        case RecordKind::Gloss: return "glosses";
        case RecordKind::Product: return "products";
        case RecordKind::ProductVariation: return "product variations";
    }
    return "records";
}

void CheckRecordCount(RecordKind kind, std::size_t count) {
    const std::size_t most = MaxRecordsOf(kind);
    if (count > most)
        throw std::runtime_error("Too many records in the catalogue: " + std::to_string(count) + " " +
                                 RecordKindName(kind) + ", at most " + std::to_string(most) +
                                 (kind == RecordKind::Color
                                      ? " (the cells the colour grid can hold)"
                                      : " (the rows a list or popup of the add-on can hold)"));
}

std::unique_ptr<ProductDB> ReadCatalogue(const std::string& fileName) {
    try {
        const std::string path = tessel::ac::interop::AddOnFolder() + "/" + fileName;
        tessel::importers::XmlRoot root = OpenCatalogueFile(path);
        LoadContext context;
        context.documentText = std::move(root.text);
        context.document = std::move(root.document);
        return std::make_unique<ProductDB>(context, root.element);
    } catch (const std::bad_alloc&) {
        ReportFailedLoad(outOfMemoryText);
        return std::make_unique<ProductDB>();
    } catch (const CatalogueTooLarge& e) {
        ReportFailedLoad(e.what());
        return std::make_unique<ProductDB>();
    }
}

std::pair<std::u16string, std::u16string> ReadLocalizationEntry(pugi::xml_node element) {
    static const char* const names[] = {"id", "no"};
    const auto attributes = AttributesOf(element, names);
    // The key is read first: an entry missing both is reported for its key.
    std::u16string key = RequiredUtf16(element, attributes[0], idQuery);
    return {std::move(key), RequiredUtf16(element, attributes[1], localizedTextQuery)};
}

void ReadLocalization(ProductDB& db, pugi::xml_node element) {
    const auto [key, text] = ReadLocalizationEntry(element);
    db.AddLocalizedString(key, text);
}

std::shared_ptr<Texture> ReadTexture(LoadContext&, pugi::xml_node element) {
    static const char* const names[] = {"id", "exclude", "gsm", "no"};
    enum { gsm = firstOwnAttribute, name };
    const auto attributes = AttributesOf(element, names);
    auto texture = NewRecord<Texture>(element, attributes);
    texture->gsm = OptionalNarrow(element, attributes[gsm], gsmQuery);
    texture->SetName(OptionalUtf16(element, attributes[name], nameQuery));
    return texture;
}

std::shared_ptr<ColorChart> ReadColorChart(LoadContext& context, pugi::xml_node element) {
    static const char* const names[] = {"id", "exclude", "no", "type", "texture"};
    enum { name = firstOwnAttribute, type, texture };
    const auto attributes = AttributesOf(element, names);
    auto chart = NewRecord<ColorChart>(element, attributes);
    chart->SetName(RequiredUtf16(element, attributes[name], nameQuery));
    chart->paintType = PaintTypeOf(OptionalNarrow(element, attributes[type], typeQuery));
    // The ids are converted to UTF-16, so the list must be well-formed.
    const std::string textures = RequiredNarrow(element, attributes[texture], textureQuery);
    ValidUtf8(element, textureQuery, textures);
    for (const std::string& token : tessel::SplitTokens(textures))
        chart->textures.insert(context.db->FindTexture(tessel::ToUtf16(token)));
    return chart;
}

std::shared_ptr<Color> ReadColor(LoadContext& context, pugi::xml_node element) {
    static const char* const names[] = {"id", "exclude", "r", "g", "b", "ncs", "luminance"};
    enum { red = firstOwnAttribute, green, blue, ncs, luminance };
    const auto attributes = AttributesOf(element, names);
    std::u16string id;
    // A catalogue holds up to a million colours: each is made in the load's blocks,
    // with its id and name, as the variations are.
    RecordArena& arena = context.Arena();
    auto color = NewRecord<Color>(element, attributes, &id, &arena);
    color->red = RequiredValue<std::uint16_t>(attributes[red], redQuery) / 255.0;
    color->green = RequiredValue<std::uint16_t>(attributes[green], greenQuery) / 255.0;
    color->blue = RequiredValue<std::uint16_t>(attributes[blue], blueQuery) / 255.0;
    color->ncs = RequiredUtf16(element, attributes[ncs], ncsQuery);
    color->luminance = RequiredValue<double>(attributes[luminance], luminanceQuery);
    color->icon = context.colorIcon;
    color->ShareIdAndName(arena.KeepText({id, context.db->GetLocalizedString(id)}), id.size());
    return color;
}

std::shared_ptr<Gloss> ReadGloss(LoadContext&, pugi::xml_node element) {
    static const char* const names[] = {"id", "exclude", "no"};
    const auto attributes = AttributesOf(element, names);
    auto gloss = NewRecord<Gloss>(element, attributes);
    gloss->SetName(RequiredUtf16(element, attributes[firstOwnAttribute], nameQuery));
    // The ids look like G10 or G20-40 (a range, whose level is its upper end); the
    // leading letter is dropped unchecked.
    const std::string id = tessel::ToUtf8(gloss->Id());
    if (id.empty())
        throw std::out_of_range("Invalid gloss id in the catalogue: " + Where(element, idQuery) + ", text " +
                                Quoted(id));
    const std::string_view rest = std::string_view(id).substr(1);
    const std::size_t dash = rest.find('-');
    const std::uint32_t value =
        ToUnsigned32(dash == std::string::npos ? rest : rest.substr(dash + 1), element, idQuery, id);
    gloss->value = static_cast<std::uint32_t>(value);
    return gloss;
}

std::shared_ptr<Product> ReadProduct(LoadContext& context, pugi::xml_node element) {
    static const char* const names[] = {"id", "exclude", "icon", "spread", "coats", "packs"};
    enum { icon = firstOwnAttribute, spread, coats, packs };
    const auto attributes = AttributesOf(element, names);
    std::u16string id;
    auto product = NewRecord<Product>(element, attributes, &id);
    product->icon = OptionalNarrow(element, attributes[icon], iconQuery);
    // The paint's quantities are optional: a product without them, or with a value
    // that does not read, is still offered; the schedule then gives no litres for it
    // (or no cans), and the catalogue check warns of the bad value.
    product->spread = ParseSpread(OptionalNarrow(element, attributes[spread], spreadQuery));
    if (attributes[coats])
        product->coats = ParseCoats(OptionalNarrow(element, attributes[coats], coatsQuery));
    if (auto parsed = ParsePacks(OptionalNarrow(element, attributes[packs], packsQuery)))
        product->packs = std::move(*parsed);
    product->SetIdAndName(id, context.db->GetLocalizedString(id));
    return product;
}

}  // namespace vinra
