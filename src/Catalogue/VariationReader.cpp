#include "src/Catalogue/VariationReader.hpp"

#include <boost/container_hash/hash.hpp>

#include <algorithm>
#include <cstring>
#include <functional>

#include "src/Catalogue/CatalogueText.hpp"
#include "src/Catalogue/ProductDB.hpp"
#include "src/Catalogue/RecordArena.hpp"
#include "src/Catalogue/VariationAttributes.hpp"
#include "tessel/TesselException.hpp"

namespace vinra {

using tessel::importers::XmlQuery;
using tessel::importers::XmlValue;

namespace {

const XmlQuery idQuery("@id"), excludeQuery("@exclude"), positionQuery("@pos"), chartQuery("@colorchart"),
    baserQuery("@baser"), glossQuery("@glansgrader"), colorQuery("@std.nr"), productQuery("@produkter");

constexpr const char* utf16Type = XmlValue<std::u16string>::typeName;

constexpr std::size_t batchSize = 256;

// Whether text, UTF-8 ended by a zero, is id, when text is ASCII; false for any
// other text. Compared up to the first unit that differs, never past text's end.
bool SameAscii(const char* text, std::u16string_view id) {
    for (std::size_t i = 0; i < id.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80 || id[i] != static_cast<char16_t>(text[i]))
            return false;
    return text[id.size()] == '\0';
}

// An attribute's value as the element gives it, ended by a zero; a missing attribute
// throws as a query of it would.
const char* Required(pugi::xml_attribute attribute, const XmlQuery& query) {
    if (!attribute) tessel::importers::ThrowNoResult(query, utf16Type);
    return attribute.value();
}

std::uint32_t HashOf(std::string_view text) { return FoldHash(std::hash<std::string_view>{}(text)); }

// A position the chart's layout cannot hold stops the load: it would write outside
// the layout or grow it without bound.
void CheckPosition(const ColorChart& chart, std::uint32_t row, std::uint32_t column,
                   std::string_view position) {
    if (!chart.CanPlace(row, column))
        throw tessel::TesselException("Invalid color position: " + std::string(position));
}

}  // namespace

std::uint32_t VariationReader::TextCache::FindInIndex(std::string_view text) {
    hash = HashOf(text);
    const std::uint32_t found = index.Find(hash, [&](std::uint32_t entry) { return texts[entry] == text; });
    if (found != FlatIndex::none) last = found;
    return found;
}

void VariationReader::TextCache::Add(std::string_view text) {
    last = static_cast<std::uint32_t>(texts.size());
    index.Insert(hash, last, [](std::uint32_t) { return false; });
    texts.push_back(text);
}

VariationReader::VariationReader(LoadContext& loadContext) : context(loadContext) {}

void VariationReader::Read(pugi::xml_node element) {
    const VariationAttributes attributes(element);
    const std::string_view position =
        RequiredText(attributes.position, positionQuery, XmlValue<std::string>::typeName);
    // Announced colours are not offered yet.
    if (position == "Nyhet") return;

    const std::uint32_t chart =
        chartTexts.Resolve(Required(attributes.chart, chartQuery), charts, [&](std::string_view chartText) {
            auto found =
                context.Lookup<ColorChart>(Utf16(element, chartQuery, chartText), RecordKind::ColorChart);
            if (!found) ThrowInconsistent(9);
            const bool offered = !found->IsWithheld() && !found->textures.empty();
            return ChartEntry{std::move(found), offered, 0, {}};
        });
    if (!charts[chart].offered) return;

    // The element's own id and markets: read and checked, though a variation's id is
    // its composed name and its markets are never consulted.
    if (attributes.id) ValidUtf8(element, idQuery, Checked(element, idQuery, attributes.id.value()));
    if (attributes.exclude) Checked(element, excludeQuery, attributes.exclude.value());

    const std::uint32_t baser =
        baserTexts.Resolve(Required(attributes.baser, baserQuery), bases, [&](std::string_view baserText) {
            return SharedText<char16_t>(Utf16(element, baserQuery, baserText));
        });

    const std::uint32_t gloss =
        glossTexts.Resolve(Required(attributes.gloss, glossQuery), glosses, [&](std::string_view glossText) {
            auto found = context.Lookup<Gloss>(Utf16(element, glossQuery, glossText), RecordKind::Gloss);
            if (!found) ThrowInconsistent(8);
            const bool withheld = found->IsWithheld();
            return GlossEntry{std::move(found), withheld};
        });

    // "column.row", or one number for both; whether the layout can hold it is
    // checked where the colour is placed.
    Checked(element, positionQuery, position);
    const std::size_t dot = position.find('.');
    const std::uint32_t column = ToUnsigned32(position.substr(0, dot), element, positionQuery, position);
    const std::uint32_t row = dot == std::string_view::npos
                                  ? column
                                  : ToUnsigned32(position.substr(dot + 1), element, positionQuery, position);

    // Both ids are read before either is looked up; the product is looked up first.
    const char* const colorText = Required(attributes.color, colorQuery);
    std::uint32_t color = FlatIndex::none, stored = FlatIndex::none;
    std::u16string colorId;
    if (lastColor != FlatIndex::none && TextCache::Same(lastColorText, colorText))
        color = lastColor;
    else if (nextColor < context.Count(RecordKind::Color) &&
             SameAscii(colorText, context.StoredId(nextColor, RecordKind::Color)))
        stored = nextColor;  // an id the load holds converts and checks without fault
    else
        colorId = Utf16(element, colorQuery, colorText);
    const std::uint32_t product = productTexts.Resolve(
        Required(attributes.product, productQuery), products, [&](std::string_view productText) {
            auto found =
                context.Lookup<Product>(Utf16(element, productQuery, productText), RecordKind::Product);
            if (!found) ThrowInconsistent(6);
            const bool withheld = found->IsWithheld();
            return ProductEntry{std::move(found), withheld, {}, {}};
        });
    if (color == FlatIndex::none) {
        if (stored == FlatIndex::none) stored = context.Position(colorId, RecordKind::Color);
        if (stored == FlatIndex::none) ThrowInconsistent(7);
        nextColor = stored + 1;
        if (stored >= colorEntries.size())
            colorEntries.resize(context.Count(RecordKind::Color), FlatIndex::none);
        std::uint32_t& entry = colorEntries[stored];
        if (entry == FlatIndex::none) {
            auto found = context.Stored<Color>(stored, RecordKind::Color);
            const bool withheld = found->IsWithheld();
            colors.push_back({std::move(found), withheld, 0, 0, {}, 0, 0, FlatIndex::none, 0});
            entry = static_cast<std::uint32_t>(colors.size() - 1);
        }
        color = entry;
        lastColor = color;
        lastColorText = std::string_view(colorText);
    }

    ColorChart& layout = *charts[chart].chart;
    ColorEntry& colorEntry = colors[color];
    if (colorEntry.withheld) {
        CheckPosition(layout, row, column, position);
        layout.PlaceColor(MakeBlankColor(), row, column);
        return;
    }
    // A gloss the maker withholds for the market is not sold here, as a product is not.
    if (products[product].withheld || glosses[gloss].withheld) return;
    if (gloss < 64)
        colorEntry.glossesOffered |= std::uint64_t(1) << gloss;
    else
        colorEntry.color->glosses.insert(glosses[gloss].gloss);
    CheckPosition(layout, row, column, position);
    // Most elements offer a colour its chart holds already, which a lookup of the
    // layout's ids would find: the entry knows it without one.
    if (colorEntry.placedChart != chart || colorEntry.placedDisplacements != layout.Displacements()) {
        layout.PlaceColor(colorEntry.color, row, column);
        colorEntry.placedChart = chart;
        colorEntry.placedDisplacements = layout.Displacements();
    }
    elements.push_back({chart, color, product, gloss, baser});
}

void VariationReader::Reserve(std::size_t elementCount, std::size_t colorCount) {
    elements.reserve(elementCount);
    // An entry for each colour the elements name, at most one for each element: made
    // at once, as a list grown by doubling holds up to twice the room it needs while
    // it moves, at the load's peak of memory.
    colors.reserve(std::min(elementCount, colorCount));
    colorEntries.assign(colorCount, FlatIndex::none);
}

void VariationReader::ReleaseDocument() {
    for (TextCache* cache : {&chartTexts, &productTexts, &glossTexts, &baserTexts}) *cache = {};
    lastColor = nextColor = FlatIndex::none;
    lastColorText = {};
    colorEntries = {};
}

void VariationReader::DropRepeatedElements() {
    std::vector<std::uint32_t> hashes;
    hashes.reserve(elements.size());
    for (const ReadElement& e : elements) {
        std::size_t seed = e.chart;
        for (std::uint32_t entry : {e.color, e.product, e.gloss, e.baser}) boost::hash_combine(seed, entry);
        hashes.push_back(FoldHash(seed));
    }
    FlatIndex distinct;  // positions of the kept elements
    distinct.Reserve(elements.size());
    std::size_t kept = 0;
    VisitFetchingAhead(
        elements.size(), [&](std::size_t i) { distinct.Prefetch(hashes[i]); },
        [&](std::size_t i) {
            // The kept elements move to the front, before any element still to be seen.
            if (distinct.Insert(hashes[i], static_cast<std::uint32_t>(kept), [&](std::uint32_t p) {
                    return elements[p] == elements[i];
                }) == FlatIndex::none)
                elements[kept++] = elements[i];
        });
    elements.resize(kept);
}

void VariationReader::EnterGlosses() {
    for (ColorEntry& color : colors) {
        if (color.glossesOffered == 0) continue;
        // Room for all of them made once, instead of the set growing gloss by gloss.
        auto& set = color.color->glosses;
        set.reserve(set.size() + static_cast<std::size_t>(__builtin_popcountll(color.glossesOffered)));
        for (std::uint64_t offered = color.glossesOffered; offered != 0; offered &= offered - 1)
            set.insert(glosses[static_cast<std::size_t>(__builtin_ctzll(offered))].gloss);
        color.glossesOffered = 0;
    }
}

void VariationReader::Build(ProductDB& db, tessel::importers::XmlFileText spare) {
    EnterGlosses();
    DropRepeatedElements();
    std::size_t count = 0;
    for (const ReadElement& element : elements) count += charts[element.chart].chart->textures.size();
    db.ReserveVariations(count);
    // The records of the load and their texts share the blocks of the load's arena,
    // released with the last of the records.
    RecordArena& arena = context.Arena();
    if (spare.size != 0) arena.Adopt(spare.bytes.release(), spare.size);
    const std::u16string& separator = context.NameSeparator();
    // Added in batches, so that the catalogue's indexes can fetch ahead. Each name is
    // written once, from its four pieces, beside its record, and hashed from theirs.
    std::vector<std::shared_ptr<ProductVariation>> batch;
    std::vector<ProductDB::VariationHashes> hashes;
    batch.reserve(batchSize);
    hashes.reserve(batchSize);
    // The tail of the names and the gloss key's hash, for the product and gloss of
    // the element before: neighbouring elements mostly share them.
    std::uint32_t tailProduct = FlatIndex::none, tailGloss = FlatIndex::none;
    std::u16string tail;
    TextHash tailHash;
    // The colours' parts of the names, one after the other in one text, where a text
    // for each colour took a block of its own.
    std::u16string nameParts;
    auto namePart = [&nameParts](const ColorEntry& color) {
        return std::u16string_view(nameParts).substr(color.namePartOffset, color.namePartLength);
    };
    std::size_t glossKeyHash = 0;
    for (const ReadElement& element : elements) {
        ChartEntry& chart = charts[element.chart];
        if (chart.textures.empty()) {
            chart.idHash = ProductDB::IdHash(chart.chart->Id());
            for (const std::shared_ptr<Texture>& texture : chart.chart->textures)
                chart.textures.push_back(
                    {texture, TextHash(texture->Id()), ProductDB::IdHash(texture->Id())});
        }
        ColorEntry& color = colors[element.color];
        if (color.namePartLength == 0) {
            const std::size_t offset = nameParts.size();
            AppendColorNamePart(nameParts, *color.color, separator);
            color.namePartOffset = static_cast<std::uint32_t>(offset);
            color.namePartLength = static_cast<std::uint32_t>(nameParts.size() - offset);
            color.namePartHash = TextHash(namePart(color));
            color.idHash = ProductDB::IdHash(color.color->Id());
        }
        ProductEntry& product = products[element.product];
        if (product.nameHead.empty()) {
            product.nameHead = VariationNameHead(*product.product, separator);
            product.nameHeadHash = TextHash(product.nameHead);
        }
        const std::shared_ptr<Gloss>& gloss = glosses[element.gloss].gloss;
        if (element.product != tailProduct || element.gloss != tailGloss) {
            tail = VariationNameTail(*product.product, *gloss, separator);
            tailHash = TextHash(tail);
            // Without a gloss key the variation has no selection.
            if (!gloss->Id().empty()) glossKeyHash = ProductDB::IdHash(GlossKey(*gloss));
            tailProduct = element.product;
            tailGloss = element.gloss;
        }
        for (const TexturePiece& texture : chart.textures) {
            auto v = MakeRecord<ProductVariation>(arena);
            v->baser = bases[element.baser];
            v->colorChart = chart.chart;
            v->color = color.color;
            v->texture = texture.texture;
            v->gloss = gloss;
            v->product = product.product;
            v->ShareIdAndName(
                arena.KeepText({product.nameHead, texture.texture->Id(), namePart(color), tail}));
            const std::uint32_t nameHash =
                product.nameHeadHash.Then(texture.name).Then(color.namePartHash).Then(tailHash).Folded();
            hashes.push_back({0, nameHash,
                              gloss->Id().empty() ? 0
                                                  : ProductDB::SelectionHash(chart.idHash, color.idHash,
                                                                             texture.id, glossKeyHash)});
            batch.push_back(std::move(v));
        }
        if (batch.size() >= batchSize) {
            db.AddDistinctVariations(batch, hashes);
            batch.clear();
            hashes.clear();
        }
    }
    db.AddDistinctVariations(batch, hashes);
    db.IndexNames();
    elements = {};
}

}  // namespace vinra
