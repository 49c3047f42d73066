#pragma once
// The pairs of surfaces the contrast check holds against a rule, and their verdicts:
//
//   - a door or window standing in a wall, against the wall's face on each side: the
//     opening passes on a side when its frame or its leaf (its first and second
//     material parameters) contrasts with that face;
//   - a wall standing on a slab, each of its two faces against the slab's top.
//
// Pairs are found through the host's owner relation (an opening's record names its
// wall, the host lists a wall's openings) and the plan index, never by comparing every
// element with every other. A surface that shows no material the host can tell (one
// without an override shows the element's own, which its record does not hold), or a
// material the host cannot read, is skipped and counted, not guessed.

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/api/APIElement.hpp"
#include "src/Contrast/ContrastRule.hpp"
#include "src/Contrast/PlanIndex.hpp"
#include "src/Contrast/SurfaceMaterial.hpp"

namespace vinra {

struct ContrastPair {
    enum class Kind { OpeningInWall, WallOnSlab };
    Kind kind = Kind::OpeningInWall;
    API_Guid first{};   // the opening, or the wall
    API_Guid second{};  // the wall, or the slab
    int side = 1;       // the wall's face: 1 or 2 (its slots)

    bool operator<(const ContrastPair& other) const;
};

// A pair judged by a rule, with what a report line or a row of the window shows.
struct PairVerdict {
    ContrastPair pair;
    std::string firstKind, firstName;    // "door", "Dør"
    std::string firstPart;               // "frame and leaf", "frame", "leaf"; empty for a wall
    std::string secondKind, secondName;  // "wall", "Vegg"
    std::string secondSurface;           // "side 1", "top"
    // The compared materials: for an opening, the part that contrasts best.
    std::optional<SurfaceMaterial> firstMaterial, secondMaterial;
    bool checked = false;
    std::string skipped;  // why it is not checked
    ContrastScore score;
    // A material of the pair has a gloss of 40 or more: the rules assume matt surfaces.
    bool glossy = false;

    // "door "Dør" (frame and leaf) against wall "Vegg" side 1"
    std::string Naming(bool withPart = true) const;
};

inline constexpr long glossyFrom = 40;

// Reads elements, names, parameters and materials through the host, each once per
// reader, and judges pairs. One reader serves one check; the plan index outlives it.
class ContrastReader {
public:
    explicit ContrastReader(const PlanIndex& index) : index(index) {}

    // The pairs the element is part of; none for a kind that is in none.
    std::vector<ContrastPair> PairsOf(const API_Guid& element);
    // Every pair of the project, wall by wall in the host's order.
    std::vector<ContrastPair> AllPairs();
    PairVerdict Judge(const ContrastPair& pair, ContrastRule rule);

private:
    const API_Element& Element(const API_Guid& guid);
    const std::string& Name(const API_Guid& guid);
    const std::optional<SurfaceMaterial>& Material(API_AttributeIndex index);
    // The opening's frame and leaf materials (its first two material parameters).
    const std::vector<API_AttributeIndex>& Parts(const API_Guid& opening);
    void OpeningsOf(const API_Guid& wall, std::vector<ContrastPair>& pairs);

    struct GuidHash {
        std::size_t operator()(const API_Guid& guid) const;
    };
    const PlanIndex& index;
    std::unordered_map<API_Guid, API_Element, GuidHash> elements;
    std::unordered_map<API_Guid, std::string, GuidHash> names;
    std::unordered_map<API_Guid, std::vector<API_AttributeIndex>, GuidHash> parts;
    std::unordered_map<API_AttributeIndex, std::optional<SurfaceMaterial>> materials;
};

}  // namespace vinra
