/*
 * Holds walls and slabs in two R-trees of plan boxes, beside two entry lists with the exact
 * outlines and levels. A query narrows by box in the tree, then tests level and overlap area on
 * the entries found. A tree value is a box with an entry's index, and the GUID table holds
 * positions made from that same index, so entries are appended or marked absent but not erased or
 * reordered. Construction loads both trees in bulk; Refresh then changes one element at a time and
 * must keep list, tree and table in step.
 */
#include "src/Contrast/PlanIndex.hpp"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cmath>
#include <string>
#include <utility>

#include "host/api/ACAPinc.hpp"
#include "src/Catalogue/FlatIndex.hpp"
#include "src/Contrast/ElementGuidHash.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"

namespace vinra {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point = bg::model::d2::point_xy<double>;
using Box = bg::model::box<Point>;
using Polygon = bg::model::polygon<Point>;  // clockwise, closed

constexpr double eps = 1e-5;
constexpr double leastOverlap = 1e-9;  // square metres: plan outlines that only touch do not overlap

struct Entry {
    API_Guid guid;
    double level;  // a wall's bottom, a slab's top
    Polygon outline;
    Box box;              // the outline's envelope, as the tree holds it
    bool present = true;  // false once the host no longer holds the element
};

// The rectangle between the reference line and its parallel at the wall's thickness, left of the
// direction of drawing, or right when flipped. A wall from (0, 0) to (4, 0), 0.3 thick, has k =
// 0.3 / 4 = 0.075, so c = (4, 0.3) and d = (0, 0.3). A wall without length gets k = 0 and an
// outline without area, which overlaps nothing.
Polygon WallOutline(const API_WallType& w) {
    const double dx = w.endC.x - w.begC.x, dy = w.endC.y - w.begC.y;
    const double length = std::hypot(dx, dy);
    const double k = length > 0 ? (w.flipped != 0 ? -w.thickness : w.thickness) / length : 0;
    const Point a(w.begC.x, w.begC.y), b(w.endC.x, w.endC.y);
    const Point c(w.endC.x - dy * k, w.endC.y + dx * k), d(w.begC.x - dy * k, w.begC.y + dx * k);
    Polygon outline;
    outline.outer().reserve(5);
    bg::append(outline.outer(), a);
    bg::append(outline.outer(), b);
    bg::append(outline.outer(), c);
    bg::append(outline.outer(), d);
    bg::append(outline.outer(), a);
    // The unflipped corners run counter-clockwise, but the polygon type is clockwise; without the
    // correction the area would come out negative and the overlap test would fail.
    bg::correct(outline);
    return outline;
}

Polygon SlabOutline(const API_SlabType& s) {
    Polygon outline;
    bg::convert(Box(Point(s.outline.xMin, s.outline.yMin), Point(s.outline.xMax, s.outline.yMax)), outline);
    bg::correct(outline);
    return outline;
}

// The areas of all common pieces are summed, as two outlines may meet in several. A wall that only
// runs along a slab's edge adds up to about 0 and is refused; a shared strip of 0.1 by 0.3 gives
// 0.03 and counts.
bool Overlap(const Polygon& a, const Polygon& b) {
    std::vector<Polygon> common;
    bg::intersection(a, b, common);
    double area = 0;
    for (const Polygon& p : common) area += bg::area(p);
    return area > leastOverlap;
}

// Exact comparison is enough, because an unchanged record yields the same numbers in the same
// order. Corners listed from another start count as a change, which costs a tree update but gives
// no wrong answer.
bool SameOutline(const Polygon& a, const Polygon& b) {
    const auto& p = a.outer();
    const auto& q = b.outer();
    if (p.size() != q.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].x() != q[i].x() || p[i].y() != q[i].y()) return false;
    return true;
}

// The entry of a wall or slab record, with its envelope.
Entry EntryOf(const API_Element& element) {
    Entry entry{element.header.guid, 0, {}, {}, true};
    if (element.header.typeID == API_WallID) {
        entry.level = element.wall.bottom;
        entry.outline = WallOutline(element.wall);
    } else {
        entry.level = element.slab.level;
        entry.outline = SlabOutline(element.slab);
    }
    bg::envelope(entry.outline, entry.box);
    return entry;
}

