#include "src/Painting/PaintElements.hpp"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "src/Contrast/ContrastCheck.hpp"
#include "src/Contrast/KeptPlanIndex.hpp"
#include "src/Materials/MaterialUses.hpp"
#include "src/Painting/ClickedSurface.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"
#include "tessel/ac/interop/PlanDatabaseScope.hpp"
#include "tessel/geom/SurfaceSlot.hpp"

namespace vinra {

using tessel::ac::interop::ErrorCodeName;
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

// The reason for a failed host call, as the end of a sentence.
std::string Because(const std::string& what, GSErrCode err) {
    return what + " (the host answered " + ErrorCodeName(err) + ").";
}

// What one click works on. The element, its change mask and memo are zeroed per click.
// A step that cannot go on says why in stop, in words a person can act on.
struct Click {
    PaletteController& controller;
    const AskWhichPart& ask;
    const API_GetPointType& point;
    API_Element element;
    API_Element mask;
    API_ElementMemo memo;
    std::uint64_t memoMask = 0;
    API_BodyType body;
    API_PgonType polygon;
    std::string stop;
    // Whether the click gives any slot or parameter another material than it holds:
    // a click that changes nothing makes no undo step, which an undo would take back
    // with nothing to show for it.
    bool changed = false;
    // Whether the user cancelled the question which part to paint: nothing was painted.
    bool cancelled = false;

    // Stops painting for the reason given; false, for the caller to return.
    bool Stop(std::string why) {
        stop = std::move(why);
        return false;
    }
    bool Stop(const std::string& what, GSErrCode err) { return Stop(Because(what, err)); }

    bool WholeElement() const { return controller.paintMethod == PaintWholeElement; }
    Int32 Material() const { return controller.currentMaterial->index; }
    API_ElemTypeID Type() const { return element.header.typeID; }

    // Runs the element's change as the undoable step "RePaint surface"; false when the
    // host refused the step or the change (it has rolled the step back), which stops
    // painting like any other host error.
    bool Change(API_ElementMemo* changedMemo, std::uint64_t partMask) {
        if (!changed) return true;
        const GSErrCode err = RunUndoableStep(
            repaintStepName, [&] { return ACAPI_ChangeElement(&element, &mask, changedMemo, partMask); });
        if (err != NoError)
            return Stop("the host did not let the element be changed, so it is left as it was", err);
        // The element's share of the palette's counts, read after the step: the counts
        // follow the one element painted, not a walk of the project. A host that tells
        // the add-on's element observer has done so by now, and the element is read once.
        if (!KeptPlanIndex::Observing()) controller.ElementChanged(element.header.guid);
        return true;
    }
};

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

// Gives an override the material with the given flag and marks both for writing;
// changed becomes true when the override held anything else.
void SetOverride(API_SurfaceOverride& surface, API_SurfaceOverride& mark, Int32 material, std::uint8_t flag,
                 bool& changed) {
    changed = changed || surface.material != material || surface.overridden != flag;
    surface.material = material;
    surface.overridden = flag;
    SetChangeMark(mark.material);
    SetChangeMark(mark.overridden);
}

const std::string modelUnread = "the 3D model of the clicked element could not be read";
const char* const columnNotPainted =
    "Nothing painted: a column takes its materials in its column segments. Click a segment to paint it.";
const char* const kindNotPainted =
    "Nothing painted: this kind of element has no surface the painter can paint.";
const std::string partUnread = "the 3D model of a curtain-wall part could not be read";

glm::dvec2 Direction(const API_Coord& from, const API_Coord& to) { return {to.x - from.x, to.y - from.y}; }

// The 1-based slot of the clicked face for a kind with surface overrides.
int ClickedSlot(const API_Element& element, const glm::dvec3& n) {
    using namespace tessel::geom;
    switch (element.header.typeID) {
        case API_WallID:
            return WallSlot(n, Direction(element.wall.begC, element.wall.endC), element.wall.flipped != 0);
        case API_SlabID: return SlabSlot(n);
        case API_RoofID:
            return RoofSlot(n, Direction(element.roof.pivotBeg, element.roof.pivotEnd),
                            element.roof.slopeAngle);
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
        SetOverride(*surfaces[0], *marks[0], material, 1, click.changed);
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
                default:
                    return click.Stop("this kind of mesh body (" +
                                      std::to_string(click.element.mesh.bodyKind) +
                                      ") has no surface that takes a material");
            }
        }
        for (std::size_t i = 0; i < count; ++i)
            SetOverride(*surfaces[i], *marks[i], material, 1, click.changed);
        return true;
    }
    glm::dvec3 n;
    if (GSErrCode err = ClickedPolygonNormal(click.polygon, n); err != NoError)
        return click.Stop(modelUnread, err);
    const std::size_t slot = static_cast<std::size_t>(ClickedSlot(click.element, n));
    SetOverride(*surfaces[slot - 1], *marks[slot - 1], material, 1, click.changed);
    return true;
}

