#include "src/Painting/PaintElements.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "src/Painting/ClickedSurface.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/ac/interop/PlanDatabaseScope.hpp"
#include "tessel/geom/SurfaceSlot.hpp"

namespace vinra {

using tessel::ac::interop::MemoMaskForElementType;
using tessel::ac::interop::PlanDatabaseScope;
using tessel::ac::interop::ResourceString;
using tessel::ac::interop::RunUndoableStep;

namespace {

constexpr short promptList = 26030;
constexpr short promptText = 3;  // "Click an element to paint it!"
constexpr short errorList = 23000;
constexpr short curtainWallMissText = 3;  // "Could not detect the clicked polygon of a curtain wall element!"

// The memo parts of a curtain wall's placed panels and frames, which the clicked surface changes.
constexpr std::uint64_t curtainWallPartsMask = 0x3C000000;
// The memo parts of every panel and frame, which painting the whole curtain wall changes.
constexpr std::uint64_t curtainWallAllPartsMask = 0x180000000E00000;

// The prompt of the point input, in the host's narrow character code; loaded once.
const std::string& Prompt() {
    static const std::string prompt = ResourceString(promptList, promptText).ToCStr(CC_UTF8);
    return prompt;
}

// A memo of the step's own, released however the step ends.
struct OwnMemo {
    OwnMemo() { ZeroRecord(memo); }
    ~OwnMemo() { ACAPI_DisposeElementMemo(&memo); }
    OwnMemo(const OwnMemo&) = delete;
    OwnMemo& operator=(const OwnMemo&) = delete;
    API_ElementMemo memo;
};

// What one click works on. The element, its change mask and memo are zeroed per click.
struct Click {
    PaletteController& controller;
    const API_GetPointType& point;
    API_Element element;
    API_Element mask;
    API_ElementMemo memo;
    std::uint64_t memoMask = 0;
    API_BodyType body;
    API_PgonType polygon;

    bool WholeElement() const { return controller.paintMethod == PaintWholeElement; }
    Int32 Material() const { return controller.currentMaterial->index; }
    API_ElemTypeID Type() const { return element.header.typeID; }