// The record is zeroed before the GUID is set, so the lookup does not see leftover stack contents.
// The error is returned, not thrown, because Refresh accepts an unknown element where the
// constructor does not.
GSErrCode ReadElement(const API_Guid& guid, API_Element& element) {
    ZeroRecord(element);
    element.header.guid = guid;
    return ACAPI_GetElement(&element);
}

[[noreturn]] void Unread(GSErrCode err) {
    throw tessel::TesselException("An element of the project could not be read: " +
                                  tessel::ac::interop::ErrorCodeName(err));
}

void ReadAll(API_ElemTypeID type, GS::Array<API_Guid>& guids) {
    if (GSErrCode err = ACAPI_GetElemList(type, &guids); err != NoError)
        throw tessel::TesselException("The project's elements could not be listed: " +
                                      tessel::ac::interop::ErrorCodeName(err));
}

}  // namespace

struct PlanIndex::Impl {
    using Value = std::pair<Box, std::size_t>;
    using Tree = bgi::rtree<Value, bgi::quadratic<16>>;
    struct Kind {
        std::vector<Entry> entries;  // in the host's order; an element gone keeps its place
        Tree tree;
    };
    Kind walls, slabs;
    // Each entry by its GUID: a wall's entry i at position 2i, a slab's at 2i + 1. A
    // flat table: a node per element would cost the first check more than the tree.
    FlatIndex places;

    Kind& Of(bool wall) { return wall ? walls : slabs; }
    static std::uint32_t HashOf(const API_Guid& guid) { return FoldHash(ElementGuidHash()(guid)); }
    static std::uint32_t Position(bool wall, std::size_t entry) {
        return static_cast<std::uint32_t>(2 * entry + (wall ? 0 : 1));
    }
    // Undoes Position: 7 is odd, so a slab, and 7 >> 1 gives its entry 3.
    Entry& At(std::uint32_t position) { return Of((position & 1) == 0).entries[position >> 1]; }
    // The position of the element's entry, or FlatIndex::none.
    std::uint32_t Find(const API_Guid& guid) {
        return places.Find(HashOf(guid), [&](std::uint32_t p) { return At(p).guid == guid; });
    }
    // Holds a new entry for the element, after those of its kind.
    void Add(bool wall, Entry entry) {
        Kind& kind = Of(wall);
        // Taken before the push, when the list's size is still the index the new entry will get.
        const std::uint32_t position = Position(wall, kind.entries.size());
        kind.entries.push_back(std::move(entry));
        // The predicate matches nothing, so the element is inserted without a check for a held
        // one; Refresh calls Find first for that reason. The GUID is read from the stored entry,
        // as the argument has been moved from.
        places.Insert(HashOf(kind.entries.back().guid), position, [](std::uint32_t) { return false; });
    }

    static std::vector<API_Guid> Standing(const bgi::rtree<Value, bgi::quadratic<16>>& tree,
                                          const std::vector<Entry>& entries, const Polygon& outline, double level) {
        Box box;
        bg::envelope(outline, box);
        std::vector<Value> found;
        tree.query(bgi::intersects(box), std::back_inserter(found));
        // The tree returns its hits in no set order; sorting by entry index brings back the host's
        // order.
        std::sort(found.begin(), found.end(), [](const Value& a, const Value& b) { return a.second < b.second; });
        std::vector<API_Guid> result;
        for (const Value& v : found) {
            const Entry& e = entries[v.second];  // the tree holds present entries only
            // The cheap level test goes first and spares the polygon intersection. Against a slab
            // top at 3.0, a wall bottom at 3.000004 passes and one at 3.00002 does not.
            if (std::fabs(e.level - level) < eps && Overlap(e.outline, outline)) result.push_back(e.guid);
        }
        return result;
    }
};

