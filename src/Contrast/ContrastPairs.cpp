#include "src/Contrast/ContrastPairs.hpp"

#include <cmath>
#include <cstring>

#include "host/api/ACAPinc.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"

namespace vinra {

using tessel::ac::interop::ErrorCodeName;

namespace {

constexpr const char* kindWords[] = {"wall", "slab", "door", "window"};

std::string KindWord(API_ElemTypeID type) {
    switch (type) {
        case API_WallID: return kindWords[0];
        case API_SlabID: return kindWords[1];
        case API_DoorID: return kindWords[2];
        case API_WindowID: return kindWords[3];
        default: return "element";
    }
}

bool IsOpening(const API_Element& e) { return e.header.typeID == API_DoorID || e.header.typeID == API_WindowID; }

// The material a surface override shows as far as the host tells: none when it is not
// overridden (the element's own material, which the record does not hold).
API_AttributeIndex Shown(const API_SurfaceOverride& s) { return s.overridden != 0 ? s.material : 0; }

// A memo of the reader's own, released however the read ends.
struct ReadMemo {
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

bool ContrastPair::operator<(const ContrastPair& other) const {
    if (kind != other.kind) return kind < other.kind;
    if (const int c = std::memcmp(&first, &other.first, sizeof first); c != 0) return c < 0;
    if (const int c = std::memcmp(&second, &other.second, sizeof second); c != 0) return c < 0;
    return side < other.side;
}

std::string PairVerdict::Naming(bool withPart) const {
    std::string text = firstKind + " \"" + firstName + "\"";
    if (withPart && !firstPart.empty()) text += " (" + firstPart + ")";
    if (pair.kind == ContrastPair::Kind::WallOnSlab) text += " side " + std::to_string(pair.side);
    text += " against " + secondKind + " \"" + secondName + "\"";
    text += pair.kind == ContrastPair::Kind::WallOnSlab ? " top" : " side " + std::to_string(pair.side);
    return text;
}

std::size_t ContrastReader::GuidHash::operator()(const API_Guid& guid) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&guid);
    std::size_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < sizeof guid; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

const API_Element& ContrastReader::Element(const API_Guid& guid) {
    auto found = elements.find(guid);
    if (found != elements.end()) return found->second;
    API_Element element;
    ZeroRecord(element);
    element.header.guid = guid;
    if (GSErrCode err = ACAPI_GetElement(&element); err != NoError) Fail("An element could not be read", err);
    return elements.emplace(guid, element).first->second;
}

const std::string& ContrastReader::Name(const API_Guid& guid) {
    auto found = names.find(guid);
    if (found != names.end()) return found->second;
    GS::UniString id;
    API_Guid asked = guid;
    if (GSErrCode err = ACAPI_DatabaseCommand(APIDb_GetElementInfoStringID, &asked, &id); err != NoError)
        Fail("An element's ID could not be read", err);
    return names.emplace(guid, std::string(id.ToCStr(CC_UTF8))).first->second;
}

const std::optional<SurfaceMaterial>& ContrastReader::Material(API_AttributeIndex material) {
    auto found = materials.find(material);
    if (found != materials.end()) return found->second;
    return materials.emplace(material, ReadSurfaceMaterial(material)).first->second;
}

const std::vector<API_AttributeIndex>& ContrastReader::Parts(const API_Guid& opening) {
    auto found = parts.find(opening);
    if (found != parts.end()) return found->second;
    std::vector<API_AttributeIndex> list;
    if (Element(opening).header.hasMemo != 0) {
        ReadMemo read;
        if (GSErrCode err = ACAPI_GetElementMemo(opening, &read.memo, APIMemoMask_AddPars); err != NoError)
            Fail("An opening's parameters could not be read", err);
        const std::size_t count = BMGetHandleCount(read.memo.params);
        for (std::size_t i = 0; i < count && list.size() < 2; ++i) {
            const API_AddParType& par = (*read.memo.params)[i];
            if (par.typeID == APIParT_Material) list.push_back(static_cast<API_AttributeIndex>(std::lround(par.value)));
        }
    }
    return parts.emplace(opening, std::move(list)).first->second;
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
    const API_Element& e = Element(guid);
    switch (e.header.typeID) {
        case API_WallID: {
            OpeningsOf(guid, pairs);
            for (const API_Guid& slab : index.SlabsUnder(e.wall))
                for (int side : {1, 2}) pairs.push_back({ContrastPair::Kind::WallOnSlab, guid, slab, side});
            break;
        }
        case API_SlabID:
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

std::vector<ContrastPair> ContrastReader::AllPairs() {
    std::vector<ContrastPair> pairs;
    for (const API_Guid& wall : index.Walls()) {
        OpeningsOf(wall, pairs);
        for (const API_Guid& slab : index.SlabsUnder(Element(wall).wall))
            for (int side : {1, 2}) pairs.push_back({ContrastPair::Kind::WallOnSlab, wall, slab, side});
    }
    return pairs;
}

PairVerdict ContrastReader::Judge(const ContrastPair& pair, ContrastRule rule) {
    PairVerdict v;
    v.pair = pair;
    const API_Element& first = Element(pair.first);
    const API_Element& second = Element(pair.second);
    v.firstKind = KindWord(first.header.typeID);
    v.firstName = Name(pair.first);
    v.secondKind = KindWord(second.header.typeID);
    v.secondName = Name(pair.second);
    v.secondSurface = pair.kind == ContrastPair::Kind::WallOnSlab ? "top" : "side " + std::to_string(pair.side);

    // The surfaces of the first element that face the second one's surface.
    std::vector<std::pair<std::string, API_AttributeIndex>> candidates;
    API_AttributeIndex against = 0;
    if (pair.kind == ContrastPair::Kind::OpeningInWall) {
        const std::vector<API_AttributeIndex>& p = Parts(pair.first);
        if (p.size() >= 2 && p[0] == p[1]) {
            candidates.push_back({"frame and leaf", p[0]});
        } else {
            if (!p.empty()) candidates.push_back({"frame", p[0]});
            if (p.size() >= 2) candidates.push_back({"leaf", p[1]});
        }
        against = Shown(second.wall.surfaces[pair.side - 1]);
    } else {
        candidates.push_back({"", Shown(first.wall.surfaces[pair.side - 1])});
        against = Shown(second.slab.surfaces[0]);
    }
    v.secondMaterial = Material(against);
    if (!v.secondMaterial) {
        v.skipped = v.secondKind + " \"" + v.secondName + "\" " + v.secondSurface +
                    " shows no material the host can tell";
        return v;
    }
    bool any = false;
    for (const auto& [part, material] : candidates) {
        const std::optional<SurfaceMaterial>& m = Material(material);
        if (!m) continue;
        const ContrastScore score = Score(rule, m->lrv.value, v.secondMaterial->lrv.value);
        if (!any || score.value > v.score.value) {
            v.score = score;
            v.firstMaterial = m;
            v.firstPart = part;
            any = true;
        }
    }
    // Frame and leaf of one LRV are named together, as they stand out or not together.
    if (candidates.size() == 2 && any) {
        const std::optional<SurfaceMaterial>& a = Material(candidates[0].second);
        const std::optional<SurfaceMaterial>& b = Material(candidates[1].second);
        if (a && b && a->lrv.value == b->lrv.value) v.firstPart = "frame and leaf";
    }
    if (!any) {
        v.skipped = v.firstKind + " \"" + v.firstName + "\"" +
                    (pair.kind == ContrastPair::Kind::WallOnSlab ? " side " + std::to_string(pair.side) : "") +
                    " shows no material the host can tell";
        return v;
    }
    v.checked = true;
    v.glossy = v.firstMaterial->gloss >= glossyFrom || v.secondMaterial->gloss >= glossyFrom;
    return v;
}

}  // namespace vinra
