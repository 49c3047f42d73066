#pragma once
// Deterministic synthetic catalogues of a chosen size, in the catalogue file's format.

#include <cstddef>
#include <string>

namespace tools {

struct CatalogueSize {
    std::size_t colors = 200;
    std::size_t charts = 4;  // alternately interior and exterior
    std::size_t products = 5;
    std::size_t glosses = 4;               // every third one a range id such as G20-40
    std::size_t texturesPerChart = 3;      // textures of the first chart; the others have "no"
    std::size_t variationElements = 1000;  // each yields one variation per texture of its chart
};

// Colour i lies in chart i % charts; variation element k offers colour k % colors in
// the gloss and product picked by k / colors (the gloss cycling fastest), so elements
// stay distinct up to colors * products * glosses.
std::string GenerateCatalogue(const CatalogueSize& size);

// Writes GenerateCatalogue(size) to path; throws std::runtime_error when it cannot.
void WriteCatalogue(const std::string& path, const CatalogueSize& size);

// Writes a complete add-on folder for GenerateCatalogue(size) into folder (made when
// missing): the catalogue file "vinra_product_db.xml"; in "Icons" an image for every
// image name the catalogue uses, the colour swatch prototypes and the palette's brush;
// in "CineRenderMaterials" a master script template for every texture, each defining
// its texture from an image in "VinraLibrary". Throws std::runtime_error when it cannot.
void WriteAddOnFolder(const std::string& folder, const CatalogueSize& size);

// The variations a catalogue of this size loads into.
std::size_t ExpectedVariations(const CatalogueSize& size);

}  // namespace tools
