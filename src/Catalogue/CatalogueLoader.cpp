#include "src/Catalogue/CatalogueLoader.hpp"

#include <utf8.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/importers/InvalidUtf8Exception.hpp"
#include "tessel/importers/XmlQuery.hpp"

namespace vinra {

using tessel::TesselException;
using tessel::importers::NodeText;
using tessel::importers::ReadValue;
using tessel::importers::SelectRequired;

namespace {

constexpr short errorList = 23000;

using tessel::importers::XmlQuery;

// The attribute queries of the catalogue's record elements.
const XmlQuery idQuery("@id"), excludeQuery("@exclude"), nameQuery("@no"), gsmQuery("@gsm"),
    typeQuery("@type"), textureQuery("@texture"), redQuery("@r"), greenQuery("@g"), blueQuery("@b"),
    ncsQuery("@ncs"), luminanceQuery("@luminance"), iconQuery("@icon"), chartQuery("@colorchart"),
    baserQuery("@baser"), glossQuery("@glansgrader"), colorQuery("@std.nr"), productQuery("@produkter"),
    positionQuery("@pos"), localizedTextQuery("@no");

// A position the chart's layout cannot hold stops the load: it would write outside
// the layout or grow it without bound.
void CheckPosition(const VariationElement& read) {
    if (!read.chart->CanPlace(read.row, read.column))
        throw TesselException("Invalid color position: " + read.position);
}

[[noreturn]] void ThrowInconsistent(short index) {
    throw TesselException(tessel::ac::interop::ResourceString(errorList, index).ToCStr(CC_UTF8));
}

// The longest text a record attribute may hold, in characters: a material name
// must fit the host's 256 characters anyway, and every variation name repeats its
// colour's and product's texts.
constexpr std::size_t maxTextLength = 1024;

std::string Where(pugi::xml_node element, const XmlQuery& query) {
    return std::string("element ") + element.name() + ", attribute " + query.Text();
}

// The text as a message may quote it: malformed UTF-8 becomes "?".
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(quoted), '?');
    return quoted + "\"";
}

// text, the value of a record attribute, unless it is longer than a record may hold.
std::string_view Checked(pugi::xml_node element, const XmlQuery& query, std::string_view text) {
    if (text.size() <= maxTextLength) return text;  // never more characters than bytes
    const std::size_t characters = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    if (characters > maxTextLength)
        throw TesselException("Text too long in the catalogue: " + Where(element, query) + ", " +
                              std::to_string(characters) + " characters (at most " +
                              std::to_string(maxTextLength) + ")");
    return text;
}

// text unless it is malformed UTF-8, which throws InvalidUtf8Exception naming the place.
std::string_view ValidUtf8(pugi::xml_node element, const XmlQuery& query, std::string_view text) {
    auto invalid = utf8::find_invalid(text.begin(), text.end());
    if (invalid != text.end())
        throw tessel::importers::InvalidUtf8Exception(
            *invalid, "Invalid UTF-8 in the catalogue: " + Where(element, query) + ", at byte " +
                          std::to_string(invalid - text.begin()) + " of the text");
    return text;
}

std::u16string Utf16(pugi::xml_node element, const XmlQuery& query, std::string_view text) {
    return tessel::ToUtf16(ValidUtf8(element, query, Checked(element, query, text)));
}

// The record attributes the loader reads, as UTF-16 or as their UTF-8 bytes; a
// missing optional one reads as empty.
std::u16string RequiredUtf16(pugi::xml_node element, const XmlQuery& query) {
    using tessel::importers::XmlValue;
    return Utf16(element, query,
                 NodeText(SelectRequired(element, query, XmlValue<std::u16string>::typeName)));
}

std::u16string OptionalUtf16(pugi::xml_node element, const XmlQuery& query) {
    pugi::xpath_node result = tessel::importers::SelectNode(element, query);
    return result ? Utf16(element, query, NodeText(result)) : std::u16string();
}

std::string RequiredNarrow(pugi::xml_node element, const XmlQuery& query) {
    using tessel::importers::XmlValue;
    return std::string(
        Checked(element, query, NodeText(SelectRequired(element, query, XmlValue<std::string>::typeName))));
}

std::string OptionalNarrow(pugi::xml_node element, const XmlQuery& query) {
    pugi::xpath_node result = tessel::importers::SelectNode(element, query);
    return result ? std::string(Checked(element, query, NodeText(result))) : std::string();
}

