/*
 * Turns KEY=VALUE descriptions into elements of a simulated host's project, and reads, replaces
 * and prints the materials those elements carry. Elements::Add wraps the values in a Geometry,
 * lets Make build the element for its kind, refuses leftover keys and then hands the element to
 * the host, keeping the returned guid beside the session's name. A wall must be added before a
 * window or door names it with in=. Materials and SetMaterials both walk an element through
 * EachSlot, so a list taken by the one fits the slot order expected by the other. PrintElements
 * finds the named elements again by guid and prints one line for each that the project still
 * holds. Input that does not fit ends in std::invalid_argument.
 */
#include "tools/vinra-sim/Elements.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>

#include "host/sim/ElementSpec.hpp"
#include "tessel/TextConversion.hpp"
#include "tools/vinra-sim/SessionScript.hpp"

namespace tools::session {

namespace {

using host::sim::ElementSpec;
using host::sim::StoredElement;

// Factor from degrees to radians: slope=30 becomes about 0.5236 before it reaches
// ElementSpec::Roof.
constexpr double degree = 3.14159265358979323846 / 180;

// The KEY=VALUE geometry of one element, each key read once; keys left over are
// refused, so a misspelt key never goes unnoticed.
class Geometry {
public:
    explicit Geometry(const ElementValues& values) : values(values) {}

    // Without a fallback the key is mandatory. A fallback is returned as it stands, without going
    // through Parse.
    double Number(const std::string& key, std::optional<double> fallback = std::nullopt) {
        const std::string* text = Find(key);
        if (text == nullptr) {
            if (!fallback) throw std::invalid_argument("missing " + key + "=");
            return *fallback;
        }
        return Parse(key, *text);
    }
    // The range is checked on the double, before the cast, so the conversion to int cannot
    // overflow. A value of 2.5 is refused because its floor is 2; a fallback goes through the same
    // checks.
    int Count(const std::string& key, int least, std::optional<double> fallback = std::nullopt) {
        const double value = Number(key, fallback);
        if (value != std::floor(value) || value < least || value > 1000)
            throw std::invalid_argument(key + " must be a whole number from " + std::to_string(least) +
                                        " to 1000");
        return static_cast<int>(value);
    }
    // Splits at the first comma and leaves the rest to Parse: "1,2,3" fails because "2,3" is not a
    // number, and "1," fails because its second half is empty.
    API_Coord Point(const std::string& key) {
        const std::string* text = Find(key);
        if (text == nullptr) throw std::invalid_argument("missing " + key + "=X,Y");
        const std::size_t comma = text->find(',');
        if (comma == std::string::npos)
            throw std::invalid_argument(key + " must be X,Y, not " + Excerpt(*text));
        return {Parse(key, text->substr(0, comma)), Parse(key, text->substr(comma + 1))};
    }
    // Any two opposite corners will do, in either order: from=4,3 to=1,5 gives the box 1, 3, 4, 5,
    // lower values first. Corners that share an x or a y would span no area and are refused.
    API_Box Box() {
        const API_Coord a = Point("from"), b = Point("to");
        if (a.x == b.x || a.y == b.y) throw std::invalid_argument("from= and to= must be opposite corners");
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // The value as written, or nullptr when the key is not given.
    const std::string* Text(const std::string& key) { return Find(key); }
    // Zero is refused along with negative values, and the fallback is held to the same rule.
    double Positive(const std::string& key, std::optional<double> fallback = std::nullopt) {
        const double value = Number(key, fallback);
        if (value <= 0) throw std::invalid_argument(key + " must be more than 0");
        return value;
    }
    // Call this once the element is built: a key counts as known when something has asked for it
    // by then. Which keys are accepted thus follows from the branch taken in Make, with no
    // separate list to maintain; body= passes for a mesh and is refused for a wall.
    void End() const {
        for (const auto& [key, value] : values)
            if (read.count(key) == 0) throw std::invalid_argument("unknown key " + Excerpt(key) + "=");
    }

private:
    // The key is recorded before the search, so optional keys are marked as read whether or not
    // they are given. The pointer returned leads into values.
    const std::string* Find(const std::string& key) {
        read.insert(key);
        for (const auto& [k, v] : values)
            if (k == key) return &v;
        return nullptr;
    }
    // The whole text must be one number. strtod stops at the first character it cannot use, so
    // "2m" leaves end on the "m" and is refused. Empty text needs its own test, as end would then
    // already stand on the terminator and the result would be 0. The finiteness test refuses
    // "inf", "nan" and overflowing input such as 1e999.
    static double Parse(const std::string& key, const std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(value))
            throw std::invalid_argument(key + " must be a number, not " + Excerpt(text));
        return value;
    }

