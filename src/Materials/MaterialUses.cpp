#include "src/Materials/MaterialUses.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"

namespace vinra {

namespace {

// One place of an element that holds a material. flag is the byte that says whether
// the place shows it (1 shows it for an override; 0 shows it for a frame or panel,
// whose 1 shows the curtain wall's instead); a parameter holds its index as a number.
struct Place {
    API_AttributeIndex* index = nullptr;
    std::uint8_t* flag = nullptr;
    std::uint8_t noneFlag = 0;
    double* parameter = nullptr;
    const char* parameterName = nullptr;
    // A frame's cut shows in no view the user paints.
    bool counted = true;

    API_AttributeIndex Material() const {
        return parameter ? static_cast<API_AttributeIndex>(*parameter) : *index;
    }
    // Whether the place shows the material it holds: what the counts count. A place
    // that holds an index without showing it is still changed with the rest.
    bool Shows() const { return counted && (flag == nullptr || *flag != noneFlag); }
};

// The memo parts that hold materials, by kind.
std::uint64_t MaterialMemoMask(API_ElemTypeID type) {
    if (IsLibraryPartElement(type)) return APIMemoMask_AddPars;
    switch (type) {
        case API_MorphID: return APIMemoMask_MorphMaterialMap;
        case API_CurtainWallID: return APIMemoMask_CWallAllFrames | APIMemoMask_CWallAllPanels;
        default: return 0;
    }
}

std::vector<Place> Places(API_Element& e, API_ElementMemo& memo) {
    std::vector<Place> places;
    auto override = [&](API_SurfaceOverride& s) { places.push_back({&s.material, &s.overridden, 0}); };
    auto part = [&](API_PartMaterial& s) { places.push_back({&s.material, &s.fromWall, 1}); };
    auto overrides = [&](auto& list) {
        for (API_SurfaceOverride& s : list) override(s);
    };
    switch (e.header.typeID) {
        case API_WallID: overrides(e.wall.surfaces); break;
        case API_ColumnID: override(e.column.surface); break;
        case API_SlabID: overrides(e.slab.surfaces); break;
        case API_RoofID: overrides(e.roof.surfaces); break;
        case API_ShellID: overrides(e.shell.surfaces); break;
        case API_MeshID: overrides(e.mesh.surfaces); break;
        case API_BeamSegmentID: overrides(e.beamSegment.surfaces); break;
        case API_ColumnSegmentID: overrides(e.columnSegment.surfaces); break;
        case API_MorphID:
            override(e.morph.surface);
            if (memo.morphMaterialMapTable != nullptr)
                for (API_SurfaceOverride& face : *memo.morphMaterialMapTable) override(face);
            break;
        case API_CurtainWallID: {
            overrides(e.curtainWall.surfaces);
            const API_CurtainWallType& wall = e.curtainWall;
            for (auto [frames, count] : {std::pair{memo.cWallFrames, wall.nFrames},
                                         {memo.cWallBoundaryFrames, wall.nBoundaryFrames}})
                for (Int32 i = 0; frames != nullptr && i < count; ++i) {
                    for (API_PartMaterial& s : frames[i].surfaces) part(s);
                    places.push_back({&frames[i].innerMaterial, nullptr, 0, nullptr, nullptr, false});
                }
            for (auto [panels, count] :
                 {std::pair{memo.cWallPanels, wall.nPanels}, {memo.cWallSubPanels, wall.nSubPanels}})
                for (Int32 i = 0; panels != nullptr && i < count; ++i) part(panels[i].surface);
            break;
        }
        default: break;
    }
    if (memo.params != nullptr)
        for (std::size_t i = 0, n = BMGetHandleCount(memo.params); i < n; ++i) {
            API_AddParType& parameter = (*memo.params)[i];
            if (parameter.typeID == APIParT_Material)
                places.push_back({nullptr, nullptr, 0, &parameter.value, parameter.name});
        }
    return places;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Text order in which a run of digits counts by its value: "V2" before "V10"; runs
// of one value ("7", "07") and texts equal so far fall back to plain order.
bool NaturalLess(const std::u16string& a, const std::u16string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t endA = i, endB = j;
            while (endA < a.size() && IsDigit(a[endA])) ++endA;
            while (endB < b.size() && IsDigit(b[endB])) ++endB;
            // Without the leading zeros, the longer run is the larger number.
            std::size_t startA = i, startB = j;
            while (startA + 1 < endA && a[startA] == u'0') ++startA;
            while (startB + 1 < endB && b[startB] == u'0') ++startB;
            const std::u16string_view numberA(a.data() + startA, endA - startA);
            const std::u16string_view numberB(b.data() + startB, endB - startB);
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (numberA != numberB) return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b;
}

[[noreturn]] void Fail(const char* what, GSErrCode err) {
    throw tessel::TesselException(tessel::ac::interop::HostErrorText(what, err));
}

// The library part's own value of a material parameter, or 0 when the part is not in
// the libraries, has no such parameter or its value is one of the materials taken
// away. Another failure to read the part throws: the place must not silently lose the
// part's own material.
double DefaultValue(Int32 libraryPart, const char* name, const std::set<API_AttributeIndex>& taken) {
    API_AddParType** defaults = nullptr;
    if (GSErrCode err = ACAPI_GetLibPartParams(libraryPart, &defaults); err != NoError) {
        ACAPI_DisposeAddParHandle(&defaults);
        if (err == APIERR_BADINDEX) return 0;
        Fail("The library part's own materials could not be read: ", err);
    }
    double value = 0;
    for (std::size_t i = 0, n = BMGetHandleCount(defaults); i < n; ++i) {
        const API_AddParType& parameter = (*defaults)[i];
        if (parameter.typeID == APIParT_Material && std::strncmp(parameter.name, name, API_NameLen) == 0 &&
            taken.count(static_cast<API_AttributeIndex>(parameter.value)) == 0)
            value = parameter.value;
    }
    ACAPI_DisposeAddParHandle(&defaults);
    return value;
}

// Reads the element's record and the memo parts that hold its materials; false, with
// nothing read, for an element the project does not hold when that may be so.
bool ReadElement(const API_Guid& guid, API_Element& element, OwnMemo& memo, bool mayBeGone = false) {
    ZeroRecord(element);
    element.header.guid = guid;
    if (GSErrCode err = ACAPI_GetElement(&element); err != NoError) {
        if (mayBeGone && err == APIERR_BADID) return false;
        Fail("An element of the project could not be read: ", err);
    }
    if (const std::uint64_t mask = MaterialMemoMask(element.header.typeID); mask != 0)
        if (GSErrCode err = ACAPI_GetElementMemo(guid, &memo.memo, mask); err != NoError)
            Fail("An element's materials could not be read: ", err);
    return true;
}

// The places that show each material, by index.
ElementMaterials Shown(const std::vector<Place>& places) {
    ElementMaterials shown;
    for (const Place& place : places)
        if (place.Shows() && place.Material() != 0) ++shown[place.Material()];
    return shown;
}

// Calls use(element, places) for every element of the floor plan, the places read
// from its record and memo; when it returns true, the element is written back whole,
// with its memo's material parts.
void ForEachElement(const std::function<bool(API_Element&, std::vector<Place>&)>& use) {
    GS::Array<API_Guid> guids;
    if (GSErrCode err = ACAPI_GetElemList(API_ZombieElemID, &guids); err != NoError)
        Fail("The elements of the project could not be listed: ", err);
    for (const API_Guid& guid : guids) {
        API_Element element;
        OwnMemo memo;
        ReadElement(guid, element, memo);
        std::vector<Place> places = Places(element, memo.memo);
        if (!use(element, places)) continue;
        // Every field marked: what was read goes back as it was, but for the places changed.
        const std::uint64_t mask = MaterialMemoMask(element.header.typeID);
        API_Element all;
        std::memset(&all, 0xFF, sizeof all);
        if (GSErrCode err = ACAPI_ChangeElement(&element, &all, mask != 0 ? &memo.memo : nullptr, mask);
            err != NoError)
            Fail("An element could not be given its new material: ", err);
    }
}

}  // namespace

OwnMemo::OwnMemo() { ZeroRecord(memo); }
OwnMemo::~OwnMemo() { ACAPI_DisposeElementMemo(&memo); }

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

std::u16string PlacesText(const MaterialUse& use) {
    auto number = [](std::size_t n) {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    };
    return number(use.surfaces) + (use.surfaces == 1 ? u" flate" : u" flater") + u" i " +
           number(use.elements) + (use.elements == 1 ? u" element" : u" elementer");
}

API_AttributeIndex MaterialIndex(const std::u16string& text, const char* failure) {
    GS::UniString name(text);
    API_Attr_Head head;
    ZeroRecord(head);
    head.typeID = API_MaterialID;
    head.uniStringNamePtr = &name;
    const GSErrCode err = ACAPI_SearchAttribute(&head);
    if (err == APIERR_BADNAME) return 0;
    if (err != NoError) Fail(failure, err);
    // The index at the host's full width: an index above 32 767 or of 65 535 is a
    // material like any other.
    return head.index == -1 ? 0 : head.index;
}

std::u16string UsesText(const MaterialUse& use) {
    if (use.elements == 0) return u"ikke i bruk";
    const std::string digits = std::to_string(use.elements);
    return u"i bruk i " + std::u16string(digits.begin(), digits.end()) +
           (use.elements == 1 ? u" element" : u" elementer");
}

ElementMaterials PresentElementMaterialUses(const API_Guid& guid) {
    API_Element element;
    OwnMemo memo;
    if (!ReadElement(guid, element, memo, true)) return {};
    return Shown(Places(element, memo.memo));
}

std::vector<std::pair<API_Guid, ElementMaterials>> AllElementMaterialUses() {
    std::vector<std::pair<API_Guid, ElementMaterials>> shares;
    ForEachElement([&](API_Element& element, std::vector<Place>& places) {
        shares.emplace_back(element.header.guid, Shown(places));
        return false;
    });
    return shares;
}

void AddElementUses(std::map<API_AttributeIndex, MaterialUse>& uses, const ElementMaterials& element) {
    for (const auto& [material, surfaces] : element) {
        MaterialUse& use = uses[material];
        use.surfaces += surfaces;
        ++use.elements;
    }
}

void MoveElementUses(std::map<API_AttributeIndex, MaterialUse>& uses, const ElementMaterials& before,
                     const ElementMaterials& after) {
    for (const auto& [material, surfaces] : before) {
        const auto found = uses.find(material);
        if (found == uses.end()) continue;
        // Never below none: counts made before the element's last change (an undo
        // the palette has not recounted yet) must not wrap around.
        MaterialUse& use = found->second;
        use.surfaces -= std::min(use.surfaces, surfaces);
        use.elements -= std::min<std::size_t>(use.elements, 1);
    }
    AddElementUses(uses, after);
}

std::map<API_AttributeIndex, MaterialUse> CountAllMaterialUses() {
    std::map<API_AttributeIndex, MaterialUse> uses;
    ForEachElement([&](API_Element&, std::vector<Place>& places) {
        AddElementUses(uses, Shown(places));
        return false;
    });
    return uses;
}

std::vector<ElementUse> ElementsUsing(API_AttributeIndex material) {
    std::vector<ElementUse> users;
    if (material == 0) return users;
    ForEachElement([&](API_Element& element, std::vector<Place>& places) {
        const ElementMaterials shown = Shown(places);
        if (const auto found = shown.find(material); found != shown.end())
            users.push_back({element.header.guid, element.header.typeID, {}, found->second});
        return false;
    });
    for (ElementUse& use : users) {
        GS::UniString id;
        API_Guid asked = use.guid;
        if (GSErrCode err = ACAPI_DatabaseCommand(APIDb_GetElementInfoStringID, &asked, &id); err != NoError)
            Fail("An element's ID could not be read: ", err);
        use.id = id.ToU16();
    }
    std::stable_sort(users.begin(), users.end(), [](const ElementUse& a, const ElementUse& b) {
        if (a.id.empty() != b.id.empty()) return b.id.empty();
        if (a.id.empty()) return ElementLabel(a) < ElementLabel(b);
        return NaturalLess(a.id, b.id);
    });
    return users;
}

std::u16string ElementKindWord(API_ElemTypeID type) {
    switch (type) {
        case API_WallID: return u"Vegg";
        case API_ColumnID: return u"S\u00F8yle";
        case API_ColumnSegmentID: return u"S\u00F8yledel";
        case API_BeamSegmentID: return u"Bjelke";
        case API_SlabID: return u"Dekke";
        case API_RoofID: return u"Tak";
        case API_ShellID: return u"Skall";
        case API_MeshID: return u"Terreng";
        case API_MorphID: return u"Form";
        case API_CurtainWallID: return u"Glassfasade";
        case API_WindowID: return u"Vindu";
        case API_DoorID: return u"D\u00F8r";
        case API_SkylightID: return u"Takvindu";
        case API_LampID: return u"Lampe";
        case API_ObjectID: return u"Objekt";
        default: return u"Element";
    }
}

std::u16string ElementLabel(const ElementUse& use) {
    if (!use.id.empty()) return use.id;
    static const char digits[] = "0123456789ABCDEF";
    std::u16string label = ElementKindWord(use.type) + u" {";
    for (int shift = 28; shift >= 0; shift -= 4) label += static_cast<char16_t>(digits[(use.guid.time_low >> shift) & 0xF]);
    return label + u"}";
}

MaterialUse CountMaterialUses(API_AttributeIndex material) {
    return CountMaterialUses(std::set<API_AttributeIndex>{material});
}

MaterialUse CountMaterialUses(const std::set<API_AttributeIndex>& materials) {
    MaterialUse use;
    if (materials.empty()) return use;
    ForEachElement([&](API_Element&, std::vector<Place>& places) {
        std::size_t shown = 0;
        for (const Place& place : places)
            if (place.Shows() && materials.count(place.Material()) != 0) ++shown;
        use.surfaces += shown;
        use.elements += shown > 0 ? 1 : 0;
        return false;
    });
    return use;
}

MaterialUse ReplaceMaterialUses(const std::set<API_AttributeIndex>& materials, API_AttributeIndex by) {
    MaterialUse changed;
    if (materials.empty()) return changed;
    ForEachElement([&](API_Element& element, std::vector<Place>& places) {
        std::size_t held = 0, written = 0;
        for (Place& place : places) {
            if (materials.count(place.Material()) == 0) continue;
            ++written;
            if (place.Shows()) ++held;
            if (place.parameter != nullptr) {
                *place.parameter =
                    by != 0 ? by : DefaultValue(LibraryPartIndex(element), place.parameterName, materials);
                continue;
            }
            *place.index = by;
            if (by == 0 && place.flag != nullptr) *place.flag = place.noneFlag;
        }
        changed.surfaces += held;
        changed.elements += held > 0 ? 1 : 0;
        return written > 0;
    });
    return changed;
}

}  // namespace vinra
