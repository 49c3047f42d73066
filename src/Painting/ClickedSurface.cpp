#include "src/Painting/ClickedSurface.hpp"

#include "src/Materials/MaterialName.hpp"

namespace vinra {

std::int32_t PaletteIndexForMaterialName(const std::u16string& name, std::int16_t shine,
                                         const PaintMaterials& materials) {
    if (nameSeparator.empty()) return -1;  // no separators known: no name can be a paint material's
    std::size_t end = 0;
    for (int field = 0; field < 3; ++field) {
        const std::size_t hit = name.find(nameSeparator, end);
        if (hit == std::u16string::npos) return -1;
        end = hit + nameSeparator.size();
    }
    const std::u16string prefix = name.substr(0, end);
    for (const auto& material : materials)
        if (material->shine == shine && material->name.compare(0, prefix.size(), prefix) == 0)
            return material->index;
    return -1;
}

}  // namespace vinra
