#pragma once
// The elements of a session by the names the script gives them: made from a kind and
// KEY=VALUE geometry (as `add` lines and project files give them) with the stand-in
// host's ready-made elements, and read back slot by slot for the outcome and for
// saving. The host keeps elements by GUID only; the names are the session's.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/sim/Host.hpp"

namespace tools::session {

using ElementValues = std::vector<std::pair<std::string, std::string>>;

// Panels of one curtain wall at most (columns x rows): far beyond a facade, and each
// panel is a part with its frames, each a 3D body that a click searches.
inline constexpr int maxCurtainWallPanels = 10000;

struct NamedElement {
    std::string name;
    std::string kind;
    ElementValues values;  // as given, in order
    API_Guid guid{};
};

// One material an element carries: a surface override (overridden or not), a
// library part's material parameter, a morph face, or a curtain-wall part's.
struct MaterialSlot {
    enum class Group { Surface, Parameter, Face, Frame, Panel };
    Group group = Group::Surface;
    std::string parameter;  // Parameter: its name
    API_AttributeIndex material = 0;
    bool overridden = false;  // false: the surface shows its element's (or wall's) own material
};

class Elements {
public:
    // Makes the element in the host's project; throws std::invalid_argument naming a
    // missing, unknown or malformed key, or a name already taken.
    const NamedElement& Add(host::sim::Host& host, const std::string& kind, const std::string& name,
                            const ElementValues& values);
    const std::vector<NamedElement>& List() const { return elements; }
    // The element of that name, or null.
    const NamedElement* Find(const std::string& name) const;

    // The element's materials in slot order: its surfaces, then material parameters,
    // morph faces, curtain-wall frames (three each, boundary frames after the others)
    // and panels (sub-panels after the others).
    static std::vector<MaterialSlot> Materials(const host::sim::StoredElement& element);
    // Gives the element these materials, slot for slot as Materials lists them;
    // throws std::invalid_argument when the count or a slot's group differs.
    static void SetMaterials(host::sim::StoredElement& element, const std::vector<MaterialSlot>& materials);

private:
    std::vector<NamedElement> elements;
    std::unordered_map<std::string, std::size_t> byName;  // index into elements
};

struct GuidHash {
    std::size_t operator()(const API_Guid& guid) const {
        // FNV-1a over the bytes: the host issues GUIDs that differ in few of them.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&guid);
        std::size_t hash = 14695981039346656037ull;
        for (std::size_t i = 0; i < sizeof guid; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
        return hash;
    }
};
// The project's elements by GUID, for lookups in one pass instead of a search each.
std::unordered_map<API_Guid, const host::sim::StoredElement*, GuidHash> ElementsByGuid(
    const host::sim::Project& project);

// "element NAME: KIND ..." lines of the outcome.
void PrintElements(const host::sim::Host& host, const Elements& elements, std::ostream& out);

}  // namespace tools::session
