#include "src/Catalogue/CatalogueLoader.hpp"

#include <algorithm>
#include <stdexcept>

#include "src/Catalogue/CatalogueText.hpp"
#include "tessel/Files.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/importers/XmlQuery.hpp"

namespace vinra {

using tessel::TesselException;
using tessel::importers::ReadValue;

namespace {

using tessel::importers::XmlQuery;

// The attribute queries of the catalogue's record elements.
const XmlQuery idQuery("@id"), excludeQuery("@exclude"), nameQuery("@no"), gsmQuery("@gsm"),
    typeQuery("@type"), textureQuery("@texture"), redQuery("@r"), greenQuery("@g"), blueQuery("@b"),
    ncsQuery("@ncs"), luminanceQuery("@luminance"), iconQuery("@icon"), localizedTextQuery("@no");

// The attributes every record element has: its id and the markets it is not offered in.
template <typename Record>
void ReadCommon(pugi::xml_node element, Record& record) {
    record.SetId(OptionalUtf16(element, idQuery));
    for (std::string& token : tessel::SplitTokens(OptionalNarrow(element, excludeQuery)))
        record.excludes.insert(std::move(token));
}

template <typename T>
std::shared_ptr<T> NewRecord(pugi::xml_node element) {
    auto record = std::make_shared<T>();
    ReadCommon(element, *record);
    return record;
}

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
    if (count > maxRecordsOfAKind)
        throw std::runtime_error("Too many records in the catalogue: " + std::to_string(count) + " " +
                                RecordKindName(kind) + ", at most " + std::to_string(maxRecordsOfAKind) +
                                " (the rows a list or popup of the add-on can hold)");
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

void ReadLocalization(ProductDB& db, pugi::xml_node element) {
    // The key is read first: an entry missing both is reported for its key.
    std::u16string key = RequiredUtf16(element, idQuery);
    db.AddLocalizedString(key, RequiredUtf16(element, localizedTextQuery));
}

std::shared_ptr<Texture> ReadTexture(LoadContext&, pugi::xml_node element) {
    auto texture = NewRecord<Texture>(element);
    texture->gsm = OptionalNarrow(element, gsmQuery);
    texture->SetName(OptionalUtf16(element, nameQuery));
    return texture;
}

std::shared_ptr<ColorChart> ReadColorChart(LoadContext& context, pugi::xml_node element) {
    auto chart = NewRecord<ColorChart>(element);
    chart->SetName(RequiredUtf16(element, nameQuery));
    chart->paintType = PaintTypeOf(OptionalNarrow(element, typeQuery));
    // The ids are converted to UTF-16, so the list must be well-formed.
    const std::string textures = RequiredNarrow(element, textureQuery);
    ValidUtf8(element, textureQuery, textures);
    for (const std::string& token : tessel::SplitTokens(textures))
        chart->textures.insert(context.db->FindTexture(tessel::ToUtf16(token)));
    return chart;
}

std::shared_ptr<Color> ReadColor(LoadContext& context, pugi::xml_node element) {
    auto color = NewRecord<Color>(element);
    color->red = ReadValue<std::uint16_t>(element, redQuery) / 255.0;
    color->green = ReadValue<std::uint16_t>(element, greenQuery) / 255.0;
    color->blue = ReadValue<std::uint16_t>(element, blueQuery) / 255.0;
    color->ncs = RequiredUtf16(element, ncsQuery);
    color->luminance = ReadValue<double>(element, luminanceQuery);
    color->icon = colorIconPrototype;
    color->SetName(context.db->GetLocalizedString(std::u16string(color->Id())));
    return color;
}

std::shared_ptr<Gloss> ReadGloss(LoadContext&, pugi::xml_node element) {
    auto gloss = NewRecord<Gloss>(element);
    gloss->SetName(RequiredUtf16(element, nameQuery));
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
    auto product = NewRecord<Product>(element);
    product->icon = OptionalNarrow(element, iconQuery);
    product->SetName(context.db->GetLocalizedString(std::u16string(product->Id())));
    return product;
}

}  // namespace vinra
