#pragma once
// A paint material of the project that the catalogue no longer sells: a colour, gloss,
// product or texture gone or withheld since the material was made. It stays one entry
// of the colour manager's palette list, so that the user sees it and can take it off
// like any other, instead of it closing the colour manager for the project.

#include <memory>
#include <string>
#include <vector>

#include "host/api/APIdefs.hpp"
#include "src/Catalogue/NearestColors.hpp"
#include "src/Catalogue/ProductDB.hpp"

namespace vinra {

// The mark a palette row of such a material carries.
inline constexpr const char16_t* discontinuedMark = u"utgått";

// The palette entry of a material named by these fields (those of a material name,
// "Vinra" first) that the catalogue does not resolve. Its name is the material's name
// without the maker's word, so that taking it off deletes that very material. Its
// records are the catalogue's where an id still finds one, else records of the
// name's own fields; its colour shows the material's own surface colour.
std::shared_ptr<ProductVariation> DiscontinuedVariation(const ProductDB& catalogue,
                                                        const std::vector<std::u16string>& fields,
                                                        std::u16string_view variationName,
                                                        const API_RGBColor& surface);

// The session report's line for it: the material, why the catalogue no longer resolves
// it and, when a sold colour lies within CIEDE2000 5 of its own, the nearest of them
// (the index is the caller's, so that a scan builds it once).
std::string DiscontinuedReport(const NearestColors& sold, const std::u16string& materialName,
                               const std::string& why, const API_RGBColor& surface);

}  // namespace vinra
