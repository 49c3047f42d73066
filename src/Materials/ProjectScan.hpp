#pragma once
// The walks over the project's surface materials that find the paint materials.

#include <memory>
#include <vector>

#include "host/api/APIdefs.hpp"
#include "src/Catalogue/ProductDB.hpp"
#include "tessel/ac/FillAttribute.hpp"
#include "tessel/ac/SurfaceMaterialAttribute.hpp"

namespace vinra {

// The project's fill on which every paint material is based.
inline constexpr API_AttributeIndex baseFillIndex = 65;

// The colour manager's scan: reads the base fill, then appends to palette the
// catalogue variation of every paint material, in attribute order, each once.
// A name the catalogue no longer resolves (an id it lacks or withholds, or no
// variation of them) is listed as a discontinued entry and reported in the session
// report; a
// name with fewer fields than a material name has, or one that is not exactly the
// material name of the variation its ids find, is reported on std::cerr and skipped.
void ScanProjectMaterials(const ProductDB& catalogue,
                          std::shared_ptr<tessel::ac::SolidFillAttribute>& baseFill,
                          std::vector<std::shared_ptr<ProductVariation>>& palette);

// Reads the material attribute of an index with its name; the host's error code.
GSErrCode ReadMaterialAttribute(API_AttributeIndex index, API_Attribute& attribute, GS::UniString& name);

// The painter's scan: appends every paint material of the project, read with its fill.
void CollectPaintMaterials(std::vector<std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>>& list);

}  // namespace vinra
