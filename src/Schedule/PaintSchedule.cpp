/*
 * Sums painted areas into a schedule, from the model's faces down to cans per row.
 * ReadPaintSchedule reads the faces and gives them with their painted areas to ScheduleOf, which
 * asks ShownPaints what a face shows and tallies its area and owner under a variation or a plain
 * name. The tallies become sorted rows, and SetWaste then fills in litres, cans and totals. It has
 * to run after the sort, because it starts a new total wherever the product changes from one row
 * to the next.
 */
#include "src/Schedule/PaintSchedule.hpp"

#include <boost/container_hash/hash.hpp>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "src/Materials/MaterialName.hpp"
#include "src/Materials/ProjectScan.hpp"
#include "src/Painting/ClickedSurface.hpp"  // ReadComponent3D
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"
#include "tessel/ac/interop/GSException.hpp"

namespace vinra {

using tessel::ac::interop::GSException;
using tessel::ac::interop::HostErrorText;

struct ShownPaints::ProjectMaterial {
    std::string cutName;  // as the 3D model holds the name: UTF-8, cut to its fixed field
    std::u16string name;
    API_MaterialType record;
};

namespace {

// Hashes the raw bytes of the id, so two ids that compare equal must also be equal byte for byte.
struct GuidHash {
    std::size_t operator()(const API_Guid& guid) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&guid);
        return boost::hash_range(bytes, bytes + sizeof guid);
    }
};

// Compares exactly, with no tolerance: the 3D material has to carry the very values of the project
// material.
bool SameLook(const API_MaterialType& a, const API_MaterialType& b) {
    return a.shine == b.shine && a.surfaceRGB.f_red == b.surfaceRGB.f_red &&
           a.surfaceRGB.f_green == b.surfaceRGB.f_green && a.surfaceRGB.f_blue == b.surfaceRGB.f_blue;
}

// Rows by product name, then colour id, gloss id and texture id.
bool RowBefore(const ScheduleRow& a, const ScheduleRow& b) {
    // The product id follows the name so that two products of one name do not mix their rows,
    // which would split their totals in SetWaste. Temporaries inside the tuples live until the
    // comparison is done.
    const ProductVariation& x = *a.variation;
    const ProductVariation& y = *b.variation;
    return std::forward_as_tuple(x.product->Name(), x.product->Id(), x.color->Id(), x.gloss->Id(), x.texture->Id()) <
           std::forward_as_tuple(y.product->Name(), y.product->Id(), y.color->Id(), y.gloss->Id(), y.texture->Id());
}

}  // namespace

ShownPaints::ShownPaints(const ProductDB& catalogue) : catalogue(catalogue) {
    ForEachProjectMaterial([&](const API_Attribute& attribute, const std::u16string& name) {
        char cut[API_UMatNameLen];
        // The project's names get the model's cut here, so that Read can compare the two as they
        // are. strnlen stops at the end of the array if the name fills it with no terminator.
        CHTruncate(GS::UniString(name).ToCStr(CC_UTF8).c_str(), cut, sizeof cut, CC_UTF8);
        materials.push_back({std::string(cut, strnlen(cut, sizeof cut)), name, attribute.material});
    });
}

// Defined here because the vector's elements are of a type that is complete only in this file.
ShownPaints::~ShownPaints() = default;

// The reference stays good for the life of this object: later reads may rehash the map, but the
// paints sit behind pointers and do not move.
const ShownPaint& ShownPaints::Of(const ModelFace& face) {
    if (const ShownPaint* paint = Read(face.polygonMaterial)) return *paint;
    if (const ShownPaint* paint = Read(face.bodyMaterial)) return *paint;
    return nothing;
}

const ShownPaint* ShownPaints::Read(std::int16_t material3D) {
    auto found = known.find(material3D);
    if (found != known.end()) return found->second.get();
    // The entry is made before the host is asked, so a material the model lacks stays as null and
    // is not asked for again by the next face that names it.
    std::unique_ptr<ShownPaint>& paint = known[material3D];
    API_Component3D component;
    const GSErrCode err = ReadComponent3D(API_UmatID, material3D, component);
    // Null rather than an exception, so that Of can go on to the body's material.
    if (err == APIERR_BADINDEX || err == APIERR_DELETED) return nullptr;
    if (err != NoError) throw GSException(HostErrorText("Could not read a material of the 3D model: ", err), err);
    const API_UmatType& umat = component.umat;
    const std::string cutName(umat.name, strnlen(umat.name, sizeof umat.name));
    // The project material of that name that looks as the 3D material does; the model
    // cuts long names, so materials that differ only after the cut are told apart by
    // their surface colour and shine, and the first wins where those are the same too.
    const ProjectMaterial* match = nullptr;
    for (const ProjectMaterial& material : materials) {
        if (material.cutName != cutName) continue;
        if (SameLook(material.record, umat.mater)) {
            match = &material;
            break;
        }
        // Kept as a fallback: if no material of this name has the same look, the first of the name
        // is taken.
        if (match == nullptr) match = &material;
    }
    paint = std::make_unique<ShownPaint>();
    paint->none = false;
    // With no project material of that name, the cut name from the model has to serve.
    const std::u16string name = match != nullptr ? match->name : GS::UniString(cutName, CC_UTF8).ToU16();
    if (IsPaintMaterialName(name, nameSeparator)) {
        try {
            paint->variation = PaintMaterialVariation(catalogue, name);
        } catch (const tessel::TesselException&) {
            // A paint of another catalogue: listed by its name with the others.
        }
    }
    // Reached with no variation both for ordinary materials and for paints whose lookup threw;
    // either way the name puts the face among the others.
    if (paint->variation == nullptr) paint->otherName = name;
    return paint.get();
}

