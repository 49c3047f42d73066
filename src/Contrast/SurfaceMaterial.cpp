/*
 * Reads a project material from the host and splits a paint material's name into its catalogue
 * ids, gloss level and reflectance figure. A material whose name is not a paint name, or has too
 * few fields, still yields its colour and a reflectance computed from it.
 */
#include "src/Contrast/SurfaceMaterial.hpp"

#include <string_view>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Materials/ProjectScan.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"

namespace vinra {

namespace {

// The fields of a paint material's name: maker, product, texture, colour id, colour
// name, NCS code, "Lum" figure, product name, gloss.
constexpr std::size_t productField = 1, colorField = 3, lumField = 6, glossField = 8;

}  // namespace

long GlossLevelOfId(const std::u16string& glossId) {
    // As the catalogue reads its gloss ids: G10, or G20-40 for a range (its upper end).
    if (glossId.size() < 2) return -1;
    // The first character is dropped unchecked. "G20-40" leaves "20-40", and the part after the
    // dash gives 40.
    std::u16string_view digits = std::u16string_view(glossId).substr(1);
    const std::size_t dash = digits.find(u'-');
    if (dash != std::u16string_view::npos) digits = digits.substr(dash + 1);
    // Six digits at most keep the level at or below 999999, so the sum cannot overflow even a
    // 32-bit long.
    if (digits.empty() || digits.size() > 6) return -1;
    long level = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return -1;
        level = level * 10 + (c - u'0');
    }
    return level;
}

std::optional<SurfaceMaterial> ReadSurfaceMaterial(API_AttributeIndex index) {
    if (index <= 0) return std::nullopt;
    GS::UniString name;
    API_Attribute attribute;
    const GSErrCode err = ReadMaterialAttribute(index, attribute, name);
    if (err == APIERR_DELETED || err == APIERR_BADINDEX) return std::nullopt;
    if (err != NoError)
        throw tessel::TesselException("The material " + std::to_string(index) + " could not be read: " +
                                      tessel::ac::interop::ErrorCodeName(err));
    SurfaceMaterial m;
    m.index = index;
    m.name = name.ToU16();
    const API_RGBColor& rgb = attribute.material.surfaceRGB;
    m.red = rgb.f_red, m.green = rgb.f_green, m.blue = rgb.f_blue;
    std::u16string lum;
    if (IsPaintMaterialName(m.name, nameSeparator)) {
        const std::vector<std::u16string> fields = SplitName(m.name, nameSeparator);
        // The gloss is the last field used, so this one test covers the other indices: nine fields
        // or more are needed.
        if (fields.size() > glossField) {
            m.productId = fields[productField];
            m.colorId = fields[colorField];
            m.glossId = fields[glossField];
            m.gloss = GlossLevelOfId(m.glossId);
            lum = fields[lumField];
        }
    }
    // For a material without a usable name the field is still empty here, which makes the result a
    // computed one.
    m.lrv = LrvOfLumField(lum, m.red, m.green, m.blue);
    return m;
}

}  // namespace vinra
