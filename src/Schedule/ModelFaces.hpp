#pragma once
// The faces of the host's 3D model as a paint schedule counts them: each polygon of
// each body, with the element it belongs to and the material it shows, and the area
// painted on it. A face's area is its outline's less its holes' (an opening in a
// wall is a hole in the wall's faces); where a face lies against a face of another
// element (in one plane, facing each other, overlapping: a wall's bottom on a slab's
// top, a wall's end against another wall) the part in contact is not painted, on
// either face, and is not counted.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "host/api/APIdefs.hpp"

namespace vinra {

struct ModelFace {
    API_Guid owner{};  // the element, or curtain-wall panel or frame, of the face's body
    // The 3D material of the polygon, and that of its body, which stands in where the
    // model has none for the polygon.
    std::int16_t polygonMaterial = 0;
    std::int16_t bodyMaterial = 0;
    glm::dvec3 normal{0, 0, 1};                      // outward, unit length
    std::vector<std::vector<glm::dvec3>> contours;  // the outline, then its holes
};

// Appends every polygon of every body of the host's current 3D model, in body and
// polygon order. Bodies the host reports deleted are skipped; another host error ends
// the read and is returned, with faces holding what was read before.
GSErrCode ReadModelFaces(std::vector<ModelFace>& faces);

// The face's area in m²: its outline's less its holes'.
double FaceArea(const ModelFace& face);

// For each face, in order, the area painted on it in m²: FaceArea less the parts in
// contact with faces of other elements. The contacts are looked for only among faces
// of one plane, so the time grows with the faces, not with their pairs.
std::vector<double> PaintedAreas(const std::vector<ModelFace>& faces);

}  // namespace vinra
