#pragma once
// What the contrast check knows of the material a surface shows: the project material
// read from the host, its LRV (the maker's figure a paint material's name carries, or
// computed from the material's sRGB colour) and, for a paint material, the catalogue
// ids its name holds (product, colour, gloss), which the suggestions keep to.

#include <optional>
#include <string>

#include "host/api/APIdefs.hpp"
#include "src/Contrast/Lrv.hpp"

namespace vinra {

struct SurfaceMaterial {
    API_AttributeIndex index = 0;
    std::u16string name;
    Lrv lrv;
    double red = 0, green = 0, blue = 0;  // its sRGB colour, 0 to 1
    // A paint material's catalogue ids, empty for any other material; its gloss level,
    // -1 when not known.
    std::u16string productId, colorId, glossId;
    long gloss = -1;
};

// The material of that project index; nullopt for none (0), or one the host cannot
// read (deleted, or no such index). Host errors other than these throw
// tessel::TesselException.
std::optional<SurfaceMaterial> ReadSurfaceMaterial(API_AttributeIndex index);

// The gloss level a catalogue gloss id stands for ("G05": 5, "G20-40": 40); -1 when it
// reads as none.
long GlossLevelOfId(const std::u16string& glossId);

}  // namespace vinra