    // Held by reference: the values must outlive this object, as they do in Elements::Add.
    const ElementValues& values;
    std::set<std::string> read;
};

// Library-part elements show two material parameters, their frame and their filling,
// which each kind of part calls by its own words, as a person reads them in its settings.
std::vector<API_AddParType> PartParameters(API_ElemTypeID type) {
    // These words become the descriptions of the parameters; a case replaces just the ones that
    // differ for its type. The order of the returned list matters, because LibraryPartElement puts
    // the frame= material in position 0 and the fill= material in position 1.
    std::u16string frame = u"Ramme", fill = u"Fylling";
    switch (type) {
        case API_DoorID: fill = u"Dørblad"; break;
        case API_WindowID:
        case API_SkylightID: fill = u"Glass"; break;
        case API_LampID: frame = u"Armatur", fill = u"Skjerm"; break;
        default: break;
    }
    return {ElementSpec::Parameter("frameMaterial", APIParT_Material, 0, frame),
            ElementSpec::Parameter("fillMaterial", APIParT_Material, 0, fill),
            ElementSpec::Parameter("width", APIParT_Length, 1, u"Bredde")};
}

// The index of the project material of that name; a space in the name also stands
// for the separator U+00A0 of paint material names, as they read in the outcome.
API_AttributeIndex MaterialIndexNamed(const host::sim::Host& host, const std::string& key,
                                      const std::string& name) {
    // Applied to both sides of the comparison, so a plain space and U+00A0 match each other in
    // either direction.
    auto spaced = [](std::u16string text) {
        std::replace(text.begin(), text.end(), u'\u00A0', u' ');
        return text;
    };
    const std::u16string wanted = tessel::ToUtf16(name);
    const auto& slots = host.CurrentProject().materials;
    // Holds the first match that differs just in its spaces. Zero can mean "none yet" because
    // material indexes start at 1.
    API_AttributeIndex found = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Deleted materials are passed over but still take up a position, so the index stays the
        // slot's position plus one.
        if (slots[i].deleted) continue;
        const std::u16string have = slots[i].name.ToU16();
        // An exact match ends the search and takes precedence over a looser one found earlier. A
        // second loose match is refused instead, since the name would then be ambiguous.
        if (have == wanted) return static_cast<API_AttributeIndex>(i + 1);
        if (spaced(have) == spaced(wanted)) {
            if (found != 0) throw std::invalid_argument(key + "= names more than one material: " + name);
            found = static_cast<API_AttributeIndex>(i + 1);
        }
    }
    if (found == 0) throw std::invalid_argument(key + "= names no material of the project: " + name);
    return found;
}

// The wall a window or door stands in, by in=NAME; null for one that stands free.
using WallNamed = std::function<const NamedElement*(const std::string&)>;

// Builds any of the five library-part kinds, either standing free or as an opening in a wall. The
// wall is resolved before the sizes are read, because its thickness is the default depth.
StoredElement LibraryPartElement(host::sim::Host& host, API_ElemTypeID type, const std::string& kind,
                                 Geometry& g, const WallNamed& wallNamed) {
    const std::string* in = g.Text("in");
    if (in != nullptr && type != API_WindowID && type != API_DoorID)
        throw std::invalid_argument("only a window or a door stands in a wall (in=)");
    const API_Coord at = g.Point("at");
    const double z = g.Number("z", 0.0);
    const StoredElement* wall = nullptr;
    if (in != nullptr) {
        const NamedElement* named = wallNamed(*in);
        if (named != nullptr) wall = host.Element(named->guid);
        // Three cases are refused alike: a name the session does not know, a named element that is
        // not a wall, and a wall whose guid the host no longer finds.
        if (named == nullptr || named->kind != "wall" || wall == nullptr)
            throw std::invalid_argument("in= names no wall of the project: " + Excerpt(*in));
    }
    const double width = g.Positive("width"), height = g.Positive("height");
    // An opening goes through the full thickness of its wall unless depth= says otherwise; a
    // free-standing part is 0.2 deep by default.
    const double depth = wall != nullptr ? g.Positive("depth", wall->record.wall.thickness) : g.Positive("depth", 0.2);
    // One library part per kind, named after it, made when first placed.
    const std::u16string partName = tessel::ToUtf16(kind);
    // Library part indexes start at 1, so 0 means not found and also keeps the loop running until
    // the first part of that name.
    Int32 index = 0;
    const auto& parts = host.CurrentProject().libParts;
    for (std::size_t i = 0; i < parts.size() && index == 0; ++i)
        if (parts[i].name == partName) index = static_cast<Int32>(i + 1);
    if (index == 0) index = host.AddLibPart(partName, PartParameters(type));
    // A copy of the part's parameters, so the materials chosen below belong to this element and
    // leave the library part's own defaults as they are.
    std::vector<API_AddParType> params =
        host.CurrentProject().libParts[static_cast<std::size_t>(index - 1)].params;
    // frame= and fill= name the project materials of the two material parameters.
    const std::pair<const char*, std::size_t> materials[] = {{"frame", 0}, {"fill", 1}};
    // A key that is not given leaves its parameter at the part's default, which is material 0 for
    // a part made here.
    for (const auto& [key, parameter] : materials)
        if (const std::string* name = g.Text(key))
            params[parameter].value = MaterialIndexNamed(host, key, *name);
    if (wall == nullptr)
        return ElementSpec::LibraryPart(type, index, {at.x, at.y, z}, width, depth, height, std::move(params));
    // at= is the opening's middle on the wall's reference line; z= its sill above the
    // wall's bottom.
    const API_WallType& w = wall->record.wall;
    // Splits at= into a distance along the wall and one across it, by the dot and cross products
    // with the wall's direction, each divided by its length. For a wall from 0,0 to 4,0, at=1.5,0
    // gives along 6 / 4 = 1.5 and off 0; at=1.5,0.1 gives off -0.4 / 4 = -0.1 and is refused.
    const double dx = w.endC.x - w.begC.x, dy = w.endC.y - w.begC.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double along = ((at.x - w.begC.x) * dx + (at.y - w.begC.y) * dy) / length;
    const double off = ((at.x - w.begC.x) * dy - (at.y - w.begC.y) * dx) / length;
    // The tolerance across the line absorbs rounding on slanted walls, where the cross product
    // seldom comes out as exactly 0. Both ends of the wall are allowed as positions.
    if (std::fabs(off) > 1e-6 || along < 0 || along > length)
        throw std::invalid_argument("at= lies off the reference line of wall " + Excerpt(*in));
    return ElementSpec::OpeningInWall(type, index, *wall, along, z, width, height, depth, std::move(params));
}

// Each branch reads just the keys of its kind, which is what lets Geometry::End recognise the
// others as unknown. A new kind needs its branch here and, if it carries materials outside its
// parameters, a case in EachSlot.
StoredElement Make(host::sim::Host& host, const std::string& kind, Geometry& g, const WallNamed& wallNamed) {
    if (kind == "wall") {
        const API_Coord from = g.Point("from"), to = g.Point("to");
        const double thickness = g.Positive("thickness"), height = g.Positive("height");
        const double bottom = g.Number("bottom", 0.0);
        // Any number other than 0 means flipped.
        const bool flipped = g.Number("flipped", 0.0) != 0;
        return ElementSpec::Wall(from, to, thickness, height, flipped, bottom);
    }
    if (kind == "column") {
        const API_Coord at = g.Point("at");
        // The reads within one argument list may run in any order. Each value is found by its key,
        // so the element is the same; just which of several faulty keys is reported first can
        // differ.
        return ElementSpec::Column(at, g.Positive("width"), g.Positive("depth"), g.Number("bottom", 0.0),
                                   g.Positive("height"));
    }
    if (kind == "column-segment") {
        const API_Coord at = g.Point("at");
        return ElementSpec::ColumnSegment(at, g.Positive("width"), g.Positive("depth"),
                                          g.Number("bottom", 0.0), g.Positive("height"));
    }
    if (kind == "slab") {
        const API_Box box = g.Box();
        // level= has no default and may be zero or negative, unlike the thickness.
        return ElementSpec::Slab(box, g.Number("level"), g.Positive("thickness"));
    }
    if (kind == "shell") {
        const API_Box box = g.Box();
        return ElementSpec::Shell(box, g.Number("level"), g.Positive("thickness"));
    }
    if (kind == "mesh") {
        const API_Box box = g.Box();
        const double level = g.Number("level"), skirt = g.Positive("skirt", 0.5);
        const int body = g.Count("body", 1, 1.0);
        // Count admits up to 1000, so the narrower limit is tested here, before the cast to 16
        // bits.
        if (body > 4) throw std::invalid_argument("body must be 1 to 4");
        return ElementSpec::Mesh(box, level, skirt, static_cast<std::int16_t>(body));
    }
    if (kind == "roof") {
        const API_Coord from = g.Point("from"), to = g.Point("to");
        // slope= is given in degrees and converted in the call below.
        const double depth = g.Positive("depth"), slope = g.Number("slope"), level = g.Number("level");
        const double thickness = g.Positive("thickness"), overhang = g.Number("overhang", 0.0);
        return ElementSpec::Roof(from, to, depth, slope * degree, level, thickness, overhang);
    }
    if (kind == "beam") {
        const API_Coord from = g.Point("from"), to = g.Point("to");
        return ElementSpec::BeamSegment(from, to, g.Number("level"), g.Positive("width"),
                                        g.Positive("height"));
    }
    if (kind == "morph") {
        const API_Coord at = g.Point("at");
        const double z = g.Number("z", 0.0);
        return ElementSpec::Morph(ElementSpec::BoxMesh({at.x, at.y, z}, g.Positive("width"),
                                                       g.Positive("depth"), g.Positive("height")));
    }
    // For this and the next four kinds, the kind's own text also becomes the name of the library
    // part they share.
    if (kind == "window") return LibraryPartElement(host, API_WindowID, kind, g, wallNamed);
    if (kind == "door") return LibraryPartElement(host, API_DoorID, kind, g, wallNamed);
    if (kind == "skylight") return LibraryPartElement(host, API_SkylightID, kind, g, wallNamed);
    if (kind == "object") return LibraryPartElement(host, API_ObjectID, kind, g, wallNamed);
    if (kind == "lamp") return LibraryPartElement(host, API_LampID, kind, g, wallNamed);
    if (kind == "curtain-wall") {
        const API_Coord from = g.Point("from"), to = g.Point("to");
        const double bottom = g.Number("bottom", 0.0), height = g.Positive("height");
        // Count limits each factor to 1000, so the product is at most 1,000,000 and fits an int
        // before it is compared with the panel limit.
        const int columns = g.Count("columns", 1), rows = g.Count("rows", 1);
        // Each panel is a part of its own with frames around it: a facade has hundreds.
        if (columns * rows > maxCurtainWallPanels)
            throw std::invalid_argument("columns x rows must be at most " +
                                        std::to_string(maxCurtainWallPanels) + " panels, not " +
                                        std::to_string(columns * rows));
        return ElementSpec::CurtainWall(from, to, bottom, height, columns, rows);
    }
    throw std::invalid_argument("unknown element kind " + kind);
}

// Calls slot(group, parameter name, material, override flag or null, flag means "from
// the wall") for every material of the element, in the order of Elements::Materials.
template <typename Element, typename Slot>
void EachSlot(Element& e, Slot slot) {
    // The element may be const or not: Materials passes a const one and gets read-only references,
    // while SetMaterials gets references it can write through. These flags mean "overridden"
    // directly, hence the false.
    auto surfaces = [&](auto& overrides) {
        for (auto& s : overrides)
            slot(MaterialSlot::Group::Surface, nullptr, s.material, &s.overridden, false);
    };
    auto& r = e.record;
    // The type decides which part of the record is read. Types without a case, such as doors and
    // lamps, contribute just the material parameters visited at the end.
    switch (r.header.typeID) {
        case API_WallID: surfaces(r.wall.surfaces); break;
        case API_ColumnID:
            slot(MaterialSlot::Group::Surface, nullptr, r.column.surface.material,
                 &r.column.surface.overridden, false);
            break;
        case API_SlabID: surfaces(r.slab.surfaces); break;
        case API_RoofID: surfaces(r.roof.surfaces); break;
        case API_ShellID: surfaces(r.shell.surfaces); break;
        case API_MeshID: surfaces(r.mesh.surfaces); break;
        case API_BeamSegmentID: surfaces(r.beamSegment.surfaces); break;
        case API_ColumnSegmentID: surfaces(r.columnSegment.surfaces); break;
        case API_MorphID:
            // The surface of the whole morph comes first, then one slot for each entry of its face
            // materials.
            slot(MaterialSlot::Group::Surface, nullptr, r.morph.surface.material, &r.morph.surface.overridden,
                 false);
            for (auto& face : e.morphMaterials)
                slot(MaterialSlot::Group::Face, nullptr, face.material, &face.overridden, false);
            break;
        case API_CurtainWallID:
            surfaces(r.curtainWall.surfaces);
            // Frames come before boundary frames. Their flag says that the material is taken from
            // the wall, the opposite of an override, so true is passed to have it read inverted.
            for (auto* frames : {&e.frames, &e.boundaryFrames})
                for (auto& frame : *frames)
                    for (auto& part : frame.surfaces)
                        slot(MaterialSlot::Group::Frame, nullptr, part.material, &part.fromWall, true);
            for (auto* panels : {&e.panels, &e.subPanels})
                for (auto& panel : *panels)
                    slot(MaterialSlot::Group::Panel, nullptr, panel.surface.material, &panel.surface.fromWall,
                         true);
            break;
        default: break;
    }
    // This runs after the switch for any type, so parameters end the list. They have no flag, and
    // a null one makes Materials treat them as overridden.
    for (auto& par : e.params) {
        if (par.typeID != APIParT_Material) continue;
        slot(MaterialSlot::Group::Parameter, par.name, par.value, nullptr, false);
    }
}

// Index 0 means no material and gives "-". Indexes start at 1, so 3 reads materials[2]. An index
// beyond the list or of a deleted material is shown as a number: 7 in a project of five gives
// "#7".
std::string MaterialName(const host::sim::Host& host, API_AttributeIndex index) {
    if (index == 0) return "-";
    const auto& materials = host.CurrentProject().materials;
    if (index < 1 || static_cast<std::size_t>(index) > materials.size() ||
        materials[static_cast<std::size_t>(index - 1)].deleted)
        return "#" + std::to_string(index);  // no such material
    return Quote(materials[static_cast<std::size_t>(index - 1)].name.ToUStr());
}

}  // namespace