// part of text, an attribute's value, converted as a 32-bit unsigned long is by the
// standard conversion: leading white space and a sign allowed, base 10, stopping at
// the first non-digit; a negative number wraps. No digit throws std::invalid_argument,
// a number beyond 32 bits std::out_of_range, each naming the place and the text.
std::uint32_t ToUnsigned32(std::string_view part, pugi::xml_node element, const XmlQuery& query,
                           std::string_view text) {
    std::size_t i = 0;
    while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i]))) ++i;
    const bool negative = i < part.size() && part[i] == '-';
    if (i < part.size() && (part[i] == '-' || part[i] == '+')) ++i;
    const std::size_t digits = i;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) {
        value = value * 10 + static_cast<unsigned>(part[i] - '0');
        overflow = overflow || value > std::numeric_limits<std::uint32_t>::max();
        if (overflow) value = 0;  // only the failure matters now
    }
    if (i == digits)
        throw std::invalid_argument("Invalid number in the catalogue: " + Where(element, query) + ", text " +
                                    Quoted(text));
    if (overflow)
        throw std::out_of_range("Number out of range in the catalogue: " + Where(element, query) + ", text " +
                                Quoted(text));
    const auto magnitude = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
}

// The attributes every record element has: its id and the markets it is not offered in.
template <typename Record>
void ReadCommon(pugi::xml_node element, Record& record) {
    record.id = OptionalUtf16(element, idQuery);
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

std::unique_ptr<ProductDB> ReadCatalogue(const std::string& fileName) {
    try {
        const std::string path = tessel::ac::interop::AddOnFolder() + "/" + fileName;
        tessel::importers::XmlRoot root = tessel::importers::OpenXmlRoot(path);
        LoadContext context;
        return std::make_unique<ProductDB>(context, root.element);
    } catch (const std::bad_alloc&) {
        ReportFailedLoad(outOfMemoryText);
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
    texture->name = OptionalUtf16(element, nameQuery);
    return texture;
}

std::shared_ptr<ColorChart> ReadColorChart(LoadContext& context, pugi::xml_node element) {
    auto chart = NewRecord<ColorChart>(element);
    chart->name = RequiredUtf16(element, nameQuery);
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
    color->name = context.db->GetLocalizedString(color->id);
    return color;
}

std::shared_ptr<Gloss> ReadGloss(LoadContext&, pugi::xml_node element) {
    auto gloss = NewRecord<Gloss>(element);
    gloss->name = RequiredUtf16(element, nameQuery);
    // The ids look like G10 or G20-40 (a range, whose level is its upper end); the
    // leading letter is dropped unchecked.
    const std::string id = tessel::ToUtf8(gloss->id);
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
    product->name = context.db->GetLocalizedString(product->id);
    return product;
}

VariationElement ReadVariationElement(LoadContext& context, pugi::xml_node element,
                                      std::shared_ptr<ColorChart> chart) {
    VariationElement read;
    ReadCommon(element, read);
    read.baser = RequiredUtf16(element, baserQuery);
    read.gloss = context.Lookup<Gloss>(RequiredUtf16(element, glossQuery), RecordKind::Gloss);
    if (!read.gloss) ThrowInconsistent(8);

    // "column.row", or one number for both; whether the layout can hold it is
    // checked where the colour is placed.
    read.position = Checked(element, positionQuery, tessel::importers::ReadPosition(element));
    const std::string_view position(read.position);
    const std::size_t dot = position.find('.');
    read.column = ToUnsigned32(position.substr(0, dot), element, positionQuery, position);
    read.row = dot == std::string::npos
                   ? read.column
                   : ToUnsigned32(position.substr(dot + 1), element, positionQuery, position);

    const std::u16string colorId = RequiredUtf16(element, colorQuery);
    const std::u16string productId = RequiredUtf16(element, productQuery);
    read.product = context.Lookup<Product>(productId, RecordKind::Product);
    read.color = context.Lookup<Color>(colorId, RecordKind::Color);
    read.chart = chart
                     ? std::move(chart)
                     : context.Lookup<ColorChart>(RequiredUtf16(element, chartQuery), RecordKind::ColorChart);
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
        CheckPosition(read);
        read.chart->PlaceColor(MakeBlankColor(), read.row, read.column);
        return v;
    }
    if (read.product->IsWithheld()) {
        v->excluded = true;
        return v;
    }
    read.color->glosses.insert(v->gloss);
    CheckPosition(read);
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
    auto chart = context.Lookup<ColorChart>(RequiredUtf16(element, chartQuery), RecordKind::ColorChart);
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
