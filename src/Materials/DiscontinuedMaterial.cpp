#include "src/Materials/DiscontinuedMaterial.hpp"

#include <cstdio>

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
    fields.resize(std::max<std::size_t>(fields.size(), 9));
    const std::u16string textureId = fields[2].empty() ? std::u16string() : fields[2].substr(1);
    auto variation = std::make_shared<ProductVariation>();
    variation->SetIdAndName(variationName);
    variation->discontinued = true;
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

std::string DiscontinuedReport(const NearestColors& sold, const std::u16string& materialName,
                               const std::string& why, const API_RGBColor& surface) {
    std::string line = "A material the catalogue no longer sells is listed as \"" +
                       tessel::ToUtf8(discontinuedMark) + "\": " + why + " [" +
                       tessel::ToUtf8Lossy(materialName) + "]";
    const auto nearest =
        sold.Nearest(sold.LabOf(surface.f_red, surface.f_green, surface.f_blue), 1);
    if (!nearest.empty() && nearest.front().deltaE <= replacementDeltaE) {
        const NearestColors::Entry& entry = *nearest.front().entry;
        char deltaE[16];
        std::snprintf(deltaE, sizeof deltaE, "%.2f", nearest.front().deltaE);
        line += "; nearest sold colour: " + tessel::ToUtf8Lossy(entry.color->Id()) + " " +
                tessel::ToUtf8Lossy(entry.color->Name()) + " in \"" +
                tessel::ToUtf8Lossy(entry.chart->Name()) + "\" (CIEDE2000 " + deltaE + ")";
    }
    return line;
}

}  // namespace vinra
