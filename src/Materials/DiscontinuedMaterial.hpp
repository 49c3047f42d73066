#pragma once
// A paint material of the project that the catalogue no longer sells: a colour, gloss,
// product or texture gone or withheld since the material was made. It stays one entry
// of the colour manager's palette list, so that the user sees it and can take it off
// like any other, instead of it closing the colour manager for the project. So does a
// material whose ids the catalogue still resolves but whose colour or product it now
// names otherwise: its name is kept as it stands (stored files and the host know the
// material by it), and the catalogue's variation of today is offered in its place.

#include <memory>
#include <string>
#include <vector>

#include "host/api/APIdefs.hpp"
#include "src/Catalogue/NearestColors.hpp"
#include "src/Catalogue/ProductDB.hpp"

namespace vinra {

// The marks a palette row of such a material carries.
inline constexpr const char16_t* discontinuedMark = u"utgått";
inline constexpr const char16_t* renamedMark = u"omdøpt";

// The sold colour within CIEDE2000 5 of a discontinued material's own that is offered
// in its place, and the sold variation of it that is offered: the one computation that
// both the session report and the colour manager's question take.
struct ReplacementOffer {
    const NearestColors::Entry* nearest = nullptr;  // none within 5: none
    double deltaE = 0;
    std::shared_ptr<ProductVariation> variation;
};

// The palette entry of a material named by these fields (those of a material name,
// "Vinra" first) that the catalogue does not resolve. Its name is the material's name
// without the maker's word, so that taking it off deletes that very material. Its
// records are the catalogue's where an id still finds one, else records of the
// name's own fields; its colour shows the material's own surface colour.
std::shared_ptr<ProductVariation> DiscontinuedVariation(const ProductDB& catalogue,
                                                        const std::vector<std::u16string>& fields,
                                                        std::u16string_view variationName,
                                                        const API_RGBColor& surface);

// The palette entry of a material whose ids find the catalogue's variation current
// but whose name is not that variation's: named and shown as the material is (its own
// colour and product names, its surface colour), marked renamed, with current offered.
std::shared_ptr<ProductVariation> RenamedVariation(const ProductDB& catalogue,
                                                   const std::vector<std::u16string>& fields,
                                                   std::u16string_view variationName,
                                                   const API_RGBColor& surface,
                                                   const std::shared_ptr<ProductVariation>& current);

// The nearest sold colour to the surface colour, when it lies within CIEDE2000 5, and
// the variation of it in that chart offered for the entry: the entry's own product,
// gloss and texture where the catalogue sells them so; else, in this order of weight,
// the same product, the same gloss (or the one nearest by its number), the same
// texture; of equals the first untextured, then by texture id and gloss id, then in
// catalogue order.
ReplacementOffer NearestSoldOffer(const ProductDB& catalogue, const NearestColors& sold,
                                  const ProductVariation& entry, const API_RGBColor& surface);

// The session report's line for a discontinued material: the material, why the
// catalogue no longer resolves it and, when there is one, the offer (the nearest sold
// colour, its difference and the variation offered).
std::string DiscontinuedReport(const std::u16string& materialName, const std::string& why,
                               const ReplacementOffer& offer);

// The session report's line for a renamed material: the material and the catalogue's
// variation offered in its place.
std::string RenamedReport(const std::u16string& materialName, const ProductVariation& current);

}  // namespace vinra
