#pragma once
// An element as the stand-in host keeps it: the record the add-on reads, and the
// parts its memo hands out, held as plain values so that an undoable step can be
// rolled back by restoring a copy of the project.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/api/APIElement.hpp"

namespace host::sim {

struct StoredElement {
    API_Element record;
    // The material a surface shows when no override applies; 0 = none.
    API_AttributeIndex baseMaterial = 0;
    // Library-part elements: their parameters, in order.
    std::vector<API_AddParType> params;
    // Morphs: the mesh (shared between snapshots, replaced whole when written) and its
    // per-face material table.
    std::shared_ptr<const Modeler::MeshBody> morphBody;
    std::vector<API_SurfaceOverride> morphMaterials;
    // Curtain walls: their frames and panels, in two lists each.
    std::vector<API_CWFrameType> frames, boundaryFrames;
    std::vector<API_CWPanelType> panels, subPanels;
    // The element or curtain-wall parts whose bodies read as deleted in the 3D model.
    std::vector<API_Guid> deletedBodies;
    // The element ID the host shows for it (UTF-8); empty unless given.
    std::string elementID;
};

// Whether two lists of an element's parts hold the same values. Compared field by
// field, not byte for byte: these records have padding (after a flag byte, after a
// header), which whoever filled them, the add-on's memo among them, need not set, and
// a compiler may copy them member by member, so two equal lists may differ there.
inline bool SameHead(const API_Elem_Head& a, const API_Elem_Head& b) {
    return a.typeID == b.typeID && std::memcmp(&a.guid, &b.guid, sizeof a.guid) == 0 &&
           a.floorInd == b.floorInd && a.hasMemo == b.hasMemo;
}
inline bool SamePartMaterial(const API_PartMaterial& a, const API_PartMaterial& b) {
    return a.material == b.material && a.fromWall == b.fromWall;
}
// The box of a part, byte for byte as the rest of an element is compared: four points.
template <typename Part>
bool SameBox(const Part& a, const Part& b) {
    return std::memcmp(&a.origin, &b.origin, sizeof a.origin) == 0 &&
           std::memcmp(&a.edgeA, &b.edgeA, sizeof a.edgeA) == 0 &&
           std::memcmp(&a.edgeB, &b.edgeB, sizeof a.edgeB) == 0 &&
           std::memcmp(&a.edgeC, &b.edgeC, sizeof a.edgeC) == 0;
}
inline bool SamePart(const API_SurfaceOverride& a, const API_SurfaceOverride& b) {
    return a.material == b.material && a.overridden == b.overridden;
}
inline bool SamePart(const API_CWPanelType& a, const API_CWPanelType& b) {
    return SameHead(a.head, b.head) && SamePartMaterial(a.surface, b.surface) && SameBox(a, b);
}
inline bool SamePart(const API_CWFrameType& a, const API_CWFrameType& b) {
    for (int i = 0; i < 3; ++i)
        if (!SamePartMaterial(a.surfaces[i], b.surfaces[i])) return false;
    return SameHead(a.head, b.head) && a.innerMaterial == b.innerMaterial && SameBox(a, b);
}
template <typename Part>
bool SameParts(const std::vector<Part>& a, const std::vector<Part>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SamePart(a[i], b[i])) return false;
    return true;
}

// A library part of the active libraries, of index position + 1.
struct LibPartSlot {
    std::u16string name;
    std::vector<API_AddParType> params;
};

}  // namespace host::sim