// The name is checked first and the keys last, both before AddElement, so a refused description
// places no element. A library part that Make has already added by then stays in the project, and
// the next element of that kind finds it by name.
const NamedElement& Elements::Add(host::sim::Host& host, const std::string& kind, const std::string& name,
                                  const ElementValues& values) {
    if (byName.count(name) != 0)
        throw std::invalid_argument("there is an element " + Excerpt(name) + " already");
    Geometry geometry(values);
    // The callback looks in= up among the elements added so far, so a window can stand just in a
    // wall that was added earlier under that name.
    StoredElement element = Make(host, kind, geometry, [this](const std::string& wall) { return Find(wall); });
    geometry.End();
    element.elementID = name;  // the host shows the element by the name the session gives it
    NamedElement named{name, kind, values, {}};
    named.guid = host.AddElement(std::move(element));
    // Stores the position the element is about to take, so this must come before the push_back:
    // the first element gets 0.
    byName.emplace(name, elements.size());
    elements.push_back(std::move(named));
    return elements.back();
}

// Gives nullptr for a name that was never added. It does not ask the host whether the element
// still exists.
const NamedElement* Elements::Find(const std::string& name) const {
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &elements[found->second];
}

// The map holds pointers into project.elements, so build it afresh after elements are added or
// removed. It spares a search through the project for each guid looked up.
std::unordered_map<API_Guid, const StoredElement*, GuidHash> ElementsByGuid(
    const host::sim::Project& project) {
    std::unordered_map<API_Guid, const StoredElement*, GuidHash> index;
    index.reserve(project.elements.size());
    for (const StoredElement& element : project.elements) index.emplace(element.record.header.guid, &element);
    return index;
}

