#pragma once
// From the host's 3D model of a clicked element to the surface that was painted:
// the clicked polygon's outward normal, the face of a morph's own mesh it stands
// for, the curtain-wall part that holds the clicked point, and the project material
// of the clicked polygon. Each reads the host's current 3D model and returns host
// errors unchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "host/api/APIComponent3D.hpp"
#include "host/api/APIElement.hpp"
#include "tessel/ac/SurfaceMaterialAttribute.hpp"

namespace vinra {

using PaintMaterials = std::vector<std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>>;

// Reads the 3D component of the given kind and index into component.
GSErrCode ReadComponent3D(API_3DTypeID kind, Int32 index, API_Component3D& component);

// The outward normal of a polygon of the body read last.
GSErrCode ClickedPolygonNormal(const API_PgonType& polygon, glm::dvec3& normal);

// The 0-based face of the morph's own mesh (in memo) that the clicked polygon of the
// morph's 3D model is: the same normal and the same run of polygon edges (numbered
// from 1 in the 3D model, from 0 in the mesh). APIERR_GENERAL when no face matches.
GSErrCode FindMorphFace(const API_PgonType& polygon, const API_ElementMemo& memo, Int32& face);

// NoError when point lies on a polygon of the bodies of info, APIERR_GENERAL when on
// none. Bodies the host reports deleted are skipped. A malformed polygon throws
// TesselException or tessel::geom::PolyBuildException.
GSErrCode PartContainsPoint(const API_ElemInfo3D& info, const API_Coord3D& point);

// The same test with the answer apart from the host's errors: holds tells whether the
// point lies on a polygon of the bodies, and every host error, APIERR_GENERAL
// included, is returned as the host gave it. For callers that must not take a failed
// read for "not on this part".
GSErrCode PartHoldsPoint(const API_ElemInfo3D& info, const API_Coord3D& point, bool& holds);

// The project material of a clicked polygon, from its 3D material (or the body's when
// the model has none for the polygon: APIERR_BADINDEX or APIERR_DELETED; any other
// error is returned): the project's material of that name, else the painter material the
// (possibly cut) name stands for. Neither: a text on std::cerr and APIERR_GENERAL.
GSErrCode ClickedPolygonMaterial(std::int16_t polygonMaterial, std::int16_t bodyMaterial,
                                 const PaintMaterials& materials, double& material);

// What the 3D model shows on a clicked polygon: its 3D material, or none when
// neither the polygon nor its body has one (a part whose parameters hold no material).
struct ShownMaterial {
    bool none = true;
    API_UmatType material{};
};

// Reads the clicked polygon's 3D material, or the body's where the model has none for
// the polygon (APIERR_BADINDEX or APIERR_DELETED); neither gives none. Any other
// error is returned.
GSErrCode ReadShownMaterial(std::int16_t polygonMaterial, std::int16_t bodyMaterial, ShownMaterial& shown);

// Whether a material parameter's value is the shown material: the project material
// of that index whose name, cut as the 3D model cuts names, is the 3D name and whose
// surface colour and shine are the 3D material's; no material (0, or a slot the
// project lacks) when nothing is shown. Host errors other than a deleted or unknown
// slot are returned.
GSErrCode HoldsShownMaterial(double value, const ShownMaterial& shown, bool& holds);

// The attribute index of the first painter material whose shine is the given one
// and whose name starts with the name's maker word, product and texture fields
// (up to and with the third separator); -1 when the name has fewer than three
// separators or no material matches. The 3D model cuts material names short, so
// materials that differ only after the texture cannot be told apart: the first wins.
std::int32_t PaletteIndexForMaterialName(const std::u16string& name, std::int16_t shine,
                                         const PaintMaterials& materials);

}  // namespace vinra