// What a library part calls a parameter: its description, else its variable name.
std::u16string PartName(const API_AddParType& parameter) {
    const std::u16string description(
        parameter.description,
        std::find(std::begin(parameter.description), std::end(parameter.description), u'\0'));
    if (!description.empty()) return description;
    return tessel::ToUtf16(std::string(parameter.name, strnlen(parameter.name, sizeof parameter.name)));
}

// Several parameters hold the material the clicked surface shows, so the click alone
// cannot say which part was meant: the user is asked, with the last answer on this
// library part preselected, and painted is cut to what the answer names. False when
// the user cancelled (or nobody can be asked).
bool ChooseParts(Click& click, std::vector<API_AddParType*>& painted) {
    PartQuestion question;
    for (const API_AddParType* parameter : painted) question.parts.push_back(PartName(*parameter));
    const Int32 part = LibraryPartIndex(click.element);
    std::map<Int32, std::u16string>& answers = click.controller.partAnswers;
    question.preselected = question.parts.size();
    if (const auto last = answers.find(part); last != answers.end() && !last->second.empty()) {
        const auto hit = std::find(question.parts.begin(), question.parts.end(), last->second);
        if (hit != question.parts.end())
            question.preselected = static_cast<std::size_t>(hit - question.parts.begin());
    }
    const std::optional<std::size_t> answer = click.ask ? click.ask(question) : std::nullopt;
    if (!answer || *answer > question.parts.size()) return false;
    if (*answer == question.parts.size()) {
        answers[part].clear();
        return true;
    }
    answers[part] = question.parts[*answer];
    painted = {painted[*answer]};
    return true;
}

// The clicked surface of a library part shows one of the part's material parameters:
// those that hold the material the 3D model shows there are painted (the user says
// which when there are several); a surface that shows none of them is left alone,
// since painting another parameter would change surfaces the user did not click.
bool LibraryPartStep(Click& click) {
    ShownMaterial shown;
    if (!click.WholeElement()) {
        if (GSErrCode err = ReadShownMaterial(click.polygon.iumat, click.body.iumat, shown); err != NoError)
            return click.Stop("the material of the clicked surface could not be read", err);
    }
    const std::size_t count = BMGetHandleCount(click.memo.params);
    std::vector<API_AddParType*> painted;
    for (std::size_t i = 0; i < count; ++i) {
        API_AddParType& parameter = (*click.memo.params)[i];
        if (parameter.typeID != APIParT_Material) continue;
        bool holds = click.WholeElement();
        if (!holds) {
            if (GSErrCode err = HoldsShownMaterial(parameter.value, shown, holds); err != NoError)
                return click.Stop("a material of the element could not be read", err);
        }
        if (holds) painted.push_back(&parameter);
    }
    if (painted.empty() && !click.WholeElement())
        return click.Stop(
            "the clicked surface shows a material that none of the element's material parameters holds, so "
            "nothing was painted. Paint the whole element (\"Hele elementet\") instead.");
    if (painted.size() > 1 && !click.WholeElement() && !ChooseParts(click, painted)) {
        click.cancelled = true;
        return true;
    }
    for (API_AddParType* parameter : painted) {
        click.changed = click.changed || parameter->value != click.Material();
        parameter->value = click.Material();
    }
    return click.Change(&click.memo, click.memoMask);
}

bool MorphStep(Click& click) {
    const Int32 material = click.Material();
    GS::Array<API_SurfaceOverride>* faces = click.memo.morphMaterialMapTable;
    if (click.WholeElement()) {
        SetOverride(click.element.morph.surface, click.mask.morph.surface, material, 1, click.changed);
        if (faces != nullptr)
            for (API_SurfaceOverride& face : *faces) {
                click.changed = click.changed || face.material != material || face.overridden != 1;
                face = {material, 1};
            }
        return click.Change(&click.memo, click.memoMask);
    }
    Int32 face = 0;
    if (GSErrCode err = FindMorphFace(click.polygon, click.memo, face); err == APIERR_GENERAL)
        return click.Stop(
            "the clicked face of the morph is not one of its own faces. Paint the whole morph (\"Hele "
            "elementet\") instead.");
    else if (err != NoError)
        return click.Stop(modelUnread, err);
    API_SurfaceOverride& clicked = (*faces)[static_cast<std::size_t>(face)];
    click.changed = click.changed || clicked.material != material || clicked.overridden != 1;
    clicked = {material, 1};
    return click.Change(&click.memo, MemoMaskForElementType(click.Type()));
}