    // Runs the element's change as the undoable step "RePaint surface"; false when the
    // host refused the step or the change (it has rolled the step back), which stops
    // painting like any other host error.
    bool Change(API_ElementMemo* changedMemo, std::uint64_t partMask) {
        return RunUndoableStep(repaintStepName, [&] {
                   return ACAPI_ChangeElement(&element, &mask, changedMemo, partMask);
               }) == NoError;
    }
};

bool IsLibraryPartElement(API_ElemTypeID type) {
    return type == API_WindowID || type == API_DoorID || type == API_ObjectID || type == API_LampID ||
           type == API_SkylightID;
}

Int32 LibraryPartIndex(const API_Element& element) {
    switch (element.header.typeID) {
        case API_WindowID:
        case API_DoorID:
        case API_SkylightID: return element.window.libInd;
        case API_ObjectID:
        case API_LampID: return element.object.libInd;
        default: return -1;
    }
}

// The surface overrides the record holds for its kind, in slot order; none for the
// kinds painted otherwise or not at all.
std::vector<API_SurfaceOverride*> SurfaceOverrides(API_Element& record, API_ElemTypeID type) {
    auto all = [](auto& surfaces) {
        std::vector<API_SurfaceOverride*> list;
        for (auto& surface : surfaces) list.push_back(&surface);
        return list;
    };
    switch (type) {
        case API_WallID: return all(record.wall.surfaces);
        case API_SlabID: return all(record.slab.surfaces);
        case API_RoofID: return all(record.roof.surfaces);
        case API_ShellID: return all(record.shell.surfaces);
        case API_MeshID: return all(record.mesh.surfaces);
        case API_BeamSegmentID: return all(record.beamSegment.surfaces);
        case API_ColumnSegmentID: return all(record.columnSegment.surfaces);
        default: return {};
    }
}

// Gives an override the material with the given flag and marks both for writing.
void SetOverride(API_SurfaceOverride& surface, API_SurfaceOverride& mark, Int32 material, std::uint8_t flag) {
    surface.material = material;
    surface.overridden = flag;
    SetChangeMark(mark.material);
    SetChangeMark(mark.overridden);
}

glm::dvec2 Direction(const API_Coord& from, const API_Coord& to) { return {to.x - from.x, to.y - from.y}; }

// The 1-based slot of the clicked face for a kind with surface overrides.
int ClickedSlot(const API_Element& element, const glm::dvec3& n, const API_Coord3D& point) {
    using namespace tessel::geom;
    switch (element.header.typeID) {
        case API_WallID:
            return WallSlot(n, Direction(element.wall.begC, element.wall.endC), element.wall.flipped != 0);
        case API_SlabID: return SlabSlot(n);
        case API_RoofID: {
            // The roof's lengths A, B, C are its pivot level, thickness and eaves overhang.
            const API_RoofType& roof = element.roof;
            const RoofShape shape{roof.slopeAngle,    roof.pivotLevel, roof.thickness,
                                  roof.eavesOverhang, roof.roofClass,  roof.overhangKind};
            return RoofSlot(shape, n, point.z);
        }
        case API_ShellID: return ShellSlot(n);
        case API_MeshID: return MeshSlot(n, element.mesh.bodyKind);
        // A beam's level faces are told apart by the horizontal direction of its axis. The
        // segment's surface overrides cannot give it, so it comes from the segment's
        // geometry: its own copy of the beam's reference line, from begC to endC.
        case API_BeamSegmentID:
            return BeamSlot(n, Direction(element.beamSegment.begC, element.beamSegment.endC));
        default: return 1;
    }
}

// Sets the overrides the paint method selects; false stops painting.
bool SetOverrides(Click& click) {
    std::vector<API_SurfaceOverride*> surfaces = SurfaceOverrides(click.element, click.Type());
    std::vector<API_SurfaceOverride*> marks = SurfaceOverrides(click.mask, click.Type());
    if (surfaces.empty()) return true;
    const Int32 material = click.Material();
    if (click.Type() == API_ColumnSegmentID) {
        SetOverride(*surfaces[0], *marks[0], material, 1);
        return true;
    }
    if (click.WholeElement()) {
        std::size_t count = surfaces.size();
        if (click.Type() == API_MeshID) {
            // A solid mesh has all three surfaces, one with a skirt the first two, a
            // surface alone only the first; other bodies take no materials.
            switch (click.element.mesh.bodyKind) {
                case 1: count = 3; break;
                case 2: count = 2; break;
                case 3: count = 1; break;
                default: return false;
            }
        }
        for (std::size_t i = 0; i < count; ++i) SetOverride(*surfaces[i], *marks[i], material, 1);
        return true;
    }
    glm::dvec3 n;
    if (ClickedPolygonNormal(click.polygon, n) != NoError) return false;
    const std::size_t slot = static_cast<std::size_t>(ClickedSlot(click.element, n, click.point.pos));
    SetOverride(*surfaces[slot - 1], *marks[slot - 1], material, 1);
    return true;
}

bool LibraryPartStep(Click& click) {
    double clickedMaterial = 0;
    if (!click.WholeElement() &&
        ClickedPolygonMaterial(click.polygon.iumat, click.body.iumat, click.controller.materials,
                               clickedMaterial) != NoError)
        return false;
    const std::size_t count = BMGetHandleCount(click.memo.params);
    for (std::size_t i = 0; i < count; ++i) {
        API_AddParType& parameter = (*click.memo.params)[i];
        if (parameter.typeID == APIParT_Material &&
            (click.WholeElement() || parameter.value == clickedMaterial))
            parameter.value = click.Material();
    }
    return click.Change(&click.memo, click.memoMask);
}

bool MorphStep(Click& click) {
    const Int32 material = click.Material();
    GS::Array<API_SurfaceOverride>* faces = click.memo.morphMaterialMapTable;
    if (click.WholeElement()) {
        SetOverride(click.element.morph.surface, click.mask.morph.surface, material, 1);
        if (faces != nullptr)
            for (API_SurfaceOverride& face : *faces) face = {material, 1};
        return click.Change(&click.memo, click.memoMask);
    }
    Int32 face = 0;
    if (FindMorphFace(click.polygon, click.memo, face) != NoError) return false;
    (*faces)[static_cast<std::size_t>(face)] = {material, 1};
    return click.Change(&click.memo, MemoMaskForElementType(click.Type()));
}

void PaintPanel(API_CWPanelType& panel, Int32 material) { panel.surface = {material, 0}; }

void PaintFrame(API_CWFrameType& frame, Int32 material) {
    for (API_PartMaterial& surface : frame.surfaces) surface = {material, 0};
    frame.innerMaterial = material;
}

// The first part of the lists whose 3D body holds the point, or nullptr; true in stop
// for a host error. APIERR_GENERAL from the part's 3D information means the part is
// not hit; any error while reading its 3D model stops, since taking a failed read for
// "not on this part" could paint another part that holds the point as well.
template <typename Part>
Part* FindClickedPart(std::initializer_list<std::pair<Part*, Int32>> lists, const API_Coord3D& point,
                      bool& stop) {
    for (const auto& [parts, count] : lists) {
        if (parts == nullptr) continue;
        for (Int32 i = 0; i < count; ++i) {
            API_ElemInfo3D info;
            ZeroRecord(info);
            GSErrCode err = ACAPI_GetElement3DInfo(parts[i].head, &info);
            if (err == APIERR_GENERAL) continue;
            bool holds = false;
            if (err == NoError) err = PartHoldsPoint(info, point, holds);
            if (err != NoError) {
                stop = true;
                return nullptr;
            }
            if (holds) return &parts[i];
        }
    }
    return nullptr;
}

bool CurtainWallStep(Click& click) {
    const Int32 material = click.Material();
    const API_CurtainWallType& wall = click.element.curtainWall;
    if (click.WholeElement()) {
        OwnMemo parts;
        if (ACAPI_GetElementMemo(click.element.header.guid, &parts.memo, curtainWallAllPartsMask) != NoError)
            return false;
        for (int i = 0; i < 2; ++i)
            SetOverride(click.element.curtainWall.surfaces[i], click.mask.curtainWall.surfaces[i], material,
                        0);
        API_ElementMemo& memo = parts.memo;
        for (auto [list, count] :
             {std::pair{memo.cWallPanels, wall.nPanels}, {memo.cWallSubPanels, wall.nSubPanels}})
            for (Int32 i = 0; list != nullptr && i < count; ++i) PaintPanel(list[i], material);
        for (auto [list, count] :
             {std::pair{memo.cWallFrames, wall.nFrames}, {memo.cWallBoundaryFrames, wall.nBoundaryFrames}})
            for (Int32 i = 0; list != nullptr && i < count; ++i) PaintFrame(list[i], material);
        return click.Change(&memo, curtainWallAllPartsMask);
    }
    bool stop = false;
    API_ElementMemo& memo = click.memo;
    if (API_CWPanelType* panel = FindClickedPart<API_CWPanelType>(
            {{memo.cWallPanels, wall.nPanels}, {memo.cWallSubPanels, wall.nSubPanels}}, click.point.pos,
            stop)) {
        PaintPanel(*panel, material);
    } else if (stop) {
        return false;
    } else if (API_CWFrameType* frame = FindClickedPart<API_CWFrameType>(
                   {{memo.cWallFrames, wall.nFrames}, {memo.cWallBoundaryFrames, wall.nBoundaryFrames}},
                   click.point.pos, stop)) {
        PaintFrame(*frame, material);
    } else {
        if (!stop) std::cerr << ResourceString(errorList, curtainWallMissText).ToCStr(CC_UTF8) << std::endl;
        return false;
    }
    return click.Change(&memo, curtainWallPartsMask);
}

// Paints the clicked element; false stops painting.
bool PaintElement(PaletteController& controller, const API_GetPointType& point) {
    Click click{controller, point, {}, {}, {}, 0, {}, {}};
    ZeroRecord(click.element);
    ZeroRecord(click.mask);
    ZeroRecord(click.memo);
    ZeroRecord(click.body);
    ZeroRecord(click.polygon);
    click.element.header.guid = point.elemGuid;
    if (ACAPI_GetElement(&click.element) != NoError) return false;
    const API_ElemTypeID type = click.Type();
    click.memoMask = type == API_CurtainWallID ? curtainWallPartsMask : MemoMaskForElementType(type);
    PlanDatabaseScope scope(click.memo, point.elemGuid, click.element.header.hasMemo != 0, click.memoMask);
    if (type == API_CurtainWallID) return CurtainWallStep(click);

    API_ElemInfo3D info;
    ZeroRecord(info);
    if (ACAPI_GetElement3DInfo(click.element.header, &info) != NoError) return false;
    if (!click.WholeElement()) {
        API_Component3D component;
        if (ReadComponent3D(API_BodyID, info.fbody + point.bodyOffset, component) != NoError) return false;
        click.body = component.body;
        if (ReadComponent3D(API_PgonID, point.polygonIndex + 1, component) != NoError) return false;
        click.polygon = component.pgon;
    }

    if (IsLibraryPartElement(type) && BMGetHandleCount(click.memo.params) > 0 &&
        LibraryPartIndex(click.element) != -1)
        return LibraryPartStep(click);
    if (type == API_MorphID) return MorphStep(click);
    if (!SetOverrides(click)) return false;
    return click.Change(nullptr, 1);
}

}  // namespace

void PaintElements(PaletteController& controller) {
    if (!controller.currentMaterial) return;
    for (;;) {
        API_GetPointType point;
        ZeroRecord(point);
        CHTruncate(Prompt().c_str(), point.prompt, sizeof point.prompt);
        point.reportElement = 1;
        if (ACAPI_InterfaceCommand(APIIo_GetPointID, &point, nullptr) != NoError) return;
        if (point.elemType == API_ZombieElemID || !paintingActive) return;
        // The palette may have changed the choice while the user was clicking.
        if (!controller.currentMaterial) return;
        if (!PaintElement(controller, point)) return;
    }
}

}  // namespace vinra
