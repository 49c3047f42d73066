#pragma once
// An element as the stand-in host keeps it: the record the add-on reads, and the
// parts its memo hands out, held as plain values so that an undoable step can be
// rolled back by restoring a copy of the project.

#include <cstddef>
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

// Whether two morph material tables hold the same entries. Compared entry by entry,
// not byte for byte: an entry has padding after its flag, which whoever filled the
// table (the add-on's memo among them) need not have set, so two equal tables may
// differ there.
inline bool SameMorphMaterials(const std::vector<API_SurfaceOverride>& a,
                               const std::vector<API_SurfaceOverride>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].material != b[i].material || a[i].overridden != b[i].overridden) return false;
    return true;
}

// A library part of the active libraries, of index position + 1.
struct LibPartSlot {
    std::u16string name;
    std::vector<API_AddParType> params;
};

}  // namespace host::sim