// A curtain-wall part's own material; changed becomes true when it held anything else.
void PaintPart(API_PartMaterial& part, Int32 material, bool& changed) {
    changed = changed || part.material != material || part.fromWall != 0;
    part = {material, 0};
}

void PaintPanel(API_CWPanelType& panel, Int32 material, bool& changed) {
    PaintPart(panel.surface, material, changed);
}

void PaintFrame(API_CWFrameType& frame, Int32 material, bool& changed) {
    for (API_PartMaterial& surface : frame.surfaces) PaintPart(surface, material, changed);
    changed = changed || frame.innerMaterial != material;
    frame.innerMaterial = material;
}

// The first part of the lists whose 3D body holds the point, or nullptr; true in stop
// for a host error. APIERR_GENERAL from the part's 3D information means the part is
// not hit; any error while reading its 3D model stops, since taking a failed read for
// "not on this part" could paint another part that holds the point as well.
template <typename Part>
Part* FindClickedPart(std::initializer_list<std::pair<Part*, Int32>> lists, const API_Coord3D& point,
                      GSErrCode& stop) {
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
                stop = err;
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
        if (GSErrCode err =
                ACAPI_GetElementMemo(click.element.header.guid, &parts.memo, curtainWallAllPartsMask);
            err != NoError)
            return click.Stop("the panels and frames of the curtain wall could not be read", err);
        for (int i = 0; i < 2; ++i)
            SetOverride(click.element.curtainWall.surfaces[i], click.mask.curtainWall.surfaces[i], material,
                        0, click.changed);
        API_ElementMemo& memo = parts.memo;
        for (auto [list, count] :
             {std::pair{memo.cWallPanels, wall.nPanels}, {memo.cWallSubPanels, wall.nSubPanels}})
            for (Int32 i = 0; list != nullptr && i < count; ++i) PaintPanel(list[i], material, click.changed);
        for (auto [list, count] :
             {std::pair{memo.cWallFrames, wall.nFrames}, {memo.cWallBoundaryFrames, wall.nBoundaryFrames}})
            for (Int32 i = 0; list != nullptr && i < count; ++i) PaintFrame(list[i], material, click.changed);
        return click.Change(&memo, curtainWallAllPartsMask);
    }
    GSErrCode stop = NoError;
    API_ElementMemo& memo = click.memo;
    if (API_CWPanelType* panel = FindClickedPart<API_CWPanelType>(
            {{memo.cWallPanels, wall.nPanels}, {memo.cWallSubPanels, wall.nSubPanels}}, click.point.pos,
            stop)) {
        PaintPanel(*panel, material, click.changed);
    } else if (stop != NoError) {
        return click.Stop(partUnread, stop);
    } else if (API_CWFrameType* frame = FindClickedPart<API_CWFrameType>(
                   {{memo.cWallFrames, wall.nFrames}, {memo.cWallBoundaryFrames, wall.nBoundaryFrames}},
                   click.point.pos, stop)) {
        PaintFrame(*frame, material, click.changed);
    } else if (stop != NoError) {
        return click.Stop(partUnread, stop);
    } else {
        std::cerr << ResourceString(errorList, curtainWallMissText).ToCStr(CC_UTF8) << std::endl;
        return click.Stop(
            "no panel or frame of the curtain wall holds the clicked point. Click inside a panel or "
            "a frame.");
    }
    return click.Change(&memo, curtainWallPartsMask);
}

// Paints the clicked element; false stops painting, with the reason in the click's stop.
bool PaintElement(Click& click) {
    const API_GetPointType& point = click.point;
    ZeroRecord(click.element);
    ZeroRecord(click.mask);
    ZeroRecord(click.memo);
    ZeroRecord(click.body);
    ZeroRecord(click.polygon);
    click.element.header.guid = point.elemGuid;
    if (GSErrCode err = ACAPI_GetElement(&click.element); err != NoError)
        return click.Stop("the clicked element could not be read", err);
    const API_ElemTypeID type = click.Type();
    click.memoMask = type == API_CurtainWallID ? curtainWallPartsMask : MemoMaskForElementType(type);
    PlanDatabaseScope scope(click.memo, point.elemGuid, click.element.header.hasMemo != 0, click.memoMask);
    if (type == API_CurtainWallID) return CurtainWallStep(click);

    API_ElemInfo3D info;
    ZeroRecord(info);
    if (GSErrCode err = ACAPI_GetElement3DInfo(click.element.header, &info); err != NoError)
        return click.Stop(modelUnread, err);
    if (!click.WholeElement()) {
        API_Component3D component;
        if (GSErrCode err = ReadComponent3D(API_BodyID, info.fbody + point.bodyOffset, component);
            err != NoError)
            return click.Stop(modelUnread, err);
        click.body = component.body;
        if (GSErrCode err = ReadComponent3D(API_PgonID, point.polygonIndex + 1, component); err != NoError)
            return click.Stop(modelUnread, err);
        click.polygon = component.pgon;
    }

    if (IsLibraryPartElement(type) && BMGetHandleCount(click.memo.params) > 0 &&
        LibraryPartIndex(click.element) != -1)
        return LibraryPartStep(click);
    if (type == API_MorphID) return MorphStep(click);
    if (SurfaceOverrides(click.element, type).empty()) {
        // Nothing to write, so no step; the user is told why, and painting goes on.
        ACAPI_WriteReport(GS::UniString(type == API_ColumnID ? columnNotPainted : kindNotPainted), false);
        return true;
    }
    if (!SetOverrides(click)) return false;
    return click.Change(nullptr, 1);
}