std::vector<MaterialSlot> Elements::Materials(const StoredElement& element) {
    std::vector<MaterialSlot> slots;
    EachSlot(element, [&](MaterialSlot::Group group, const char* parameter, auto& material,
                          const std::uint8_t* flag, bool fromWall) {
        MaterialSlot slot;
        slot.group = group;
        // The length is bounded because a name that fills its array need not end in a zero.
        if (parameter != nullptr) slot.parameter = std::string(parameter, strnlen(parameter, API_NameLen));
        slot.material = static_cast<API_AttributeIndex>(material);
        // Brings both kinds of flag to one meaning. An override flag of 1 gives true; a "from the
        // wall" flag of 1 gives false, and 0 gives true.
        slot.overridden = flag == nullptr || ((*flag != 0) != fromWall);
        slots.push_back(std::move(slot));
    });
    return slots;
}

// Expects a list in the order and of the length that Materials gives for the same element. Groups
// are compared slot by slot, parameter names are not. Slots are written as they are matched, so a
// mismatch further on throws after the earlier ones are set.
void Elements::SetMaterials(StoredElement& element, const std::vector<MaterialSlot>& materials) {
    std::size_t next = 0;
    EachSlot(element,
             [&](MaterialSlot::Group group, const char*, auto& material, std::uint8_t* flag, bool fromWall) {
                 if (next >= materials.size() || materials[next].group != group)
                     throw std::invalid_argument("the materials do not match the element's slots");
                 const MaterialSlot& slot = materials[next++];
                 material = slot.material;
                 // The inverse of the test in Materials: for a "from the wall" flag, overridden
                 // stores 0 and not overridden stores 1.
                 if (flag != nullptr) *flag = static_cast<std::uint8_t>(slot.overridden != fromWall);
             });
    // Catches a list that is too long; one that is too short is already refused inside the walk.
    if (next != materials.size())
        throw std::invalid_argument("the materials do not match the element's slots");
}

