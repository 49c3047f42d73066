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

using tessel::importers::XmlQuery;

// The attribute queries of the catalogue's record elements.
const XmlQuery idQuery("@id"), excludeQuery("@exclude"), nameQuery("@no"), gsmQuery("@gsm"),
    typeQuery("@type"), textureQuery("@texture"), redQuery("@r"), greenQuery("@g"), blueQuery("@b"),
    ncsQuery("@ncs"), luminanceQuery("@luminance"), iconQuery("@icon"), chartQuery("@colorchart"),
    baserQuery("@baser"), glossQuery("@glansgrader"), colorQuery("@std.nr"), productQuery("@produkter");

[[noreturn]] void ThrowInconsistent(short index) {
    throw TesselException(tessel::ac::interop::ResourceString(errorList, index).ToCStr(CC_UTF8));
}

// The standard unsigned conversion: base 10, leading white space and a sign
// allowed, stops at the first non-digit; std::invalid_argument without digits.
unsigned long ToUnsigned(const std::string& text) { return std::stoul(text); }

// The attributes every record element has: its id and the markets it is not offered in.
template <typename Record>
void ReadCommon(pugi::xml_node element, Record& record) {
    record.id = ReadOptional<std::u16string>(element, idQuery);
    for (std::string& token : tessel::SplitTokens(ReadOptional<std::string>(element, excludeQuery)))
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

std::unique_ptr<ProductDB> ReadCatalogue(const std::string& fileName) {
    const std::string path = tessel::ac::interop::AddOnFolder() + "/" + fileName;
    tessel::importers::XmlRoot root = tessel::importers::OpenXmlRoot(path);
    LoadContext context;
    return std::make_unique<ProductDB>(context, root.element);
}

std::shared_ptr<Texture> ReadTexture(LoadContext&, pugi::xml_node element) {
    auto texture = NewRecord<Texture>(element);
    texture->gsm = ReadOptional<std::string>(element, gsmQuery);
    texture->name = ReadOptional<std::u16string>(element, nameQuery);
    return texture;
}

std::shared_ptr<ColorChart> ReadColorChart(LoadContext& context, pugi::xml_node element) {
    auto chart = NewRecord<ColorChart>(element);
    chart->name = ReadValue<std::u16string>(element, nameQuery);
    chart->paintType = PaintTypeOf(ReadOptional<std::string>(element, typeQuery));
    for (const std::string& token : tessel::SplitTokens(ReadValue<std::string>(element, textureQuery)))
        chart->textures.insert(context.db->FindTexture(tessel::ToUtf16(token)));
    return chart;
}

std::shared_ptr<Color> ReadColor(LoadContext& context, pugi::xml_node element) {
    auto color = NewRecord<Color>(element);
    color->red = ReadValue<std::uint16_t>(element, redQuery) / 255.0;
    color->green = ReadValue<std::uint16_t>(element, greenQuery) / 255.0;
    color->blue = ReadValue<std::uint16_t>(element, blueQuery) / 255.0;
    color->ncs = ReadValue<std::u16string>(element, ncsQuery);
    color->luminance = ReadValue<double>(element, luminanceQuery);
    color->icon = colorIconPrototype;
    color->name = context.db->GetLocalizedString(color->id);
    return color;
}

std::shared_ptr<Gloss> ReadGloss(LoadContext&, pugi::xml_node element) {
    auto gloss = NewRecord<Gloss>(element);
    gloss->name = ReadValue<std::u16string>(element, nameQuery);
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
    product->icon = ReadOptional<std::string>(element, iconQuery);
    product->name = context.db->GetLocalizedString(product->id);
    return product;
}

VariationElement ReadVariationElement(LoadContext& context, pugi::xml_node element,
                                      std::shared_ptr<ColorChart> chart) {
    VariationElement read;
    ReadCommon(element, read);
    read.baser = ReadValue<std::u16string>(element, baserQuery);
    read.gloss = context.Lookup<Gloss>(ReadValue<std::u16string>(element, glossQuery), RecordKind::Gloss);
    if (!read.gloss) ThrowInconsistent(8);

    // "column.row", or one number for both.
    const std::string position = tessel::importers::ReadPosition(element);
    const std::size_t dot = position.find('.');
    read.column = ToUnsigned(position.substr(0, dot));
    read.row = dot == std::string::npos ? read.column : ToUnsigned(position.substr(dot + 1));
    // A position the layout cannot hold would write outside it or grow it without bound.
    if (read.row == 0 || read.column == 0 || read.row > ColorChart::maxLayoutSize ||
        read.column > ColorChart::maxLayoutSize)
        throw TesselException("Invalid color position: " + position);

    const std::u16string colorId = ReadValue<std::u16string>(element, colorQuery);
    const std::u16string productId = ReadValue<std::u16string>(element, productQuery);
    read.product = context.Lookup<Product>(productId, RecordKind::Product);
    read.color = context.Lookup<Color>(colorId, RecordKind::Color);
    read.chart = chart ? std::move(chart)
                       : context.Lookup<ColorChart>(ReadValue<std::u16string>(element, chartQuery),
                                                    RecordKind::ColorChart);
    if (!read.product) ThrowInconsistent(6);
    if (!read.color) ThrowInconsistent(7);
    return read;
}

std::shared_ptr<ProductVariation> MakeVariation(const VariationElement& read,
                                                const std::shared_ptr<Texture>& texture,
                                                const VariationNameBuilder* names) {
    auto v = std::make_shared<ProductVariation>();
    v->id = read.id;
    v->excludes = read.excludes;
    v->baser = read.baser;
    v->gloss = read.gloss;
    if (read.color->IsWithheld()) {
        v->excluded = true;
        read.chart->PlaceColor(MakeBlankColor(), read.row, read.column);
        return v;
    }
    if (read.product->IsWithheld()) {
        v->excluded = true;
        return v;
    }
    read.color->glosses.insert(v->gloss);
    read.chart->PlaceColor(read.color, read.row, read.column);
    if (v->color || v->product || v->colorChart || v->texture)
        throw TesselException("Error! ProductVariation already initialized!");
    v->color = read.color;
    v->product = read.product;
    v->colorChart = read.chart;
    v->texture = texture;
    v->name = names ? names->For(*texture) : VariationName(*v);
    v->id = v->name;
    return v;
}

std::shared_ptr<ProductVariation> ReadVariation(LoadContext& context, pugi::xml_node element) {
    return MakeVariation(ReadVariationElement(context, element), context.currentTexture);
}

void ReadVariationNode(LoadContext& context, pugi::xml_node element) {
    auto chart =
        context.Lookup<ColorChart>(ReadValue<std::u16string>(element, chartQuery), RecordKind::ColorChart);
    if (!chart) ThrowInconsistent(9);
    if (chart->IsWithheld() || chart->textures.empty()) return;
    // Every texture's variation reads the same attributes, so they are read once; the
    // reading fails, if at all, for the first texture as it would for each.
    const VariationElement read = ReadVariationElement(context, element, chart);
    const VariationNameBuilder names(*read.product, *read.color, *read.gloss, context.NameSeparator(),
                                     context.LuminanceText(*read.color));
    for (const std::shared_ptr<Texture>& texture : chart->textures) {
        context.currentTexture = texture;
        // Variations are not registered by name: nothing looks a variation up by id
        // during a load, and a hundred thousand names would double the index.
        context.db->AddVariation(MakeVariation(read, texture, &names));
    }
}

}  // namespace vinra
