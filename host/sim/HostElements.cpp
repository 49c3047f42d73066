// The stand-in host's elements, memos, library parts, 3D model, databases, group
// suspension and point input.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "host/api/BM.hpp"
#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"

namespace host::sim {

namespace {

// These are the kinds whose memo can carry parameters. AddElement, GetElementMemo and
// ChangeElement all ask here, so a kind added to this list gains parameters in all three at once.
bool IsLibPartElement(API_ElemTypeID type) {
    return type == API_WindowID || type == API_DoorID || type == API_ObjectID || type == API_LampID ||
           type == API_SkylightID;
}

// Writes memo masks into the call log, so 255 becomes 0xff. The longest result, "0x" and 16 digits
// with the terminating zero, takes 19 of the 24 characters.
std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// A field of an element record that a change mask can mark: its offset and size.
struct Field {
    std::size_t offset, size;
};

// The fields ChangeElement writes for a kind of element, in record order; the header
// (type, GUID) and the counts of curtain-wall parts are the host's own.
const std::vector<Field>& WritableFields(API_ElemTypeID type) {
    // A table is built at the first request for its kind and kept. The references given out stay
    // valid when further kinds are added, because an unordered_map does not move its elements when
    // it grows.
    static std::unordered_map<std::int32_t, std::vector<Field>> tables;
    auto found = tables.find(type);
    if (found != tables.end()) return found->second;

    // Only addresses within p are used, not its values. A field's offset is its distance from the
    // start of p, so it holds for any other API_Element too.
    static const API_Element p{};
    std::vector<Field> f;
    // A member is taken whole: wall.begC is one field with both its coordinates. ChangeElement
    // looks only at the first byte of a field's mask and then writes all of the field.
    auto add = [&](const auto& member) {
        f.push_back({static_cast<std::size_t>(reinterpret_cast<const char*>(&member) -
                                              reinterpret_cast<const char*>(&p)),
                     sizeof member});
    };
    // Each entry gives two fields, so a mask can change the surface of one face, or only its
    // override flag, and leave the rest alone.
    auto surfaces = [&](const auto& list) {
        for (const API_SurfaceOverride& s : list) {
            add(s.material);
            add(s.overridden);
        }
    };
    switch (type) {
        case API_WallID:
            add(p.wall.begC), add(p.wall.endC), add(p.wall.thickness), add(p.wall.bottom), add(p.wall.height);
            add(p.wall.flipped);
            surfaces(p.wall.surfaces);
            break;
        case API_ColumnID:
            add(p.column.origin), add(p.column.width), add(p.column.depth), add(p.column.bottom);
            add(p.column.height);
            add(p.column.surface.material), add(p.column.surface.overridden);
            break;
        case API_SlabID:
            add(p.slab.outline), add(p.slab.hole), add(p.slab.hasHole), add(p.slab.level),
                add(p.slab.thickness);
            surfaces(p.slab.surfaces);
            break;
        case API_RoofID:
            add(p.roof.pivotBeg), add(p.roof.pivotEnd), add(p.roof.depth), add(p.roof.slopeAngle);
            add(p.roof.pivotLevel), add(p.roof.thickness), add(p.roof.eavesOverhang), add(p.roof.roofClass);
            add(p.roof.overhangKind);
            surfaces(p.roof.surfaces);
            break;
        case API_ShellID:
            add(p.shell.outline), add(p.shell.level), add(p.shell.thickness);
            surfaces(p.shell.surfaces);
            break;
        case API_MeshID:
            add(p.mesh.outline), add(p.mesh.level), add(p.mesh.skirt), add(p.mesh.bodyKind);
            surfaces(p.mesh.surfaces);
            break;
        case API_BeamSegmentID:
            add(p.beamSegment.begC), add(p.beamSegment.endC), add(p.beamSegment.level);
            add(p.beamSegment.width), add(p.beamSegment.height);
            surfaces(p.beamSegment.surfaces);
            break;
        case API_ColumnSegmentID:
            add(p.columnSegment.origin), add(p.columnSegment.width), add(p.columnSegment.depth);
            add(p.columnSegment.bottom), add(p.columnSegment.height);
            surfaces(p.columnSegment.surfaces);
            break;
        // For a morph the record offers only the overall surface. Its body and the surfaces of
        // single polygons are changed through the memo.
        case API_MorphID: add(p.morph.surface.material), add(p.morph.surface.overridden); break;
        // The owner is left out on purpose of this table's use: a mask cannot move an opening to
        // another wall, so the openingsOf lists of the element index, which are keyed by owner,
        // stay right across ChangeElement.
        case API_WindowID:
        case API_DoorID:
        case API_SkylightID:
            add(p.window.pos), add(p.window.width), add(p.window.depth), add(p.window.height);
            add(p.window.libInd);
            break;
        case API_ObjectID:
        case API_LampID:
            add(p.object.libInd), add(p.object.pos), add(p.object.width), add(p.object.depth);
            add(p.object.height);
            break;
        case API_CurtainWallID:
            add(p.curtainWall.begC), add(p.curtainWall.endC), add(p.curtainWall.bottom);
            add(p.curtainWall.height);
            surfaces(p.curtainWall.surfaces);
            break;
        // A kind not named above gets an empty table, so a change mask writes nothing into its
        // record.
        default: break;
    }
    return tables.emplace(type, std::move(f)).first->second;
}

// True when the GUID is the element's own or one of its curtain-wall frames or panels.
bool Owns(const StoredElement& element, const API_Guid& guid) {
    if (element.record.header.guid == guid) return true;
    for (const auto* list : {&element.frames, &element.boundaryFrames})
        for (const API_CWFrameType& frame : *list)
            if (frame.head.guid == guid) return true;
    for (const auto* list : {&element.panels, &element.subPanels})
        for (const API_CWPanelType& panel : *list)
            if (panel.head.guid == guid) return true;
    return false;
}

// An opening whose owner is the default GUID stands in no wall: it is not checked against one, not
// listed in openingsOf and not removed with one. A skylight shares the window record but does not
// count here.
bool IsOpeningInWall(const API_Element& record) {
    return (record.header.typeID == API_WindowID || record.header.typeID == API_DoorID) &&
           record.window.owner != API_Guid{};
}

}  // namespace

// Brings the element index up to date before returning it. It is rebuilt when the list's
// generation or its size differs from what was noted at the last build, and otherwise returned as
// it is. The index holds positions in project.elements, so what is read from it holds only until
// the list changes.
const Host::ElementIndex& Host::Elements() const {
    if (elementIndex.generation != listGeneration || elementIndex.size != project.elements.size()) {
        elementIndex.byGuid.clear();
        elementIndex.openingsOf.clear();
        elementIndex.byGuid.reserve(project.elements.size());
        for (std::size_t i = 0; i < project.elements.size(); ++i) {
            const API_Element& record = project.elements[i].record;
            elementIndex.byGuid.emplace(record.header.guid, i);
            // Positions are added in list order, so the openings of a wall are later reported in
            // the order in which they stand in the project.
            if (IsOpeningInWall(record)) elementIndex.openingsOf[record.window.owner].push_back(i);
        }
        elementIndex.size = project.elements.size();
        elementIndex.generation = listGeneration;
    }
    return elementIndex;
}

// Finds elements only, not the frames or panels of a curtain wall, whose GUIDs are not in the
// index. The pointer leads into the project's vector and must not be kept across adding or
// removing an element.
StoredElement* Host::FindElement(const API_Guid& guid) {
    const ElementIndex& index = Elements();
    const auto found = index.byGuid.find(guid);
    return found == index.byGuid.end() ? nullptr : &project.elements[found->second];
}

// API_ZombieElemID asks for elements of every kind. The array is emptied first, so a kind with no
// elements gives an empty array and NoError.
GSErrCode Host::GetElemList(API_ElemTypeID type, GS::Array<API_Guid>* elements) {
    Log("GetElemList");
    if (elements == nullptr) return APIERR_BADPARS;
    elements->Clear();
    for (const StoredElement& element : project.elements)
        if (type == API_ZombieElemID || element.record.header.typeID == type)
            elements->Push(element.record.header.guid);
    return NoError;
}

// The connections known are those of windows and doors to their wall, so another kind asked for
// finds nothing and still gives NoError. Found GUIDs are appended to what the array already holds.
// Only an owner missing from the project gives APIERR_BADID.
GSErrCode Host::GetConnectedElements(const API_Guid& owner, API_ElemTypeID type,
                                     GS::Array<API_Guid>* connected) {
    Log("GetConnectedElements");
    if (connected == nullptr) return APIERR_BADPARS;
    const ElementIndex& index = Elements();
    if (index.byGuid.count(owner) == 0) return APIERR_BADID;
    const auto found = index.openingsOf.find(owner);
    if (found == index.openingsOf.end()) return NoError;
    for (std::size_t i : found->second) {
        const API_Element& record = project.elements[i].record;
        if (record.header.typeID == type) connected->Push(record.header.guid);
    }
    return NoError;
}

const StoredElement* Host::Element(const API_Guid& guid) const {
    // FindElement alters nothing but the index, which const members may rebuild as well, so the
    // cast only spares a second lookup. The caller gets the element back as const.
    return const_cast<Host*>(this)->FindElement(guid);
}

API_Guid Host::AddElement(StoredElement element) {
    // The element index stays valid across an element added, so that a project of many
    // elements is set up in linear time.
    const bool indexed =
        elementIndex.generation == listGeneration && elementIndex.size == project.elements.size();
    // Setup() may move listGeneration on, so whether the index was current had to be asked before
    // this call. Asked afterwards, the index could look out of date and be rebuilt for each
    // element added.
    Project& p = Setup();
    API_Elem_Head& head = element.record.header;
    // Identity is the host's to give: whatever GUIDs the caller filled in, for the element or for
    // its curtain-wall parts, are replaced here and below.
    head.guid = NewGuid();
    for (auto* list : {&element.frames, &element.boundaryFrames})
        for (API_CWFrameType& frame : *list) {
            frame.head.typeID = API_CurtainWallFrameID;
            frame.head.guid = NewGuid();
        }
    for (auto* list : {&element.panels, &element.subPanels})
        for (API_CWPanelType& panel : *list) {
            panel.head.typeID = API_CurtainWallPanelID;
            panel.head.guid = NewGuid();
        }
    // The counts are taken from the lists themselves. ChangeElement later relies on them to judge
    // a memo list and to stay within the stored one, and the change mask cannot reach them.
    if (head.typeID == API_CurtainWallID) {
        API_CurtainWallType& wall = element.record.curtainWall;
        wall.nFrames = static_cast<Int32>(element.frames.size());
        wall.nBoundaryFrames = static_cast<Int32>(element.boundaryFrames.size());
        wall.nPanels = static_cast<Int32>(element.panels.size());
        wall.nSubPanels = static_cast<Int32>(element.subPanels.size());
    }
    // Keeps one material entry for each polygon of the body. With 6 polygons and 2 entries given,
    // four entries of {0, 0} are added; entries beyond the polygon count are dropped.
    if (head.typeID == API_MorphID && element.morphBody != nullptr)
        element.morphMaterials.resize(element.morphBody->GetPolygonCount(), API_SurfaceOverride{0, 0});
    // Parameters are numbered from 1 by their place in the list, over any index the caller set.
    // AddLibPart numbers its defaults the same way.
    for (std::size_t i = 0; i < element.params.size(); ++i)
        element.params[i].index = static_cast<std::int16_t>(i + 1);
    // Tells callers whether asking for a memo is worthwhile. A curtain wall says yes even when its
    // lists are empty, while a library part without parameters or a morph without a body says no.
    const bool memo = (IsLibPartElement(head.typeID) && !element.params.empty()) ||
                      (head.typeID == API_MorphID && element.morphBody != nullptr) ||
                      head.typeID == API_CurtainWallID;
    head.hasMemo = memo ? 1 : 0;
    // The list itself has not changed yet, so the index is still right and only takes over the new
    // generation. This must come before CheckPlaceInWall, which looks up the wall through the
    // index and would otherwise trigger a full rebuild.
    if (indexed) elementIndex.generation = listGeneration;
    // Done before the element joins the list. A refused opening throws here and is not added, and
    // a good one is not compared with itself.
    if (IsOpeningInWall(element.record)) CheckPlaceInWall(element.record.window);
    // GUID, kind and owner are read now because the element is moved into the list next and must
    // not be read after that.
    const API_Guid guid = head.guid;
    const bool opening = IsOpeningInWall(element.record);
    const API_Guid owner = element.record.window.owner;
    p.elements.push_back(std::move(element));
    if (indexed) {
        // The index follows the list by hand. With 10 elements before, the new one gets position
        // 10 and the size becomes 11; if the size were not updated, the next lookup would rebuild
        // everything.
        const std::size_t position = p.elements.size() - 1;
        elementIndex.byGuid.emplace(guid, position);
        if (opening) elementIndex.openingsOf[owner].push_back(position);
        elementIndex.size = p.elements.size();
    }
    NotifyElement(APINotifyElement_New, p.elements.back().record.header);
    return guid;
}

// A wall takes its windows and doors with it, since an opening cannot stand without its wall.
// Returns false when no element has the GUID, which includes the GUID of a curtain-wall part.
bool Host::RemoveElement(const API_Guid& guid) {
    if (FindElement(guid) == nullptr) return false;
    std::vector<API_Elem_Head> removed;
    std::vector<StoredElement>& elements = Setup().elements;
    const auto gone = std::remove_if(elements.begin(), elements.end(), [&](const StoredElement& element) {
        const API_Element& record = element.record;
        const bool goes = record.header.guid == guid || (IsOpeningInWall(record) && record.window.owner == guid);
        // The header is copied while the element is still whole, because remove_if then moves
        // later elements over it. The predicate runs once for each element, so no header is noted
        // twice.
        if (goes) removed.push_back(record.header);
        return goes;
    });
    // Elements behind a removed one move forward, so the positions in the index no longer fit. The
    // index's size then differs from the list's, which Elements() notices at the next lookup.
    elements.erase(gone, elements.end());
    // Events go out only after the list is in its final state, so a listener that asks for
    // elements no longer finds the removed ones.
    for (const API_Elem_Head& head : removed) NotifyElement(APINotifyElement_Delete, head);
    return true;
}

// Outside an undoable step the event is sent at once. Within one it is collected in changedInStep
// together with a copy of the header, which remains readable even if the element is later removed.
void Host::NotifyElement(API_ElementDBEventID event, const API_Elem_Head& head) {
    if (!InUndoableStep()) {
        addOnInterface.SendElementEvent(event, head);
        return;
    }
    // Within a step each element is told once, by its first event, after the step.
    const bool noted = std::any_of(changedInStep.begin(), changedInStep.end(),
                                   [&](const auto& told) { return told.second.guid == head.guid; });
    if (!noted) changedInStep.emplace_back(event, head);
}

// Throws std::invalid_argument unless the opening fits into its wall and keeps clear of the
// openings already there. The opening must not be in the project's list yet, or it would be found
// overlapping itself.
void Host::CheckPlaceInWall(const API_OpeningType& opening) const {
    const StoredElement* wall = Element(opening.owner);
    if (wall == nullptr || wall->record.header.typeID != API_WallID)
        throw std::invalid_argument("an opening stands in a wall of the project");
    const API_WallType& w = wall->record.wall;
    const WallSpan span = ElementSpec::SpanInWall(w, opening);
    // The span's s runs along the wall's axis from begC to endC and is compared with this length;
    // z runs up from the wall's bottom. For a length of 5 and a strip of 0.001, an opening may end
    // at 4.999 but not at 4.9995.
    const double length = std::hypot(w.endC.x - w.begC.x, w.endC.y - w.begC.y);
    // Each face around the hole keeps a strip of wall, so that its outline is a ring.
    if (span.s0 < minWallAroundOpening || span.s1 > length - minWallAroundOpening)
        throw std::invalid_argument("the opening leaves less than 1 mm of wall at an end of the wall");
    if (span.z1 > w.height - minWallAroundOpening)
        throw std::invalid_argument("the opening leaves less than 1 mm of wall above it");
    // A z0 of exactly 0 is allowed: the opening then cuts through the bottom edge, as a door does.
    // Only a sill between 0 and the least strip is refused, besides one below the wall.
    if (span.z0 < 0 || (span.z0 > 0 && span.z0 < minWallAroundOpening))
        throw std::invalid_argument("the opening's sill lies below the wall, or less than 1 mm above its bottom");
    const ElementIndex& index = Elements();
    const auto siblings = index.openingsOf.find(opening.owner);
    if (siblings == index.openingsOf.end()) return;
    for (std::size_t i : siblings->second) {
        const WallSpan other = ElementSpec::SpanInWall(w, project.elements[i].record.window);
        // Being clear in one direction is enough, side by side or one above the other. With a
        // strip of 0.001, spans 1 to 2 and 2.0005 to 3 along the wall are not clear, since 2.001
        // exceeds 2.0005, and the heights must then decide.
        const bool apart = span.s1 + minWallAroundOpening <= other.s0 ||
                           other.s1 + minWallAroundOpening <= span.s0 ||
                           span.z1 + minWallAroundOpening <= other.z0 || other.z1 + minWallAroundOpening <= span.z0;
        if (!apart) throw std::invalid_argument("the opening overlaps another in the wall, or stands within 1 mm of it");
    }
}

// Notes the GUID on the element that owns it and leaves the element in the project. The whole list
// is searched rather than the index, because the GUID may be that of a frame or panel.
void Host::DeleteBodies(const API_Guid& owner) {
    for (StoredElement& element : Setup().elements) {
        if (Owns(element, owner)) {
            element.deletedBodies.push_back(owner);
            return;
        }
    }
    throw std::invalid_argument("no element or curtain-wall part has that GUID");
}

Int32 Host::AddLibPart(const std::u16string& name, std::vector<API_AddParType> params) {
    for (std::size_t i = 0; i < params.size(); ++i) params[i].index = static_cast<std::int16_t>(i + 1);
    Project& p = Setup();
    p.libParts.push_back({name, std::move(params)});
    // The size after adding is the new part's number counted from 1, the same number SearchLibPart
    // finds and GetLibPartParams takes.
    return static_cast<Int32>(p.libParts.size());
}

// Returns the 3D model as far as it has been built, brought into line with the project. A new
// generation drops it entirely; noted changes are worked into the bodies that exist. It may lack
// bodies: Model() fills in all of them, ModelOf() those of one owner.
const Model3D& Host::KeptModel() const {
    if (modelGeneration != generation) {
        model = Model3D();
        modelGeneration = generation;
        modelComplete = false;
    } else if (!changedSinceModel.empty()) {
        // Only the changed elements that have bodies yet are built again; the others
        // are built when they are asked for.
        std::vector<API_Guid> built;
        for (const API_Guid& guid : changedSinceModel)
            if (model.bodiesOf.count(guid) != 0) built.push_back(guid);
        // When the update cannot be done in place, the model starts again from empty and bodies
        // are built anew as they are asked for.
        if (!Model3DBuilder::Update(model, project, built)) {
            model = Model3D();
            modelComplete = false;
        }
    }
    // The notes can go in every case: a dropped model holds nothing outdated, and bodies not built
    // yet will be built from the project as it is then.
    changedSinceModel.clear();
    return model;
}

// Completes the model in place rather than starting over, so bodies built earlier by ModelOf() are
// kept. Once complete, it is returned without further building until KeptModel() drops it.
const Model3D& Host::Model() const {
    KeptModel();
    if (!modelComplete) {
        Model3DBuilder::Complete(model, project);
        modelComplete = true;
    }
    return model;
}

// Builds what is needed for one owner, so that asking for a single element does not cost the
// building of the whole project. The reference is to the one shared model, which may hold other
// owners' bodies too.
const Model3D& Host::ModelOf(const API_Guid& owner) const {
    KeptModel();
    if (modelComplete || model.bodiesOf.count(owner) != 0) return model;
    // An element is found by the element index; a curtain-wall part by its wall, among all.
    const ElementIndex& index = Elements();
    const auto found = index.byGuid.find(owner);
    if (found != index.byGuid.end())
        Model3DBuilder::Append(model, project, project.elements[found->second], index.openingsOf);
    else
        Model3DBuilder::Append(model, project, owner);
    return model;
}

// Releases a block handed out earlier and strikes it from memoBlocks. A pointer not registered
// there, null or already freed, is ignored.
void Host::Free(const void* block) {
    auto found = memoBlocks.find(block);
    if (found == memoBlocks.end()) return;
    void* data = const_cast<void*>(block);
    // The kind noted at handing out decides how the memory is given back, since the pointer alone
    // does not tell. It must match the allocation: handles go to the memory manager, single
    // objects to delete, arrays of parts to delete[].
    switch (found->second.kind) {
        case MemoBlock::Kind::Params: {
            GSHandle handle = static_cast<GSHandle>(data);
            BMKillHandle(&handle);
            break;
        }
        case MemoBlock::Kind::MorphBody: delete static_cast<Modeler::MeshBody*>(data); break;
        case MemoBlock::Kind::MorphTable: delete static_cast<GS::Array<API_SurfaceOverride>*>(data); break;
        case MemoBlock::Kind::Frames: delete[] static_cast<API_CWFrameType*>(data); break;
        case MemoBlock::Kind::Panels: delete[] static_cast<API_CWPanelType*>(data); break;
    }
    memoBlocks.erase(found);
}

// Only the GUID in the caller's header is used to find the element. The caller gets a copy of the
// record, and edits to it reach the project only through ChangeElement.
GSErrCode Host::GetElement(API_Element* element) {
    Log("GetElement");
    if (element == nullptr) return APIERR_BADPARS;
    const StoredElement* stored = FindElement(element->header.guid);
    if (stored == nullptr) return APIERR_BADID;
    *element = stored->record;
    return NoError;
}

// Hands out copies of the parts the mask asks for. Each is registered with its kind and size, by
// which DisposeElementMemo frees it and ChangeElement recognises it. A memo field that is not
// asked for, or for which the element has nothing, is left as it was, and the call still succeeds.
GSErrCode Host::GetElementMemo(const API_Guid& guid, API_ElementMemo* memo, std::uint64_t mask) {
    if (recordCalls) callLog.push_back("GetElementMemo " + Hex(mask));
    if (memo == nullptr) return APIERR_BADPARS;
    const StoredElement* e = FindElement(guid);
    if (e == nullptr) return APIERR_BADID;
    const API_ElemTypeID type = e->record.header.typeID;
    if (IsLibPartElement(type) && (mask & APIMemoMask_AddPars) != 0 && !e->params.empty()) {
        API_AddParType** handle = BMAllocateHandleOf<API_AddParType>(e->params.size());
        if (handle == nullptr) return APIERR_MEMFULL;
        // A handle points to a pointer, so the entries go to *handle, not to the handle itself.
        std::copy(e->params.begin(), e->params.end(), *handle);
        memo->params = HandOut(handle, MemoBlock::Kind::Params, e->params.size());
    }
    if (type == API_MorphID) {
        // The stored body is shared and const, so the add-on gets its own copy to edit.
        if ((mask & APIMemoMask_MorphBody) != 0 && e->morphBody != nullptr)
            memo->morphBody = HandOut(new Modeler::MeshBody(*e->morphBody), MemoBlock::Kind::MorphBody, 1);
        if ((mask & APIMemoMask_MorphMaterialMap) != 0) {
            // The table is handed out even when it has no entries, unlike the curtain-wall lists,
            // whose fields stay untouched when the list is empty.
            auto* table = new GS::Array<API_SurfaceOverride>;
            for (const API_SurfaceOverride& entry : e->morphMaterials) table->Push(entry);
            memo->morphMaterialMapTable =
                HandOut(table, MemoBlock::Kind::MorphTable, e->morphMaterials.size());
        }
    }
    if (type == API_CurtainWallID) {
        // A list is copied when either its own bit or the bit for all frames or all panels is set.
        // Asking for all frames therefore fills both cWallFrames and cWallBoundaryFrames.
        auto copy = [&](const auto& list, auto** field, std::uint64_t bits, MemoBlock::Kind kind) {
            if ((mask & bits) == 0 || list.empty()) return;
            using Part = typename std::decay_t<decltype(list)>::value_type;
            Part* parts = new Part[list.size()];
            std::copy(list.begin(), list.end(), parts);
            *field = HandOut(parts, kind, list.size());
        };
        copy(e->frames, &memo->cWallFrames, APIMemoMask_CWallFrames | APIMemoMask_CWallAllFrames,
             MemoBlock::Kind::Frames);
        copy(e->boundaryFrames, &memo->cWallBoundaryFrames,
             APIMemoMask_CWallBoundaryFrames | APIMemoMask_CWallAllFrames, MemoBlock::Kind::Frames);
        copy(e->panels, &memo->cWallPanels, APIMemoMask_CWallPanels | APIMemoMask_CWallAllPanels,
             MemoBlock::Kind::Panels);
        copy(e->subPanels, &memo->cWallSubPanels, APIMemoMask_CWallSubPanels | APIMemoMask_CWallAllPanels,
             MemoBlock::Kind::Panels);
    }
    return NoError;
}

GSErrCode Host::DisposeElementMemo(API_ElementMemo* memo) {
    Log("DisposeElementMemo");
    if (memo == nullptr) return APIERR_BADPARS;
    // Only what this host handed out is freed; anything else is the caller's.
    auto dispose = [&](auto*& field) {
        // A freed field is cleared, so disposing of the same memo twice does no harm: the second
        // call finds null. A field the host does not know keeps its pointer.
        if (field != nullptr && memoBlocks.count(field) != 0) {
            Free(field);
            field = nullptr;
        }
    };
    dispose(memo->params);
    dispose(memo->morphBody);
    dispose(memo->morphMaterialMapTable);
    dispose(memo->cWallFrames);
    dispose(memo->cWallBoundaryFrames);
    dispose(memo->cWallPanels);
    dispose(memo->cWallSubPanels);
    return NoError;
}

// Works in a fixed order: check everything, keep the old state, write, note the change for the 3D
// model, tell listeners. Each error return comes before the first write, so a refused call leaves
// the element as it was. It works only within an undoable step and with the floor plan as current
// database.
GSErrCode Host::ChangeElement(API_Element* element, const API_Element* changeMask, API_ElementMemo* memo,
                              std::uint64_t mask) {
    if (recordCalls) callLog.push_back("ChangeElement " + Hex(mask));
    if (element == nullptr) return APIERR_BADPARS;
    if (!InUndoableStep()) return APIERR_REFUSEDCMD;
    if (database.typeID != APIWind_FloorPlanID) return APIERR_BADDATABASE;
    StoredElement* e = FindElement(element->header.guid);
    if (e == nullptr) return APIERR_BADID;
    const API_ElemTypeID type = e->record.header.typeID;
    if (element->header.typeID != type) return APIERR_BADELEMENTTYPE;

    // Every memo part to be written is checked before anything is written.
    const bool params = memo != nullptr && IsLibPartElement(type) && (mask & APIMemoMask_AddPars) != 0 &&
                        memo->params != nullptr;
    // Lists are written only from blocks this host handed out for them, whose sizes it knows.
    auto handedOut = [&](const void* block, MemoBlock::Kind kind) {
        // Address and kind must both match, so a block of frames placed in a panel field is
        // refused.
        auto found = memoBlocks.find(block);
        return found != memoBlocks.end() && found->second.kind == kind ? &found->second : nullptr;
    };
    if (params && handedOut(memo->params, MemoBlock::Kind::Params) == nullptr) return APIERR_BADPARS;
    const bool morph = memo != nullptr && type == API_MorphID;
    // A morph body or material table may be the caller's own object: each knows its own size and
    // is copied, so neither has to be registered.
    const bool body = morph && (mask & APIMemoMask_MorphBody) != 0 && memo->morphBody != nullptr;
    const bool table =
        morph && (mask & APIMemoMask_MorphMaterialMap) != 0 && memo->morphMaterialMapTable != nullptr;
    if (table) {
        // The table must fit the body the morph will have afterwards. If a new body of 8 polygons
        // comes along, 8 entries are needed even when the stored body has 6. A morph with no body
        // accepts only an empty table.
        const Modeler::MeshBody* mesh = body ? memo->morphBody : e->morphBody.get();
        const std::size_t faces = mesh != nullptr ? mesh->GetPolygonCount() : 0;
        if (memo->morphMaterialMapTable->GetSize() != faces) return APIERR_BADPARS;
    }
    struct PartList {
        const void* parts;
        std::size_t count;
    };
    // For a curtain wall with a memo this receives exactly four entries, in the order of the lists
    // below. A list that is not written still adds an empty entry, because the writing further
    // down picks them by position.
    std::vector<PartList> partLists;
    if (memo != nullptr && type == API_CurtainWallID) {
        const API_CurtainWallType& wall = e->record.curtainWall;
        using Kind = MemoBlock::Kind;
        const struct {
            const void* parts;
            std::uint64_t bits;
            Int32 count;
            Kind kind;
        } lists[] = {
            {memo->cWallFrames, APIMemoMask_CWallFrames | APIMemoMask_CWallAllFrames, wall.nFrames,
             Kind::Frames},
            {memo->cWallBoundaryFrames, APIMemoMask_CWallBoundaryFrames | APIMemoMask_CWallAllFrames,
             wall.nBoundaryFrames, Kind::Frames},
            {memo->cWallPanels, APIMemoMask_CWallPanels | APIMemoMask_CWallAllPanels, wall.nPanels,
             Kind::Panels},
            {memo->cWallSubPanels, APIMemoMask_CWallSubPanels | APIMemoMask_CWallAllPanels, wall.nSubPanels,
             Kind::Panels},
        };
        for (const auto& list : lists) {
            if (list.parts == nullptr || (mask & list.bits) == 0) {
                partLists.push_back({nullptr, 0});
                continue;
            }
            const MemoBlock* block = handedOut(list.parts, list.kind);
            // The size must equal the stored count, so a memo can alter frames and panels but not
            // add or remove them. A wall with 12 frames takes back a block of 12 and no other
            // size.
            if (block == nullptr || block->count != static_cast<std::size_t>(list.count))
                return APIERR_BADPARS;
            partLists.push_back({list.parts, block->count});
        }
    }

    // Stands after the last check that can refuse and before the first write, so that what is kept
    // is the element as it was before this change.
    KeepForStep(*e);
    // What changes is noted for the 3D model: the element, or only the curtain-wall parts
    // written when the wall's own record stays as it was.
    bool elementChanged = params || body || table;
    // Without a change mask no field of the record is written, and only the memo parts take
    // effect.
    if (changeMask != nullptr) {
        const auto* from = reinterpret_cast<const unsigned char*>(element);
        const auto* marks = reinterpret_cast<const unsigned char*>(changeMask);
        auto* to = reinterpret_cast<unsigned char*>(&e->record);
        // Mask, new record and stored record have the same layout, so one offset serves all three.
        // A field is marked when its first byte is 0xFF. Marked fields equal to the stored ones
        // are skipped and cause no rebuilding.
        for (const Field& field : WritableFields(type))
            if (marks[field.offset] == 0xFF &&
                std::memcmp(to + field.offset, from + field.offset, field.size) != 0) {
                std::memcpy(to + field.offset, from + field.offset, field.size);
                elementChanged = true;
            }
    }
    if (params) {
        const std::size_t count = BMGetHandleCount(memo->params);
        e->params.assign(*memo->params, *memo->params + count);
    }
    // A new object replaces the old one instead of being written into it, so anything still
    // sharing the old body sees it unchanged.
    if (body) e->morphBody = std::make_shared<const Modeler::MeshBody>(*memo->morphBody);
    if (table)
        e->morphMaterials.assign(memo->morphMaterialMapTable->begin(), memo->morphMaterialMapTable->end());
    if (!partLists.empty()) {
        // Written whole but for the parts' identity, which is the host's.
        auto write = [this, elementChanged](auto& stored, const PartList& list) {
            if (list.parts == nullptr) return;
            using Part = typename std::decay_t<decltype(stored)>::value_type;
            const Part* parts = static_cast<const Part*>(list.parts);
            for (std::size_t i = 0; i < list.count; ++i) {
                Part written = parts[i];
                // The stored head goes in before the comparison, so a differing head in the
                // add-on's copy neither counts as a change nor is taken over. The stored entry
                // exists for each i, since the block's size was checked against the wall's count.
                written.head = stored[i].head;
                if (std::memcmp(&written, &stored[i], sizeof written) == 0) continue;
                stored[i] = written;
                // A changed wall is built again whole, its parts with it.
                if (!elementChanged) changedSinceModel.push_back(written.head.guid);
            }
        };
        write(e->frames, partLists[0]);
        write(e->boundaryFrames, partLists[1]);
        write(e->panels, partLists[2]);
        write(e->subPanels, partLists[3]);
    }
    // The model is not touched here. KeptModel() works the noted GUIDs in when the model is next
    // asked for, so several changes in a row cost one update.
    if (elementChanged) changedSinceModel.push_back(e->record.header.guid);
    // Sent even when the values written equal the stored ones.
    NotifyElement(APINotifyElement_Change, e->record.header);
    return NoError;
}

GSErrCode Host::GetElement3DInfo(const API_Elem_Head& head, API_ElemInfo3D* info) {
    Log("GetElement3DInfo");
    if (info == nullptr) return APIERR_BADPARS;
    // Must come before the lookup: the owner's bodies may not have been built until now.
    const Model3D& m = ModelOf(head.guid);
    auto found = m.bodiesOf.find(head.guid);
    if (found != m.bodiesOf.end()) {
        info->fbody = found->second.first;
        info->lbody = found->second.second;
        return NoError;
    }
    // No bodies were found, so the project is searched to tell two cases apart: an element or
    // curtain-wall part that exists without a body gives APIERR_NO3D, an unknown GUID gives
    // APIERR_BADID.
    for (const StoredElement& element : project.elements)
        if (Owns(element, head.guid)) return APIERR_NO3D;
    return APIERR_BADID;
}

// Reads one component by kind and index, counted from 1. Polygons, edges, vertices and vectors
// belong to the body read last, which currentBody remembers between calls, so a caller must read a
// body before its parts.
GSErrCode Host::GetComponent3D(API_Component3D* component) {
    if (component == nullptr) return APIERR_BADPARS;
    // Copied before the answer records are zeroed and put back at the end, so the caller finds the
    // type and index it asked with.
    const API_3D_Head head = component->header;
    const Int32 index = head.index;
    // A body or material the model has not built yet is built with all the others; the
    // indices handed out before stay those of the same bodies.
    const Model3D* kept = &KeptModel();
    // For a part of a body it is the current body that must exist. If 3 bodies are built and body
    // 5 is asked for, the model is completed first, and only then does the range check decide
    // whether 5 exists.
    const Int32 needed = head.typeID == API_BodyID || head.typeID == API_UmatID ? index : currentBody;
    const std::size_t built = head.typeID == API_UmatID ? kept->materials.size() : kept->bodies.size();
    if (needed < 1 || static_cast<std::size_t>(needed) > built) kept = &Model();
    const Model3D& m = *kept;
    auto inRange = [](Int32 i, std::size_t count) { return i >= 1 && static_cast<std::size_t>(i) <= count; };
    if (head.typeID == API_BodyID) {
        if (!inRange(index, m.bodies.size())) return APIERR_BADINDEX;
        const Body3D& body = m.bodies[index - 1];
        if (body.deleted) {
            // No body is current after a deleted one. Requests for parts then fail with
            // APIERR_BADINDEX instead of answering from the body read before it.
            currentBody = 0;
            return APIERR_DELETED;
        }
        currentBody = index;
        API_BodyType& r = component->body;
        ZeroRecord(r);
        r.nPgon = static_cast<Int32>(body.mesh.GetPolygonCount());
        r.nPedg = static_cast<Int32>(body.mesh.GetPolyEdgeCount());
        r.nEdge = static_cast<Int32>(body.mesh.GetEdgeCount());
        r.nVert = static_cast<Int32>(body.mesh.GetVertexCount());
        r.nVect = static_cast<Int32>(body.vectors.size());
        r.iumat = body.material;
        // The box holds the three minima first, then the three maxima.
        r.xMin = body.box[0], r.yMin = body.box[1], r.zMin = body.box[2];
        r.xMax = body.box[3], r.yMax = body.box[4], r.zMax = body.box[5];
        r.elemGuid = body.owner;
    } else if (head.typeID == API_UmatID) {
        if (!inRange(index, m.materials.size())) return APIERR_BADINDEX;
        // The model numbers its materials on its own, and the list translates that number into the
        // one the attribute is looked up by. An attribute that no longer exists gives
        // APIERR_DELETED.
        const AttributeSlot* slot = Attribute(API_MaterialID, m.materials[index - 1]);
        if (slot == nullptr) return APIERR_DELETED;
        API_UmatType& r = component->umat;
        ZeroRecord(r);
        r.mater = slot->record.material;
        // The attribute's own number and name pointer are not passed on with the copied record;
        // the name travels in r.name instead.
        r.mater.head.index = 0;
        r.mater.head.uniStringNamePtr = nullptr;
        // The name as the 3D model holds it: UTF-8 in a fixed field, cut at a character
        // boundary so that the terminating zero fits.
        CHTruncate(slot->name.ToCStr(CC_UTF8).c_str(), r.name, sizeof r.name, CC_UTF8);
    } else {
        // The parts of the body read last, numbered from 1 within it.
        if (!inRange(currentBody, m.bodies.size())) return APIERR_BADINDEX;
        const Body3D& body = m.bodies[currentBody - 1];
        const Modeler::MeshBody& mesh = body.mesh;
        switch (head.typeID) {
            case API_PgonID: {
                if (!inRange(index, mesh.GetPolygonCount())) return APIERR_BADINDEX;
                const Modeler::MeshPolygon& polygon = mesh.GetPolygon(index - 1);
                API_PgonType& r = component->pgon;
                ZeroRecord(r);
                r.iumat = body.polygonMaterials[index - 1];
                r.ivect = body.polygonVectors[index - 1];
                // The mesh counts from 0 and the add-on from 1, so poly-edges 4 to 7 are reported
                // as 5 to 8.
                r.fpedg = polygon.firstPolyEdge + 1;
                r.lpedg = polygon.lastPolyEdge + 1;
                break;
            }
            case API_PedgID: {
                if (!inRange(index, mesh.GetPolyEdgeCount())) return APIERR_BADINDEX;
                API_PedgType& r = component->pedg;
                ZeroRecord(r);
                // Passed on just as the mesh gives it, without the shift by one that vertices and
                // poly-edge ranges get.
                r.pedg = mesh.GetPolyEdge(index - 1);
                break;
            }
            case API_EdgeID: {
                if (!inRange(index, mesh.GetEdgeCount())) return APIERR_BADINDEX;
                const Modeler::MeshEdge& edge = mesh.GetEdge(index - 1);
                API_EdgeType& r = component->edge;
                ZeroRecord(r);
                // Vertex numbers are shifted to count from 1. The polygon numbers below are taken
                // from edgePolygons without a shift.
                r.vert1 = edge.vertex1 + 1;
                r.vert2 = edge.vertex2 + 1;
                r.pgon1 = body.edgePolygons[index - 1].first;
                r.pgon2 = body.edgePolygons[index - 1].second;
                break;
            }
            case API_VertID: {
                if (!inRange(index, mesh.GetVertexCount())) return APIERR_BADINDEX;
                const Modeler::MeshVertex& v = mesh.GetVertex(index - 1);
                API_VertType& r = component->vert;
                ZeroRecord(r);
                r.x = v.x, r.y = v.y, r.z = v.z;
                break;
            }
            case API_VectID: {
                if (!inRange(index, body.vectors.size())) return APIERR_BADINDEX;
                const Modeler::MeshVector& v = body.vectors[index - 1];
                API_VectType& r = component->vect;
                ZeroRecord(r);
                r.x = v.x, r.y = v.y, r.z = v.z;
                break;
            }
            default: return APIERR_BADID;
        }
    }
    component->header = head;
    return NoError;
}

// Looks only at the name and fills in the index. When two library parts share a name, the one
// added first is found. An empty name is refused before the search.
GSErrCode Host::SearchLibPart(API_LibPart* libPart) {
    Log("SearchLibPart");
    if (libPart == nullptr) return APIERR_BADPARS;
    // The search for the terminating zero stops at the end of the field, so a name that fills it
    // completely is still read correctly.
    const std::u16string name(libPart->name,
                              std::find(std::begin(libPart->name), std::end(libPart->name), u'\0'));
    if (name.empty()) return APIERR_BADNAME;
    for (std::size_t i = 0; i < project.libParts.size(); ++i)
        if (project.libParts[i].name == name) {
            libPart->index = static_cast<Int32>(i + 1);
            return NoError;
        }
    return APIERR_BADNAME;
}

// Hands out a copy of the library part's default parameters, so edits do not reach the library.
// The block is registered as parameters, which is why ChangeElement accepts it for an element and
// DisposeAddParHandle can free it.
GSErrCode Host::GetLibPartParams(Int32 libPartIndex, API_AddParType*** params) {
    Log("GetLibPartParams");
    if (params == nullptr) return APIERR_BADPARS;
    if (libPartIndex < 1 || static_cast<std::size_t>(libPartIndex) > project.libParts.size())
        return APIERR_BADINDEX;
    const std::vector<API_AddParType>& defaults = project.libParts[libPartIndex - 1].params;
    API_AddParType** handle = BMAllocateHandleOf<API_AddParType>(defaults.size());
    if (handle == nullptr) return APIERR_MEMFULL;
    std::copy(defaults.begin(), defaults.end(), *handle);
    *params = HandOut(handle, MemoBlock::Kind::Params, defaults.size());
    return NoError;
}

// A null handle counts as already disposed of. A handle that is not registered as parameters is
// refused with an error, where DisposeElementMemo would pass over it silently.
GSErrCode Host::DisposeAddParHandle(API_AddParType*** params) {
    Log("DisposeAddParHandle");
    if (params == nullptr) return APIERR_BADPARS;
    if (*params == nullptr) return NoError;
    auto found = memoBlocks.find(*params);
    if (found == memoBlocks.end() || found->second.kind != MemoBlock::Kind::Params) return APIERR_BADPARS;
    Free(*params);
    *params = nullptr;
    return NoError;
}

void Host::SetCurrentDatabase(API_DatabaseTypeID type, Int32 index) {
    // The floor plan has index 0 whatever the caller passes; other databases keep the index given.
    database = API_DatabaseInfo{type, type == APIWind_FloorPlanID ? 0 : index, {}};
}

// The code decides what the untyped parameters are. The current database is written to par1, a
// change reads its target from par1, and the element ID is looked up by the GUID in par1 and
// written to par2 as a string. The types must match, as nothing here can check them.
GSErrCode Host::DatabaseCommand(API_DatabaseCommandID code, void* par1, void* par2) {
    if (code == APIDb_GetCurrentDatabaseID) {
        Log("DatabaseCommand GDAT");
        if (par1 == nullptr) return APIERR_BADPARS;
        *static_cast<API_DatabaseInfo*>(par1) = database;
        return NoError;
    }
    if (code == APIDb_ChangeCurrentDatabaseID) {
        const auto* info = static_cast<const API_DatabaseInfo*>(par1);
        // Logged before the checks, so a refused change appears in the log too, with "-" when no
        // database was given.
        if (recordCalls)
            callLog.push_back("DatabaseCommand CDAT " +
                              (info ? std::to_string(info->typeID) : std::string("-")));
        if (info == nullptr) return APIERR_BADPARS;
        // The test takes the types from floor plan to worksheet as one unbroken range of values. A
        // new database type has to lie within it to be accepted.
        if (info->typeID < APIWind_FloorPlanID || info->typeID > APIWind_WorksheetID)
            return APIERR_BADDATABASE;
        SetCurrentDatabase(info->typeID, info->index);
        return NoError;
    }
    if (code == APIDb_GetElementInfoStringID) {
        Log("DatabaseCommand GEIS");
        if (par1 == nullptr || par2 == nullptr) return APIERR_BADPARS;
        const StoredElement* element = FindElement(*static_cast<const API_Guid*>(par1));
        if (element == nullptr) return APIERR_BADID;
        *static_cast<GS::UniString*>(par2) = GS::UniString(element->elementID, CC_UTF8);
        return NoError;
    }
    Log("DatabaseCommand");
    return APIERR_NOTSUPPORTED;
}

// par1 must point to a bool, which receives the state ElementToolCommand switches.
GSErrCode Host::IsSuspendGroupOn(void* par1) {
    Log("EnvironmentCommand ISSG");
    if (par1 == nullptr) return APIERR_BADPARS;
    *static_cast<bool*>(par1) = groupsSuspended;
    return NoError;
}

// The command flips the state rather than setting it, and the elements passed play no part. Two
// calls restore the first state, so an add-on that needs groups suspended has to ask
// IsSuspendGroupOn first.
GSErrCode Host::ElementToolCommand(const GS::Array<API_Guid>&, API_ToolCmdID code) {
    if (code != APITool_SuspendGroups) {
        Log("ElementToolCommand");
        return APIERR_NOTSUPPORTED;
    }
    Log("ElementToolCommand SUSP");
    groupsSuspended = !groupsSuspended;
    return NoError;
}

// Queues an answer for a later GetPoint. Whether the element exists and the point lies on it is
// checked only when that request is answered.
void Host::ClickElement(const API_Guid& element, const API_Coord3D& point,
                        std::function<void()> whileWaiting) {
    pointInput.Queue({PointAnswer::Kind::ClickElement, element, point, std::move(whileWaiting)});
}

// The point is worked out now, from the model as it stands. If the element changes before the
// request is answered, the click stays where it was placed.
void Host::ClickPolygon(const API_Guid& element, Int32 bodyOffset, Int32 polygonIndex,
                        std::function<void()> whileWaiting) {
    ClickElement(element, ModelOf(element).PointOn(element, bodyOffset, polygonIndex), std::move(whileWaiting));
}

void Host::ClickEmptySpace(const API_Coord3D& point, std::function<void()> whileWaiting) {
    pointInput.Queue({PointAnswer::Kind::ClickEmptySpace, {}, point, std::move(whileWaiting)});
}

void Host::CancelPointInput(std::function<void()> whileWaiting) {
    pointInput.Queue({PointAnswer::Kind::Cancel, {}, {}, std::move(whileWaiting)});
}

GSErrCode Host::GetPoint(API_GetPointType* request) {
    Log("InterfaceCommand IPOI");
    // The queue decides when an answer is due; this turns the answer into the fields of the
    // add-on's request.
    auto fill = [this](const PointAnswer& answer, API_GetPointType* r) { return AnswerPoint(answer, r); };
    // A request refused outright starts no input.
    if (request == nullptr || pointInput.Waiting()) return pointInput.Request(request, fill);
    // Around the wait the add-on's palettes hear that input begins and that it ended.
    addOnInterface.SendToEveryWindow(APIPalMsg_InputBegins);
    GSErrCode result = NoError;
    // AnswerPoint throws when the script's click is wrong. The palettes must hear the end of input
    // then too, so that each begin has its end, and the exception goes on to the caller.
    try {
        result = pointInput.Request(request, fill);
    } catch (...) {
        addOnInterface.SendToEveryWindow(APIPalMsg_InputEnds);
        throw;
    }
    addOnInterface.SendToEveryWindow(APIPalMsg_InputEnds);
    return result;
}

GSErrCode Host::AnswerPoint(const PointAnswer& answer, API_GetPointType* request) {
    request->pos = answer.point;
    // The element fields are cleared first, so a request record used again does not show the
    // previous hit after a click on empty space.
    request->elemType = API_ZombieElemID;
    ZeroRecord(request->elemGuid);
    request->bodyOffset = 0;
    request->polygonIndex = 0;
    // The element is looked for only when the request asks for it. Otherwise a click on an element
    // yields just the point.
    if (answer.kind != PointAnswer::Kind::ClickElement || request->reportElement != 1) return NoError;
    // A click the script places off the element is the script's mistake, not the add-on's.
    const StoredElement* element = FindElement(answer.element);
    if (element == nullptr) throw std::logic_error("the scripted user clicked an element the project lacks");
    // Searched in the model as it is now, not as it was when the click was queued. The body offset
    // and polygon index go straight into the request; type and GUID follow only once a polygon was
    // found.
    if (!ModelOf(answer.element).FindPolygonAt(answer.element, answer.point, &request->bodyOffset,
                                               &request->polygonIndex))
        throw std::logic_error("the scripted user's click lies on no polygon of the element");
    request->elemType = element->record.header.typeID;
    request->elemGuid = answer.element;
    return NoError;
}

}  // namespace host::sim
