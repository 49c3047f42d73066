#pragma once
// The name that ties a surface material of the project to a product variation of the
// catalogue: the maker's word, the separator, then the variation's name.

#include <string>
#include <vector>

#include "src/Catalogue/ProductDB.hpp"

namespace vinra {

// The separator of material names (string 1 of resource list 17779, one no-break
// space), filled by the add-on's start-up; the scans take names apart with it.
extern std::u16string nameSeparator;

// Fills nameSeparator from the add-on's resources.
void LoadNameSeparator();

inline constexpr const char16_t* makerWord = u"Vinra";

// "Vinra" + separator + the variation's name.
std::u16string MaterialName(const ProductVariation& variation, const std::u16string& separator);
// The same, with the separator fetched from the resources.
std::u16string MaterialName(const ProductVariation& variation);

// True when the name starts with "Vinra" and the separator: a paint material.
bool IsPaintMaterialName(const std::u16string& name, const std::u16string& separator);

// The fields of a name split at every separator; empty fields are kept.
std::vector<std::u16string> SplitName(const std::u16string& name, const std::u16string& separator);

// The catalogue's variation of a paint material name. Throws TesselException
// for an id the catalogue lacks, or when no variation has the composed name.
std::shared_ptr<ProductVariation> ParseMaterialName(const ProductDB& catalogue, const std::u16string& name,
                                                    const std::u16string& separator);
// The same for a name already split into its fields.
std::shared_ptr<ProductVariation> ParseMaterialFields(const ProductDB& catalogue,
                                                      std::vector<std::u16string> fields);

}  // namespace vinra