void PrintElements(const host::sim::Host& host, const Elements& elements, std::ostream& out) {
    const auto byGuid = ElementsByGuid(host.CurrentProject());
    for (const NamedElement& named : elements.List()) {
        const auto found = byGuid.find(named.guid);
        // The session still lists this element but the project no longer has it, so it gets no
        // line.
        if (found == byGuid.end()) continue;
        const StoredElement* element = found->second;
        out << "element " << OutcomeName(named.name) << ": " << named.kind;
        // Starting at Surface means surface materials follow the kind without a heading. Later
        // groups are announced once, when the group changes, which relies on EachSlot delivering
        // each group in one run. Parameters have no heading, as each carries its own name.
        MaterialSlot::Group group = MaterialSlot::Group::Surface;
        for (const MaterialSlot& slot : Elements::Materials(*element)) {
            if (slot.group != group) {
                group = slot.group;
                if (group == MaterialSlot::Group::Face) out << " faces:";
                if (group == MaterialSlot::Group::Frame) out << " frames:";
                if (group == MaterialSlot::Group::Panel) out << " panels:";
            }
            out << ' ';
            if (group == MaterialSlot::Group::Parameter) out << slot.parameter << '=';
            // A slot that is not overridden prints "-" even if it holds a material index, because
            // that material is not in effect as an override.
            out << (slot.overridden ? MaterialName(host, slot.material) : "-");
        }
        out << '\n';
    }
}

}  // namespace tools::session
