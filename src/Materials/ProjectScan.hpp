#pragma once
// The walks over the project's surface materials that find the paint materials.

#include <memory>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "src/Catalogue/ProductDB.hpp"
#include "tessel/ac/FillAttribute.hpp"
#include "tessel/ac/SurfaceMaterialAttribute.hpp"

namespace vinra {

// The project's fill on which every paint material is based.
inline constexpr API_AttributeIndex baseFillIndex = 65;

// The colour manager's scan: reads the base fill, then appends to palette the
// catalogue variation of every paint material, in attribute order, each once.
// A name the catalogue no longer resolves (an id it lacks or withholds, or no
// variation of them) is listed as a discontinued entry, and a name of nine fields
// whose ids find a variation whose name it is not (a colour or product renamed since)
// as a renamed entry, each with its offered replacement and reported in the session
// report; a name with fewer or more fields than a material name has is reported on
// std::cerr and skipped.
void ScanProjectMaterials(const ProductDB& catalogue,
                          std::shared_ptr<tessel::ac::SolidFillAttribute>& baseFill,
                          std::vector<std::shared_ptr<ProductVariation>>& palette);

// Reads the material attribute of an index with its name; the host's error code.
GSErrCode ReadMaterialAttribute(API_AttributeIndex index, API_Attribute& attribute, GS::UniString& name);

// The variation of a paint material's name (one IsPaintMaterialName takes): null, and
// reported on std::cerr, for a name with fewer fields than a material name has or one
// that is not exactly the material name of the variation its ids find; an id the
// catalogue lacks throws TesselException.
std::shared_ptr<ProductVariation> PaintMaterialVariation(const ProductDB& catalogue, const std::u16string& name);

// Calls visit(record, name) for each material of the project in index order, the name
// as UTF-16. Deleted slots are skipped; any other error ends the walk quietly.
template <typename Visit>
void ForEachProjectMaterial(Visit visit) {
    API_AttributeIndex count = 0;
    if (ACAPI_GetAttributeCount(API_MaterialID, &count) != NoError) return;
    for (API_AttributeIndex index = 1; index <= count; ++index) {
        GS::UniString name;
        API_Attribute attribute;
        const GSErrCode err = ReadMaterialAttribute(index, attribute, name);
        if (err == APIERR_DELETED) continue;
        if (err != NoError) return;
        visit(attribute, name.ToU16());
    }
}

// The painter's scan: appends every paint material of the project, read with its fill.
void CollectPaintMaterials(std::vector<std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>>& list);

}  // namespace vinra
