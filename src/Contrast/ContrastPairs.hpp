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
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/api/APIElement.hpp"
#include "src/Contrast/ContrastRule.hpp"
#include "src/Contrast/ElementGuidHash.hpp"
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
    bool operator==(const ContrastPair& other) const;
};

struct ContrastPairHash {
    std::size_t operator()(const ContrastPair& pair) const;
};

// A pair judged by a rule, with what a report line or a row of the window shows.
struct PairVerdict {
    ContrastPair pair;
    const char* firstKind = "";  // "door"
    std::string firstName;       // "Dør"
    const char* firstPart = "";  // "frame and leaf", "frame", "leaf"; empty for a wall
    const char* secondKind = "";
    std::string secondName;
    // The compared materials: for an opening, the part that contrasts best; shared
    // with the reader that read them.
    std::shared_ptr<const SurfaceMaterial> firstMaterial, secondMaterial;
    bool checked = false;
    std::string skipped;  // why it is not checked
    ContrastScore score;
    // A material of the pair has a gloss of 40 or more: the rules assume matt surfaces.
    bool glossy = false;

    // "door "Dør" (frame and leaf) against wall "Vegg" side 1"
    std::string Naming(bool withPart = true) const;
    // The second element's surface: "side 1", "top".
    std::string SecondSurface() const;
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
    // An element as the reader has read it: its record, its element ID and, for an
    // opening, its frame and leaf materials (its first two material parameters; 0 for none).
    struct ElementRead {
        API_Element record;
        std::string name;
        API_AttributeIndex parts[2] = {0, 0};
        std::size_t partCount = 0;
    };
    const ElementRead& Element(const API_Guid& guid);
    const std::shared_ptr<const SurfaceMaterial>& Material(API_AttributeIndex index);
    void OpeningsOf(const API_Guid& wall, std::vector<ContrastPair>& pairs);

    const PlanIndex& index;
    std::unordered_map<API_Guid, ElementRead, ElementGuidHash> elements;
    std::unordered_map<API_AttributeIndex, std::shared_ptr<const SurfaceMaterial>> materials;
};

}  // namespace vinra
