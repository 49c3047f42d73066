#include "src/Materials/ProjectScan.hpp"

#include <iostream>
#include <unordered_set>

#include "host/api/ACAPinc.hpp"
#include "src/Materials/DiscontinuedMaterial.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/ac/interop/SolidFillResource.hpp"
#include "tessel/ac/interop/SurfaceMaterialResource.hpp"

namespace vinra {

using tessel::ac::SolidFillAttribute;
using tessel::ac::SurfaceMaterialAttribute;
using tessel::ac::interop::SolidFillResource;
using tessel::ac::interop::SurfaceMaterialResource;
using Configuration = tessel::ac::interop::SynchronizationContext::Configuration;

namespace {

constexpr short errorList = 23000;
constexpr short invalidNameText = 5;  // "Found and invalid VINRA material name!"
constexpr std::size_t materialNameFields = 9;

std::shared_ptr<SolidFillAttribute> ReadFill(API_AttributeIndex index, Configuration& configuration) {
    auto fill = std::make_shared<SolidFillAttribute>();
    SolidFillResource resource;
    resource.SetIndex(index);
    resource.Api2Model(fill, configuration);
    return fill;
}

// A paint material whose name names no variation: skipped, the other materials still count.
void ReportInvalidName(const std::u16string& name) {
    std::cerr << tessel::ac::interop::ResourceString(errorList, invalidNameText).ToCStr(CC_UTF8) << " ["
              << tessel::ToUtf8Lossy(name) << "]" << std::endl;
}

// Whether a paint material's name, split, has the fields of a material name.
bool HasNameFields(const std::vector<std::u16string>& fields) {
    return fields.size() >= materialNameFields && !fields[2].empty();
}

// Whether the name goes on after a gloss of the catalogue in the gloss's field: a name
// the catalogue wrote ends with its gloss, so the fields after it are fields of its
// own. (A no-break space inside an older catalogue's colour or product name shifts the
// gloss out of its field instead: that name is the catalogue's.)
bool HasFieldsAfterGloss(const ProductDB& catalogue, const std::vector<std::u16string>& fields) {
    if (fields.size() <= materialNameFields) return false;
    try {
        catalogue.FindGloss(fields[materialNameFields - 1]);
        return true;
    } catch (const tessel::TesselException&) {
        return false;
    }
}

// The parse reads only the ids: a material named before a colour or product was
// renamed, or with fields of its own after the gloss, finds a variation whose
// material it is not. It must neither list that variation a second time nor be
// deleted in its place when the variation is taken off the list.
bool IsMaterialOf(const std::u16string& name, const ProductVariation& variation) {
    const std::size_t prefixLength = std::u16string(makerWord).size() + nameSeparator.size();
    return name.compare(prefixLength, std::u16string::npos, variation.Name()) == 0;
}

}  // namespace

GSErrCode ReadMaterialAttribute(API_AttributeIndex index, API_Attribute& attribute, GS::UniString& name) {
    ZeroRecord(attribute);
    attribute.header.typeID = API_MaterialID;
    attribute.header.index = index;
    attribute.header.uniStringNamePtr = &name;
    return ACAPI_GetAttribute(&attribute);
}

void ScanProjectMaterials(const ProductDB& catalogue, std::shared_ptr<SolidFillAttribute>& baseFill,
                          std::vector<std::shared_ptr<ProductVariation>>& palette) {
    Configuration configuration;
    baseFill = ReadFill(baseFillIndex, configuration);
    // The variations listed so far, so that a project of thousands of materials is not compared
    // against the whole list for each one.
    std::unordered_set<const ProductVariation*> listed;
    for (const auto& variation : palette) listed.insert(variation.get());
    const std::size_t prefixLength = std::u16string(makerWord).size() + nameSeparator.size();
    std::unique_ptr<NearestColors> sold;  // made for the first material the catalogue no longer sells
    std::unordered_set<std::u16string> discontinued;  // their names, each listed once
    ForEachProjectMaterial([&](const API_Attribute& attribute, const std::u16string& name) {
        if (!IsPaintMaterialName(name, nameSeparator)) return;
        std::vector<std::u16string> fields = SplitName(name, nameSeparator);
        if (!HasNameFields(fields)) return ReportInvalidName(name);
        std::shared_ptr<ProductVariation> variation;
        try {
            variation = ParseMaterialFields(catalogue, fields);
        } catch (const tessel::TesselException& e) {
            // Not the catalogue's, whatever else is gone: left alone, as a name whose
            // ids resolve is (below).
            if (HasFieldsAfterGloss(catalogue, fields)) return ReportInvalidName(name);
            // A colour, gloss, product or texture gone from the catalogue (or withheld)
            // since the material was made: one stale material must not lock the colour
            // manager. It is listed, marked, and can be taken off like any other.
            if (!discontinued.insert(name).second) return;
            const API_RGBColor& surface = attribute.material.surfaceRGB;
            if (!sold) sold = std::make_unique<NearestColors>(catalogue);
            auto entry = DiscontinuedVariation(catalogue, fields,
                                               std::u16string_view(name).substr(prefixLength), surface);
            // The report names the very variation the colour manager offers.
            const ReplacementOffer offer = NearestSoldOffer(catalogue, *sold, *entry, surface);
            entry->offered = offer.variation;
            // Straight into the session report: the painter's "Legg til flere farger"
            // captures no standard stream.
            ACAPI_WriteReport(GS::UniString(DiscontinuedReport(name, e.what(), offer), CC_UTF8), false);
            palette.push_back(std::move(entry));
            return;
        }
        if (!IsMaterialOf(name, *variation)) {
            // Fields of its own beyond a material name's: not the catalogue's, left alone.
            if (fields.size() != materialNameFields) return ReportInvalidName(name);
            // Made before the catalogue renamed its colour or product: listed under its
            // own name, marked, with the variation of today offered in its place.
            if (!discontinued.insert(name).second) return;
            ACAPI_WriteReport(GS::UniString(RenamedReport(name, *variation), CC_UTF8), false);
            palette.push_back(RenamedVariation(catalogue, fields,
                                               std::u16string_view(name).substr(prefixLength),
                                               attribute.material.surfaceRGB, variation));
            return;
        }
        if (listed.insert(variation.get()).second) palette.push_back(std::move(variation));
    });
}

std::shared_ptr<ProductVariation> PaintMaterialVariation(const ProductDB& catalogue, const std::u16string& name) {
    std::vector<std::u16string> fields = SplitName(name, nameSeparator);
    if (!HasNameFields(fields)) {
        ReportInvalidName(name);
        return nullptr;
    }
    auto variation = ParseMaterialFields(catalogue, std::move(fields));
    if (!IsMaterialOf(name, *variation)) {
        ReportInvalidName(name);
        return nullptr;
    }
    return variation;
}

void CollectPaintMaterials(std::vector<std::shared_ptr<SurfaceMaterialAttribute>>& list) {
    Configuration configuration;
    ForEachProjectMaterial([&](const API_Attribute& attribute, const std::u16string& name) {
        if (!IsPaintMaterialName(name, nameSeparator)) return;
        const API_AttributeIndex fillIndex =
            attribute.material.ifill >= 1 ? attribute.material.ifill : baseFillIndex;
        auto fill = ReadFill(fillIndex, configuration);
        auto material = std::make_shared<SurfaceMaterialAttribute>();
        SurfaceMaterialResource resource;
        resource.SetName(GS::UniString(name));
        resource.Api2Model(material, configuration);
        material->fill = fill;
        list.push_back(material);
    });
}

}  // namespace vinra
