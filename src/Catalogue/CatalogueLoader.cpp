#include "src/Catalogue/CatalogueLoader.hpp"

#include <limits>
#include <stdexcept>

#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/importers/XmlQuery.hpp"

namespace vinra {

using tessel::TesselException;
using tessel::importers::ReadOptional;
using tessel::importers::ReadValue;

namespace {

constexpr short errorList = 23000;

[[noreturn]] void ThrowInconsistent(short index) {
    throw TesselException(tessel::ac::interop::ResourceString(errorList, index).ToCStr(CC_UTF8));
}

// The standard unsigned conversion: base 10, leading white space and a sign
// allowed, stops at the first non-digit; std::invalid_argument without digits.
unsigned long ToUnsigned(const std::string& text) { return std::stoul(text); }

template <typename T>
std::shared_ptr<T> NewRecord(pugi::xml_node element) {
    auto record = std::make_shared<T>();
    record->id = ReadOptional<std::u16string>(element, "@id");
    for (std::string& token : tessel::SplitTokens(ReadOptional<std::string>(element, "@exclude")))
        record->excludes.insert(std::move(token));
    return record;
}

Paint_Type PaintTypeOf(const std::string& text) {
    const std::string lower = tessel::ToLower(text);
    if (lower == "interior") return Paint_Type::Interior;
    if (lower == "exterior") return Paint_Type::Exterior;
    return Paint_Type::InteriorExterior;
}

}  // namespace

std::unique_ptr<ProductDB> ReadCatalogue(const std::string& fileName) {
    const std::string path = tessel::ac::interop::AddOnFolder() + "/" + fileName;
    tessel::importers::XmlRoot root = tessel::importers::OpenXmlRoot(path);
    LoadContext context;
    return std::make_unique<ProductDB>(context, root.element);
}

std::shared_ptr<Texture> ReadTexture(LoadContext&, pugi::xml_node element) {
    auto texture = NewRecord<Texture>(element);
    texture->gsm = ReadOptional<std::string>(element, "@gsm");
    texture->name = ReadOptional<std::u16string>(element, "@no");
    return texture;
}

std::shared_ptr<ColorChart> ReadColorChart(LoadContext& context, pugi::xml_node element) {
    auto chart = NewRecord<ColorChart>(element);
    chart->name = ReadValue<std::u16string>(element, "@no");
    chart->paintType = PaintTypeOf(ReadOptional<std::string>(element, "@type"));
    for (const std::string& token : tessel::SplitTokens(ReadValue<std::string>(element, "@texture")))
        chart->textures.insert(context.db->FindTexture(tessel::ToUtf16(token)));
    return chart;
}

std::shared_ptr<Color> ReadColor(LoadContext& context, pugi::xml_node element) {
    auto color = NewRecord<Color>(element);
    color->red = ReadValue<std::uint16_t>(element, "@r") / 255.0;
    color->green = ReadValue<std::uint16_t>(element, "@g") / 255.0;
    color->blue = ReadValue<std::uint16_t>(element, "@b") / 255.0;
    color->ncs = ReadValue<std::u16string>(element, "@ncs");
    color->luminance = ReadValue<double>(element, "@luminance");
    color->icon = colorIconPrototype;
    color->name = context.db->GetLocalizedString(color->id);
    return color;
}

std::shared_ptr<Gloss> ReadGloss(LoadContext&, pugi::xml_node element) {
    auto gloss = NewRecord<Gloss>(element);
    gloss->name = ReadValue<std::u16string>(element, "@no");
    // The ids look like G10 or G20-40 (a range, whose level is its upper end); the
    // leading letter is dropped unchecked, and an empty id fails as out of range.
    const std::string rest = tessel::ToUtf8(gloss->id).substr(1);
    const std::size_t dash = rest.find('-');
    const unsigned long value = ToUnsigned(dash == std::string::npos ? rest : rest.substr(dash + 1));
    if (value > std::numeric_limits<std::uint32_t>::max())
        throw std::out_of_range("gloss level out of range: " + tessel::ToUtf8(gloss->id));
    gloss->value = static_cast<std::uint32_t>(value);
    return gloss;
}

std::shared_ptr<Product> ReadProduct(LoadContext& context, pugi::xml_node element) {
    auto product = NewRecord<Product>(element);
    product->icon = ReadOptional<std::string>(element, "@icon");
    product->name = context.db->GetLocalizedString(product->id);
    return product;
}

std::shared_ptr<ProductVariation> ReadVariation(LoadContext& context, pugi::xml_node element) {
    auto v = NewRecord<ProductVariation>(element);
    v->baser = ReadValue<std::u16string>(element, "@baser");
    v->gloss = context.Lookup<Gloss>(ReadValue<std::u16string>(element, "@glansgrader"), RecordKind::Gloss);
    if (!v->gloss) ThrowInconsistent(8);

    // "column.row", or one number for both.
    const std::string position = tessel::importers::ReadPosition(element);
    const std::size_t dot = position.find('.');
    const unsigned long column = ToUnsigned(position.substr(0, dot));
    const unsigned long row = dot == std::string::npos ? column : ToUnsigned(position.substr(dot + 1));
    // A position the layout cannot hold would write outside it or grow it without bound.
    if (row == 0 || column == 0 || row > ColorChart::maxLayoutSize || column > ColorChart::maxLayoutSize)
        throw TesselException("Invalid color position: " + position);

    const std::u16string colorId = ReadValue<std::u16string>(element, "@std.nr");
    const std::u16string productId = ReadValue<std::u16string>(element, "@produkter");
    const std::u16string chartId = ReadValue<std::u16string>(element, "@colorchart");
    auto product = context.Lookup<Product>(productId, RecordKind::Product);
    auto color = context.Lookup<Color>(colorId, RecordKind::Color);
    auto chart = context.Lookup<ColorChart>(chartId, RecordKind::ColorChart);
    if (!product) ThrowInconsistent(6);
    if (!color) ThrowInconsistent(7);

    if (color->IsWithheld()) {
        v->excluded = true;
        chart->PlaceColor(MakeBlankColor(), row, column);
        return v;
    }
    if (product->IsWithheld()) {
        v->excluded = true;
        return v;
    }
    color->glosses.insert(v->gloss);
    chart->PlaceColor(color, row, column);
    if (v->color || v->product || v->colorChart || v->texture)
        throw TesselException("Error! ProductVariation already initialized!");
    v->color = color;
    v->product = product;
    v->colorChart = chart;
    v->texture = context.currentTexture;
    v->name = VariationName(*v);
    v->id = v->name;
    return v;
}

void ReadVariationNode(LoadContext& context, pugi::xml_node element) {
    auto chart = context.Lookup<ColorChart>(ReadValue<std::u16string>(element, "@colorchart"), RecordKind::ColorChart);
    if (!chart) ThrowInconsistent(9);
    if (chart->IsWithheld()) return;
    for (const std::shared_ptr<Texture>& texture : chart->textures) {
        context.currentTexture = texture;
        std::shared_ptr<ProductVariation> v = ReadVariation(context, element);
        context.Register(v, v->id, RecordKind::ProductVariation);
        context.db->AddVariation(v);
    }
}

}  // namespace vinra