PlanIndex::PlanIndex() : impl(std::make_unique<Impl>()) {
    for (API_ElemTypeID type : {API_WallID, API_SlabID}) {
        GS::Array<API_Guid> guids;
        ReadAll(type, guids);
        const bool wall = type == API_WallID;
        Impl::Kind& kind = impl->Of(wall);
        std::vector<Impl::Value> values;
        values.reserve(guids.GetSize());
        kind.entries.reserve(guids.GetSize());
        impl->places.Reserve(impl->places.Size() + guids.GetSize());
        for (std::size_t i = 0; i < guids.GetSize(); ++i) {
            API_Element element;
            if (GSErrCode err = ReadElement(guids[i], element); err != NoError) Unread(err);
            Entry entry = EntryOf(element);
            // The index is read before Add appends the entry, so the tree value and the entry
            // agree.
            values.emplace_back(entry.box, kind.entries.size());
            impl->Add(wall, std::move(entry));
        }
        // Packed at once: the balanced tree of bulk loading.
        kind.tree = Impl::Tree(values);
    }
}

PlanIndex::~PlanIndex() = default;

std::vector<API_Guid> PlanIndex::WallsOn(const API_SlabType& slab) const {
    return Impl::Standing(impl->walls.tree, impl->walls.entries, SlabOutline(slab), slab.level);
}

std::vector<API_Guid> PlanIndex::SlabsUnder(const API_WallType& wall) const {
    return Impl::Standing(impl->slabs.tree, impl->slabs.entries, WallOutline(wall), wall.bottom);
}

std::vector<API_Guid> PlanIndex::Walls() const {
    std::vector<API_Guid> walls;
    walls.reserve(impl->walls.entries.size());
    for (const Entry& entry : impl->walls.entries)
        if (entry.present) walls.push_back(entry.guid);
    return walls;
}

void PlanIndex::Refresh(const API_Guid& guid) {
    API_Element element;
    const GSErrCode err = ReadElement(guid, element);
    // Decided before anything is changed, so a throw leaves the index untouched. A bad or deleted
    // ID is the normal sign of an element that is gone.
    if (err != NoError && err != APIERR_BADID && err != APIERR_DELETED) Unread(err);
    // After a failed read the record's type means nothing, so a type that is neither wall nor slab
    // stands in and the element counts as not held.
    const API_ElemTypeID type = err == NoError ? element.header.typeID : API_ZombieElemID;
    const bool held = type == API_WallID || type == API_SlabID;
    const bool wall = type == API_WallID;
    const std::uint32_t position = impl->Find(guid);
    if (position != FlatIndex::none) {
        const bool wasWall = (position & 1) == 0;
        Impl::Kind& kind = impl->Of(wasWall);
        Entry& entry = impl->At(position);
        const std::size_t index = position >> 1;
        if (held && wall == wasWall) {
            Entry now = EntryOf(element);
            if (entry.present && now.level == entry.level && SameOutline(now.outline, entry.outline)) return;
            // The tree removes by value, so the old box must be given before the entry is
            // overwritten; with the new box the old value would stay behind. An absent entry has
            // no value in the tree.
            if (entry.present) kind.tree.remove(Impl::Value(entry.box, index));
            // The new entry comes with present set to true, which is how an element brought back
            // by an undo is revived at its old index.
            entry = std::move(now);
            kind.tree.insert(Impl::Value(entry.box, index));
            return;
        }
        // The entry keeps its slot and its place in the GUID table, so the indices held by the
        // other tree values remain right and a later Refresh can find it again.
        if (entry.present) kind.tree.remove(Impl::Value(entry.box, index));
        entry.present = false;
        // An element of another kind under a GUID held (never from one host) is not
        // taken for the one held: the index is left without it.
        return;
    }
    if (!held) return;
    Impl::Kind& kind = impl->Of(wall);
    Entry entry = EntryOf(element);
    // Must come before Add, while the list's size is still the new entry's index.
    kind.tree.insert(Impl::Value(entry.box, kind.entries.size()));
    impl->Add(wall, std::move(entry));
}

}  // namespace vinra
