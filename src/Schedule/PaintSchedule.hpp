#pragma once
// The paint schedule: how much of each paint the painted model needs. One row per
// product variation painted in the project, with its painted area, the elements that
// show it and, where the catalogue gives the product's spread rate, the litres and
// cans to order; a total per product; the materials that are not the maker's apart,
// by name. Areas come from the host's 3D model (ModelFaces).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/Catalogue/ProductDB.hpp"
#include "src/Schedule/ModelFaces.hpp"
#include "src/Schedule/PaintLitres.hpp"

namespace vinra {

struct ScheduleRow {
    std::shared_ptr<ProductVariation> variation;
    double area = 0;            // m² painted
    std::size_t elements = 0;   // the elements (a curtain wall's panels and frames each) that show it
    std::optional<double> litres;  // with the waste; none where the product gives no spread rate
    Purchase cans;              // none where the product gives no can sizes
};

// The sum of a product's rows: its area, and its litres and cans where its rows have them.
struct ProductTotal {
    std::shared_ptr<Product> product;
    double area = 0;
    std::optional<double> litres;
    unsigned cans = 0;
};

// A material of the project that is not the maker's (or that the catalogue does not
// know), by its name.
struct OtherMaterialRow {
    std::u16string name;
    double area = 0;
    std::size_t elements = 0;
};

struct PaintSchedule {
    double waste = defaultWaste;  // a fraction: 0.1 for 10 %
    // By product name, then colour id, gloss id and texture id.
    std::vector<ScheduleRow> rows;
    // One per product of the rows, in their order.
    std::vector<ProductTotal> totals;
    // By name.
    std::vector<OtherMaterialRow> others;

    // Works out the litres, cans and totals again for another waste allowance.
    void SetWaste(double newWaste);
};

// What a face shows, as the schedule groups it: a variation of the catalogue, or a
// material listed apart by its name; nothing for a face without a material.
struct ShownPaint {
    std::shared_ptr<ProductVariation> variation;
    std::u16string otherName;
    bool none = true;
};

// Finds what the 3D model's materials are in the project: each 3D material, read once,
// is the project material of that name (as the model cuts names), surface colour and
// shine; a paint material's variation comes from its name through the catalogue.
class ShownPaints {
public:
    // Reads the project's materials.
    explicit ShownPaints(const ProductDB& catalogue);
    ~ShownPaints();
    // What a face shows: its polygon's 3D material, else its body's. Host errors other
    // than an unknown or deleted 3D material throw GSException.
    const ShownPaint& Of(const ModelFace& face);

private:
    struct ProjectMaterial;
    // What a 3D material shows; null where the model has no such material.
    const ShownPaint* Read(std::int16_t material3D);

    const ProductDB& catalogue;
    std::vector<ProjectMaterial> materials;
    // Each 3D material read so far; null for one the model does not have.
    std::unordered_map<std::int16_t, std::unique_ptr<ShownPaint>> known;
    ShownPaint nothing;
};

// The schedule of the faces, with the areas painted on them (PaintedAreas).
PaintSchedule ScheduleOf(const std::vector<ModelFace>& faces, const std::vector<double>& areas,
                         ShownPaints& paints, double waste);

// Reads the host's 3D model and the project's materials and works out the schedule.
// A failed read of the model throws GSException.
PaintSchedule ReadPaintSchedule(const ProductDB& catalogue, double waste = defaultWaste);

}  // namespace vinra