bool Differ(const tessel::ac::SurfaceMaterialAttribute& a, const tessel::ac::SurfaceMaterialAttribute& b) {
    return a.index != b.index || a.name != b.name;
}

// Whether the project still holds the material under its index and name; an undo or
// the colour manager may have taken it away while the user was clicking.
GSErrCode MaterialInProject(const tessel::ac::SurfaceMaterialAttribute& current, bool& there) {
    GS::UniString name;
    API_Attribute attribute;
    ZeroRecord(attribute);
    attribute.header.typeID = API_MaterialID;
    attribute.header.index = current.index;
    attribute.header.uniStringNamePtr = &name;
    const GSErrCode err = ACAPI_GetAttribute(&attribute);
    there = err == NoError && name.ToU16() == current.name;
    return err == APIERR_DELETED || err == APIERR_BADINDEX ? NoError : err;
}

}  // namespace

void ReportPaintingStopped(const std::string& why) {
    // Nothing to be done when even the report cannot be written: painting has stopped.
    ACAPI_WriteReport(GS::UniString("Painting stopped: " + why, CC_UTF8), false);
}

void PaintElements(PaletteController& controller, const AskWhichPart& ask) {
    if (!controller.currentMaterial) return;
    // Painting starts with the material the palette shows: the user's choice from now
    // on, which a refresh during a click keeps (or a redo gives back) as the current one.
    controller.SelectMaterial(controller.currentMaterial);
    ContrastCheck contrast;  // the live check of this painting run's steps
    for (;;) {
        // The material the user chose for this click; the palette's list cannot change
        // it while the host waits, but a refresh of the list can replace it.
        const std::shared_ptr<tessel::ac::SurfaceMaterialAttribute> chosen = controller.currentMaterial;
        API_GetPointType point;
        ZeroRecord(point);
        CHTruncate(Prompt().c_str(), point.prompt, sizeof point.prompt);
        point.reportElement = 1;
        if (GSErrCode err = ACAPI_InterfaceCommand(APIIo_GetPointID, &point, nullptr); err != NoError) {
            // Esc, or the palette's button, cancels the input: the user's own stop.
            if (err != APIERR_CANCEL) ReportPaintingStopped(Because("the host did not take the click", err));
            return;
        }
        if (point.elemType == API_ZombieElemID || !paintingActive) return;
        // The palette may have changed the choice while the user was clicking.
        if (!controller.currentMaterial) return;
        // Never write an index with nothing (or another material) behind it, nor paint
        // on with the material a refresh put in place of the chosen one that is gone.
        std::vector<std::shared_ptr<tessel::ac::SurfaceMaterialAttribute>> checked{
            controller.currentMaterial};
        if (Differ(*chosen, *controller.currentMaterial)) checked.push_back(chosen);
        std::shared_ptr<tessel::ac::SurfaceMaterialAttribute> missing;
        for (const auto& material : checked) {
            if (missing != nullptr) break;
            bool there = false;
            if (GSErrCode err = MaterialInProject(*material, there); err != NoError) {
                ReportPaintingStopped(Because("the material to paint with could not be read", err));
                return;
            }
            if (!there) missing = material;
        }
        if (missing != nullptr) {
            // Said before the list is read again, which may fail and leave the command.
            ReportPaintingStopped("the material \"" + tessel::ToUtf8Lossy(missing->name) +
                                  "\" is no longer in the project (an undo or the colour manager took it "
                                  "away). Choose a material in the painter list and press \"Male\" again.");
            controller.Refresh();
            return;
        }
        Click click{controller, ask, point, {}, {}, {}, 0, {}, {}, {}};
        if (!PaintElement(click)) {
            if (!click.stop.empty()) ReportPaintingStopped(click.stop);
            return;
        }
        // A cancelled question painted nothing: there is no step to check.
        if (!click.cancelled) contrast.AfterPaintStep(point.elemGuid);
    }
}

}  // namespace vinra