// Works from the rows' areas alone, so it can be called again with any waste. For 50 m² at a
// spread of 8 with 2 coats and 0.1 waste, a row needs 50 x 2 / 8 x 1.1 = 13.75 litres.
void PaintSchedule::SetWaste(double newWaste) {
    waste = newWaste;
    totals.clear();
    for (ScheduleRow& row : rows) {
        const Product& product = *row.variation->product;
        row.litres.reset();
        row.cans = Purchase{};
        if (product.spread && product.coats) {
            row.litres = LitresNeeded(row.area, *product.spread, *product.coats, waste);
            row.cans = CansToBuy(*row.litres, product.packs);
        }
        if (totals.empty() || totals.back().product != row.variation->product)
            totals.push_back({row.variation->product, 0, std::nullopt, 0});
        ProductTotal& total = totals.back();
        total.area += row.area;
        // Stays without a value until a row has litres, so a product with no spread rate shows
        // none instead of zero.
        if (row.litres) total.litres = total.litres.value_or(0) + *row.litres;
        // Cans are bought row by row, since colours cannot share one: two rows of 0.4 l with 1 l
        // cans make 2 cans, though 0.8 l would fit in one.
        total.cans += row.cans.count;
    }
}

// The areas must be in the order of the faces and at least as many, as both are read by one index.
PaintSchedule ScheduleOf(const std::vector<ModelFace>& faces, const std::vector<double>& areas,
                         ShownPaints& paints, double waste) {
    struct Tally {
        double area = 0;
        std::unordered_set<API_Guid, GuidHash> owners;
    };
    // Grouped by the variation object itself, so two 3D materials share a row when the catalogue
    // gave the same object for both.
    std::unordered_map<const ProductVariation*, std::pair<std::shared_ptr<ProductVariation>, Tally>> byVariation;
    std::unordered_map<std::u16string, Tally> byName;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // Drops faces wholly in contact, and a NaN area too; an element with no other faces is
        // then not counted.
        if (!(areas[i] > 0)) continue;
        const ShownPaint& paint = paints.Of(faces[i]);
        if (paint.none) continue;
        Tally* tally = nullptr;
        if (paint.variation != nullptr) {
            auto& entry = byVariation[paint.variation.get()];
            entry.first = paint.variation;
            tally = &entry.second;
        } else {
            tally = &byName[paint.otherName];
        }
        tally->area += areas[i];
        // A set, so a wall that shows the paint on six faces counts as one element.
        tally->owners.insert(faces[i].owner);
    }
    PaintSchedule schedule;
    for (auto& [key, entry] : byVariation)
        schedule.rows.push_back({entry.first, entry.second.area, entry.second.owners.size(), std::nullopt, {}});
    // The hash map gives its entries in no useful order.
    std::sort(schedule.rows.begin(), schedule.rows.end(), RowBefore);
    for (auto& [name, tally] : byName) schedule.others.push_back({name, tally.area, tally.owners.size()});
    std::sort(schedule.others.begin(), schedule.others.end(),
              [](const OtherMaterialRow& a, const OtherMaterialRow& b) { return a.name < b.name; });
    schedule.SetWaste(waste);
    return schedule;
}

PaintSchedule ReadPaintSchedule(const ProductDB& catalogue, double waste) {
    std::vector<ModelFace> faces;
    // A failed read can leave some faces behind; throwing here keeps a schedule of half a model
    // from being made.
    if (GSErrCode err = ReadModelFaces(faces); err != NoError)
        throw GSException(HostErrorText("Could not read the 3D model: ", err), err);
    ShownPaints paints(catalogue);
    return ScheduleOf(faces, PaintedAreas(faces), paints, waste);
}

}  // namespace vinra
