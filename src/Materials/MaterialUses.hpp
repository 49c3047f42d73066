#pragma once
// Where the elements of the project use surface materials: every surface override of
// an element's record, a morph's faces, a curtain wall's frames and panels, and the
// material parameters of a library part (a window, door, object, lamp or skylight).
// A material taken out of the project must leave none of these holding its index.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/api/APIElement.hpp"

namespace vinra {

// A memo read for one element, released however its user ends.
struct OwnMemo {
    OwnMemo();
    ~OwnMemo();
    OwnMemo(const OwnMemo&) = delete;
    OwnMemo& operator=(const OwnMemo&) = delete;
    API_ElementMemo memo;
};

// The kinds placed from a library part, whose materials are parameters of the part.
bool IsLibraryPartElement(API_ElemTypeID type);
// The library part index of such an element; -1 for other kinds.
Int32 LibraryPartIndex(const API_Element& element);

// How many elements show a material, and in how many places (surfaces, faces,
// frames, panels and parameters) in all; a place that holds its index without
// showing it (an override switched off) is not counted.
struct MaterialUse {
    std::size_t elements = 0;
    std::size_t surfaces = 0;
};

// "37 flater i 11 elementer" (one "flate", one "element").
std::u16string PlacesText(const MaterialUse& use);

// The index of the project's surface material of that exact name; 0 when there is
// none. Another host error throws TesselException, failure followed by the error.
API_AttributeIndex MaterialIndex(const std::u16string& name, const char* failure);

// The uses of the material in the floor plan's elements; changes nothing. A host
// error throws TesselException.
MaterialUse CountMaterialUses(API_AttributeIndex material);
// The places that show any of the materials, and the elements that hold one or more.
MaterialUse CountMaterialUses(const std::set<API_AttributeIndex>& materials);
// The uses of every material the elements show, by index, in one walk.
std::map<API_AttributeIndex, MaterialUse> CountAllMaterialUses();

// The row words of a count: "ikke i bruk", "i bruk i 1 element", "i bruk i 3 elementer".
std::u16string UsesText(const MaterialUse& use);

// How many places of one element show each material, by index.
using ElementMaterials = std::map<API_AttributeIndex, std::size_t>;
// What one element shows, read afresh; none for an element the project no longer
// holds (one deleted, or taken away by an undo or redo), whose share of the counts
// goes. Any other host error throws TesselException.
ElementMaterials PresentElementMaterialUses(const API_Guid& element);
// What each element of the floor plan shows, by GUID, in one walk: the shares the
// counts of all materials (AddElementUses) are made of.
std::vector<std::pair<API_Guid, ElementMaterials>> AllElementMaterialUses();
// Adds an element's places to the counts, the element once to each material's.
void AddElementUses(std::map<API_AttributeIndex, MaterialUse>& uses, const ElementMaterials& element);
// Moves one element's share of the counts from what it showed before a change to
// what it shows after it, so that a change of one element costs that element only.
void MoveElementUses(std::map<API_AttributeIndex, MaterialUse>& uses, const ElementMaterials& before,
                     const ElementMaterials& after);

// An element that shows a material, and in how many of its places.
struct ElementUse {
    API_Guid guid{};
    API_ElemTypeID type = API_ZombieElemID;
    // The element ID the host shows for it; empty when it has none.
    std::u16string id;
    std::size_t surfaces = 0;
};
// The elements that show the material, sorted by ID (the numbers in IDs by their
// value: "V2" before "V10"), those without an ID last; none for index 0. A host error
// throws TesselException.
std::vector<ElementUse> ElementsUsing(API_AttributeIndex material);

// The kind of element in the window's words ("Vegg", "Dør", "Glassfasade").
std::u16string ElementKindWord(API_ElemTypeID type);
// How a list names the element: its ID, or without one its kind and the first eight
// hex digits of its GUID ("Vegg {0000002A}").
std::u16string ElementLabel(const ElementUse& use);

// Makes every place that holds one of the materials hold the material by instead,
// keeping whether it shows it. With by 0 the place holds none: a surface shows its
// element's own material, a frame or panel its curtain wall's, a library-part
// parameter the part's own default. Writes each changed element once; must run inside
// an undoable step. Returns what was changed; a host error throws TesselException.
MaterialUse ReplaceMaterialUses(const std::set<API_AttributeIndex>& materials, API_AttributeIndex by);

}  // namespace vinra
