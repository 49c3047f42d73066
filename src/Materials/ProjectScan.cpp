#include "src/Materials/ProjectScan.hpp"

#include <iostream>
#include <unordered_set>

#include "host/api/ACAPinc.hpp"
#include "src/Materials/MaterialName.hpp"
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

// Calls visit(record, name) for each material slot in index order. Deleted slots
// are skipped; any other error ends the walk quietly.
template <typename Visit>
void ForEachMaterial(Visit visit) {
    API_AttributeIndex count = 0;
    if (ACAPI_GetAttributeCount(API_MaterialID, &count) != NoError) return;
    for (API_AttributeIndex index = 1; index <= count; ++index) {
        GS::UniString name;
        API_Attribute attribute;
        ZeroRecord(attribute);
        attribute.header.typeID = API_MaterialID;
        attribute.header.index = index;
        attribute.header.uniStringNamePtr = &name;
        const GSErrCode err = ACAPI_GetAttribute(&attribute);
        if (err == APIERR_DELETED) continue;
        if (err != NoError) return;
        visit(attribute, name.ToU16());
    }
}

}  // namespace

void ScanProjectMaterials(const ProductDB& catalogue, std::shared_ptr<SolidFillAttribute>& baseFill,
                          std::vector<std::shared_ptr<ProductVariation>>& palette) {
    Configuration configuration;
    baseFill = ReadFill(baseFillIndex, configuration);
    // The names of the variations listed so far, so that a project of thousands of materials is not
    // compared against the whole list for each one.
    std::unordered_set<std::u16string> listed;
    for (const auto& variation : palette) listed.insert(variation->name);
    ForEachMaterial([&](const API_Attribute&, const std::u16string& name) {
        if (!IsPaintMaterialName(name, nameSeparator)) return;
        const std::u16string variationName =
            name.substr(std::u16string(makerWord).size() + nameSeparator.size());
        if (listed.count(variationName) != 0) return;
        std::vector<std::u16string> fields = SplitName(name, nameSeparator);
        if (fields.size() < materialNameFields || fields[2].empty()) {
            // A name cut short cannot name a variation; the other materials still count.
            std::cerr << tessel::ac::interop::ResourceString(errorList, invalidNameText).ToCStr(CC_UTF8)
                      << " [" << tessel::ToUtf8Lossy(name) << "]" << std::endl;
            return;
        }
        palette.push_back(ParseMaterialFields(catalogue, std::move(fields)));
        listed.insert(palette.back()->name);
    });
}

void CollectPaintMaterials(std::vector<std::shared_ptr<SurfaceMaterialAttribute>>& list) {
    Configuration configuration;
    ForEachMaterial([&](const API_Attribute& attribute, const std::u16string& name) {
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
