/*
 * Finds the pairs of surfaces that meet in the plan and judges one pair at a time by a contrast
 * rule. PairsOf and AllPairs turn the host's opening lists and the plan index into ContrastPair
 * values, and Judge turns such a value into a PairVerdict with names, materials and score. They
 * share the reader's two caches, filled by Element and Material on first use, so what a reader has
 * read does not follow later changes in the host. A host error on reading an element is thrown as
 * TesselException, whereas a missing material gives an unchecked verdict that carries the reason.
 */
#include "src/Contrast/ContrastPairs.hpp"

#include <cmath>
#include <cstring>

#include "host/api/ACAPinc.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"

namespace vinra {

using tessel::ac::interop::ErrorCodeName;

namespace {

// The words are literals, so a PairVerdict can keep the bare pointers after the reader is gone.
const char* KindWord(API_ElemTypeID type) {
    switch (type) {
        case API_WallID: return "wall";
        case API_SlabID: return "slab";
        case API_DoorID: return "door";
        case API_WindowID: return "window";
        default: return "element";
    }
}

// The material a surface override shows as far as the host tells: none when it is not
// overridden (the element's own material, which the record does not hold).
API_AttributeIndex Shown(const API_SurfaceOverride& s) { return s.overridden != 0 ? s.material : 0; }

// A memo of the reader's own, released however the read ends.
struct ReadMemo {
    // Zeroed first, because the destructor disposes of the memo even when the read into it failed.
    ReadMemo() { ZeroRecord(memo); }
    ~ReadMemo() { ACAPI_DisposeElementMemo(&memo); }
    ReadMemo(const ReadMemo&) = delete;
    ReadMemo& operator=(const ReadMemo&) = delete;
    API_ElementMemo memo;
};

[[noreturn]] void Fail(const std::string& what, GSErrCode err) {
    throw tessel::TesselException(what + ": " + ErrorCodeName(err));
}

}  // namespace

// Orders by kind, then by the raw bytes of the two GUIDs, then by side; the order says nothing of
// the place in the plan.
bool ContrastPair::operator<(const ContrastPair& other) const {
    if (kind != other.kind) return kind < other.kind;
    if (const int c = std::memcmp(&first, &other.first, sizeof first); c != 0) return c < 0;
    if (const int c = std::memcmp(&second, &other.second, sizeof second); c != 0) return c < 0;
    return side < other.side;
}

bool ContrastPair::operator==(const ContrastPair& other) const {
    return kind == other.kind && side == other.side && first == other.first && second == other.second;
}

std::size_t ContrastPairHash::operator()(const ContrastPair& pair) const {
    std::uint64_t words[4];
    static_assert(sizeof words == 2 * sizeof(API_Guid), "a GUID is 16 bytes");
    std::memcpy(words, &pair.first, sizeof pair.first);
    std::memcpy(words + 2, &pair.second, sizeof pair.second);
    // Side and kind seed the hash with distinct values: side 1 gives 2 for an opening and 3 for a
    // wall on a slab, side 2 gives 4 and 5.
    std::uint64_t hash = static_cast<std::uint64_t>(pair.side) * 2 + static_cast<std::uint64_t>(pair.kind);
    for (std::uint64_t w : words) hash = (hash ^ w) * 0x9E3779B97F4A7C15ull;
    // Multiplying carries bits upwards only, so the high bits are folded back into the low ones.
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

std::string PairVerdict::SecondSurface() const {
    return pair.kind == ContrastPair::Kind::WallOnSlab ? "top" : "side " + std::to_string(pair.side);
}

// The side belongs to the wall, which comes second for an opening but first on a slab: door "D"
// against wall "W" side 1, but wall "W" side 2 against slab "S" top.
std::string PairVerdict::Naming(bool withPart) const {
    std::string text = std::string(firstKind) + " \"" + firstName + "\"";
    if (withPart && *firstPart != '\0') text += std::string(" (") + firstPart + ")";
    if (pair.kind == ContrastPair::Kind::WallOnSlab) text += " side " + std::to_string(pair.side);
    return text + " against " + secondKind + " \"" + secondName + "\" " + SecondSurface();
}

// The returned reference stays good while more elements are read, since an unordered_map does not
// move its values when it grows; Judge relies on this to hold two at once. A failed read throws
// before anything is stored, so a later call asks the host again.
const ContrastReader::ElementRead& ContrastReader::Element(const API_Guid& guid) {
    auto found = elements.find(guid);
    if (found != elements.end()) return found->second;
    ElementRead read;
    ZeroRecord(read.record);
    read.record.header.guid = guid;
    if (GSErrCode err = ACAPI_GetElement(&read.record); err != NoError) Fail("An element could not be read", err);
    GS::UniString id;
    API_Guid asked = guid;
    if (GSErrCode err = ACAPI_DatabaseCommand(APIDb_GetElementInfoStringID, &asked, &id); err != NoError)
        Fail("An element's ID could not be read", err);
    read.name = id.ToCStr(CC_UTF8);
    const API_ElemTypeID type = read.record.header.typeID;
    if ((type == API_DoorID || type == API_WindowID) && read.record.header.hasMemo != 0) {
        ReadMemo memo;
        if (GSErrCode err = ACAPI_GetElementMemo(guid, &memo.memo, APIMemoMask_AddPars); err != NoError)
            Fail("An opening's parameters could not be read", err);
        const std::size_t count = BMGetHandleCount(memo.memo.params);
        // Parameters of other types are passed over; the first material found is the frame, the
        // second the leaf, and further ones are ignored.
        for (std::size_t i = 0; i < count && read.partCount < 2; ++i) {
            const API_AddParType& par = (*memo.memo.params)[i];
            if (par.typeID == APIParT_Material)
                read.parts[read.partCount++] = static_cast<API_AttributeIndex>(std::lround(par.value));
        }
    }
    return elements.emplace(guid, std::move(read)).first->second;
}

const std::shared_ptr<const SurfaceMaterial>& ContrastReader::Material(API_AttributeIndex material) {
    auto found = materials.find(material);
    if (found != materials.end()) return found->second;
    std::optional<SurfaceMaterial> read = ReadSurfaceMaterial(material);
    std::shared_ptr<const SurfaceMaterial> shared;
    if (read) shared = std::make_shared<const SurfaceMaterial>(std::move(*read));
    // A material that could not be read is stored as a null pointer, so this reader does not try
    // it twice.
    return materials.emplace(material, std::move(shared)).first->second;
}

void ContrastReader::OpeningsOf(const API_Guid& wall, std::vector<ContrastPair>& pairs) {
    for (API_ElemTypeID type : {API_DoorID, API_WindowID}) {
        GS::Array<API_Guid> openings;
        if (GSErrCode err = ACAPI_GetConnectedElements(wall, type, &openings); err != NoError)
            Fail("A wall's openings could not be listed", err);
        for (std::size_t i = 0; i < openings.GetSize(); ++i)
            for (int side : {1, 2}) pairs.push_back({ContrastPair::Kind::OpeningInWall, openings[i], wall, side});
    }
}

std::vector<ContrastPair> ContrastReader::PairsOf(const API_Guid& guid) {
    std::vector<ContrastPair> pairs;
    const API_Element& e = Element(guid).record;
    switch (e.header.typeID) {
        case API_WallID: {
            OpeningsOf(guid, pairs);
            for (const API_Guid& slab : index.SlabsUnder(e.wall))
                for (int side : {1, 2}) pairs.push_back({ContrastPair::Kind::WallOnSlab, guid, slab, side});
            break;
        }
        case API_SlabID:
            // The wall goes first here too, so the pair equals the one found from the wall and
            // meets the same noted verdict.
            for (const API_Guid& wall : index.WallsOn(e.slab))
                for (int side : {1, 2}) pairs.push_back({ContrastPair::Kind::WallOnSlab, wall, guid, side});
            break;
        case API_DoorID:
        case API_WindowID:
            if (e.window.owner != API_Guid{})
                for (int side : {1, 2}) pairs.push_back({ContrastPair::Kind::OpeningInWall, guid, e.window.owner, side});
            break;
        default: break;
    }
    return pairs;
}

// Walking the walls is enough, as both kinds of pair have a wall at one end.
std::vector<ContrastPair> ContrastReader::AllPairs() {
    std::vector<ContrastPair> pairs;
    for (const API_Guid& wall : index.Walls()) {
        OpeningsOf(wall, pairs);
        for (const API_Guid& slab : index.SlabsUnder(Element(wall).record.wall))
            for (int side : {1, 2}) pairs.push_back({ContrastPair::Kind::WallOnSlab, wall, slab, side});
    }
    return pairs;
}

PairVerdict ContrastReader::Judge(const ContrastPair& pair, ContrastRule rule) {
    PairVerdict v;
    v.pair = pair;
    const ElementRead& firstRead = Element(pair.first);
    const ElementRead& secondRead = Element(pair.second);
    const API_Element& first = firstRead.record;
    const API_Element& second = secondRead.record;
    v.firstKind = KindWord(first.header.typeID);
    v.firstName = firstRead.name;
    v.secondKind = KindWord(second.header.typeID);
    v.secondName = secondRead.name;

    // The surfaces of the first element that face the second one's surface.
    struct Candidate {
        const char* part;
        API_AttributeIndex material;
    } candidates[2];
    std::size_t count = 0;
    API_AttributeIndex against = 0;
    if (pair.kind == ContrastPair::Kind::OpeningInWall) {
        const API_AttributeIndex* p = firstRead.parts;
        if (firstRead.partCount == 2 && p[0] == p[1]) {
            candidates[count++] = {"frame and leaf", p[0]};
        } else {
            if (firstRead.partCount >= 1) candidates[count++] = {"frame", p[0]};
            if (firstRead.partCount >= 2) candidates[count++] = {"leaf", p[1]};
        }
        // Sides count from 1 and slots from 0, so the pair's side must be 1 or 2.
        against = Shown(second.wall.surfaces[pair.side - 1]);
    } else {
        candidates[count++] = {"", Shown(first.wall.surfaces[pair.side - 1])};
        against = Shown(second.slab.surfaces[0]);
    }
    v.secondMaterial = Material(against);
    if (!v.secondMaterial) {
        v.skipped = std::string(v.secondKind) + " \"" + v.secondName + "\" " + v.SecondSurface() +
                    " shows no material the host can tell";
        return v;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<const SurfaceMaterial>& m = Material(candidates[i].material);
        if (!m) continue;
        const ContrastScore score = Score(rule, m->lrv.value, v.secondMaterial->lrv.value);
        // The first readable candidate is taken even at score 0, and a later one must beat it. By
        // TEK17 against a wall of LRV 28.62, a frame of 44.71 scores 16.09 / 44.71 = 0.36 and a
        // leaf of 10 scores 18.62 / 28.62 = 0.65, so the leaf is named and the opening passes.
        if (!v.firstMaterial || score.value > v.score.value) {
            v.score = score;
            v.firstMaterial = m;
            v.firstPart = candidates[i].part;
        }
    }
    if (!v.firstMaterial) {
        v.skipped = std::string(v.firstKind) + " \"" + v.firstName + "\"" +
                    (pair.kind == ContrastPair::Kind::WallOnSlab ? " side " + std::to_string(pair.side) : "") +
                    " shows no material the host can tell";
        return v;
    }
    // Frame and leaf of one LRV are named together, as they stand out or not together.
    if (count == 2) {
        const std::shared_ptr<const SurfaceMaterial>& a = Material(candidates[0].material);
        const std::shared_ptr<const SurfaceMaterial>& b = Material(candidates[1].material);
        // Equal LRVs score the same, so the loop above has kept the frame alone.
        if (a && b && a->lrv.value == b->lrv.value) v.firstPart = "frame and leaf";
    }
    v.checked = true;
    // Gloss is a remark beside the verdict and changes neither the score nor whether it passes.
    v.glossy = v.firstMaterial->gloss >= glossyFrom || v.secondMaterial->gloss >= glossyFrom;
    return v;
}

}  // namespace vinra
