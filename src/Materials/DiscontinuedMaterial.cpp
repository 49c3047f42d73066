/*
 * Builds list entries for project materials that the catalogue no longer sells or now names
 * otherwise, finds a sold colour to offer instead, and words the report lines.
 * DiscontinuedVariation assembles an entry from the fields of a material's name, and
 * RenamedVariation builds on that entry and links it to the current one. NearestSoldOffer first
 * picks the closest colour within a limit, then the variation of it that is most like the entry;
 * DiscontinuedReport puts that offer into words.
 */
#include "src/Materials/DiscontinuedMaterial.hpp"

#include <cstdio>
#include <optional>
#include <tuple>

#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"

namespace vinra {

namespace {

// The nearest sold colour offered in the report lies within this difference.
constexpr double replacementDeltaE = 5.0;

// The catalogue's record of the id, or one made of the name's fields when the
// catalogue has none (or withholds it).
template <typename Record, typename Find>
std::shared_ptr<Record> Resolved(Find find, std::u16string_view id, std::u16string_view name) {
    // A null result and a TesselException both lead to the made-up record below, so the caller
    // gets a record either way; other exceptions pass through.
    try {
        if (std::shared_ptr<Record> record = find(id)) return record;
    } catch (const tessel::TesselException&) {
    }
    auto record = std::make_shared<Record>();
    record->SetId(id);
    record->SetName(name);
    return record;
}

}  // namespace

std::shared_ptr<ProductVariation> DiscontinuedVariation(const ProductDB& catalogue,
                                                        const std::vector<std::u16string>& given,
                                                        std::u16string_view variationName,
                                                        const API_RGBColor& surface) {
    std::vector<std::u16string> fields = given;
    // Fields up to index 8 are read below. A list of 5 is padded with empty strings to 9, while a
    // longer one keeps its length.
    fields.resize(std::max<std::size_t>(fields.size(), 9));
    // The id is field 2 without its first character. The empty case is tested first because
    // substr(1) on an empty string throws.
    const std::u16string textureId = fields[2].empty() ? std::u16string() : fields[2].substr(1);
    auto variation = std::make_shared<ProductVariation>();
    variation->SetIdAndName(variationName);
    variation->discontinued = true;
    // The fields give no separate texture name, so the id serves as the name too.
    variation->texture = Resolved<Texture>([&](auto id) { return catalogue.FindTexture(id); }, textureId,
                                           textureId);
    variation->product = Resolved<Product>([&](auto id) { return catalogue.FindProduct(id); }, fields[1],
                                           fields[7]);
    variation->gloss = Resolved<Gloss>([&](auto id) { return catalogue.FindGloss(id); }, fields[8], u"");
    // The colour always shows what the material shows: a colour the catalogue still
    // has may have been mixed otherwise since.
    auto color = std::make_shared<Color>();
    color->SetId(fields[3]);
    color->SetName(fields[4]);
    color->ncs = fields[5];
    color->red = surface.f_red;
    color->green = surface.f_green;
    color->blue = surface.f_blue;
    variation->color = color;
    return variation;
}

std::shared_ptr<ProductVariation> RenamedVariation(const ProductDB& catalogue,
                                                   const std::vector<std::u16string>& fields,
                                                   std::u16string_view variationName,
                                                   const API_RGBColor& surface,
                                                   const std::shared_ptr<ProductVariation>& current) {
    // The entry keeps discontinued set from this call and gets renamed as well, so code that tells
    // the two cases apart must look at renamed.
    std::shared_ptr<ProductVariation> variation =
        DiscontinuedVariation(catalogue, fields, variationName, surface);
    variation->renamed = true;
    variation->colorChart = current->colorChart;
    variation->offered = current;
    // The product as the material names it: the row shows the name it was made with.
    if (fields.size() > 7 && fields[7] != current->product->Name()) {
        // The product is shared with the current entry, so the old name goes on a copy; setting it
        // in place would rename the product there too.
        auto product = std::make_shared<Product>(*current->product);
        product->SetName(fields[7]);
        variation->product = product;
    }
    return variation;
}

// The entry needs its product, gloss and texture set, as DiscontinuedVariation leaves them. The
// offer comes back empty when no colour is near enough, and with a nearest colour but no variation
// when the lookups below find none.
ReplacementOffer NearestSoldOffer(const ProductDB& catalogue, const NearestColors& sold,
                                  const ProductVariation& entry, const API_RGBColor& surface) {
    ReplacementOffer offer;
    const auto nearest = sold.Nearest(sold.LabOf(surface.f_red, surface.f_green, surface.f_blue), 1);
    // The limit itself still counts: a difference of 5.0 is offered, 5.01 is not.
    if (nearest.empty() || nearest.front().deltaE > replacementDeltaE) return offer;
    offer.nearest = nearest.front().entry;
    offer.deltaE = nearest.front().deltaE;
    // How far a variation of the colour lies from the entry: what differs, weightiest first.
    using Rank = std::tuple<bool, bool, unsigned long, bool>;
    const unsigned long glossNumber = GlossKeyNumber(GlossKey(*entry.gloss));
    // Tuples compare from left to right and false sorts before true, so the smallest rank is the
    // best match. The same product with another gloss, (false, true, 5, false), beats another
    // product with the same gloss, (true, false, 0, false).
    auto rank = [&](const ProductVariation& variation) {
        const unsigned long number = GlossKeyNumber(GlossKey(*variation.gloss));
        // The gloss numbers are unsigned, so the smaller is taken from the larger; 7 against 10
        // gives 3 either way round, where 7 - 10 would wrap to a huge value.
        return Rank(variation.product->Id() != entry.product->Id(),
                    variation.gloss->Id() != entry.gloss->Id(),
                    number > glossNumber ? number - glossNumber : glossNumber - number,
                    variation.texture->Id() != entry.texture->Id());
    };
    // The variations of the colour in the chart, looked up by selection rather than by a
    // walk of every variation: a project may hold many such materials.
    const Color& color = *offer.nearest->color;
    const ColorChart& chart = *offer.nearest->chart;
    // "no" is looked up first even if the chart does not list it, and the loop skips it so that it
    // is not looked up twice.
    std::vector<std::u16string_view> textures{u"no"};
    for (const auto& texture : chart.textures)
        if (texture->Id() != u"no") textures.push_back(texture->Id());
    std::optional<Rank> best;
    for (const std::u16string_view texture : textures)
        for (const auto& gloss : color.glosses)
            for (const auto& variation :
                 catalogue.VariationsFor(texture, chart.Id(), color.Id(), GlossKey(*gloss))) {
                // Compares the objects, not their ids: a variation tied to another colour or chart
                // object is passed over.
                if (variation->color.get() != &color || variation->colorChart.get() != &chart) continue;
                const Rank ranked = rank(*variation);
                // Only a strictly smaller rank replaces the best, so on a tie the first one found
                // stays, and the order of textures and glosses decides.
                if (!best || ranked < *best) best = ranked, offer.variation = variation;
            }
    return offer;
}

namespace {

// "; offered in its place: 1037 Navn in "Product", gloss G05" (and the texture, when it has one).
std::string OfferedText(const ProductVariation& offered) {
    // The colour, product and gloss must be set; only the texture may be null.
    std::string text = "; offered in its place: " + tessel::ToUtf8Lossy(offered.color->Id()) + " " +
                       tessel::ToUtf8Lossy(offered.color->Name()) + " in \"" +
                       tessel::ToUtf8Lossy(offered.product->Name()) + "\", gloss " +
                       tessel::ToUtf8Lossy(offered.gloss->Id());
    if (offered.texture && offered.texture->Id() != u"no")
        text += ", texture " + tessel::ToUtf8Lossy(offered.texture->Id());
    return text;
}

}  // namespace

std::string DiscontinuedReport(const std::u16string& materialName, const std::string& why,
                               const ReplacementOffer& offer) {
    std::string line = "A material the catalogue no longer sells is listed as \"" +
                       tessel::ToUtf8(discontinuedMark) + "\": " + why + " [" +
                       tessel::ToUtf8Lossy(materialName) + "]";
    // The colour and the variation are tested separately, since an offer can hold the first
    // without the second.
    if (offer.nearest != nullptr) {
        char deltaE[16];
        // Rounds to two decimals, so 3.456 is reported as 3.46; snprintf cuts off anything longer
        // than the buffer.
        std::snprintf(deltaE, sizeof deltaE, "%.2f", offer.deltaE);
        line += "; nearest sold colour: " + tessel::ToUtf8Lossy(offer.nearest->color->Id()) + " " +
                tessel::ToUtf8Lossy(offer.nearest->color->Name()) + " in \"" +
                tessel::ToUtf8Lossy(offer.nearest->chart->Name()) + "\" (CIEDE2000 " + deltaE + ")";
    }
    if (offer.variation) line += OfferedText(*offer.variation);
    return line;
}

// The current entry is worded through OfferedText, so it too must have its colour, product and
// gloss.
std::string RenamedReport(const std::u16string& materialName, const ProductVariation& current) {
    return "A material whose colour or product the catalogue now names otherwise is listed as \"" +
           tessel::ToUtf8(renamedMark) + "\", its name kept [" + tessel::ToUtf8Lossy(materialName) + "]" +
           OfferedText(current);
}

}  // namespace vinra
