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
};

Polygon WallOutline(const API_WallType& w) {
    const double dx = w.endC.x - w.begC.x, dy = w.endC.y - w.begC.y;
    const double length = std::hypot(dx, dy);
    const double k = length > 0 ? (w.flipped != 0 ? -w.thickness : w.thickness) / length : 0;
    const Point a(w.begC.x, w.begC.y), b(w.endC.x, w.endC.y);
    const Point c(w.endC.x - dy * k, w.endC.y + dx * k), d(w.begC.x - dy * k, w.begC.y + dx * k);
    Polygon outline;
    bg::append(outline.outer(), a);
    bg::append(outline.outer(), b);
    bg::append(outline.outer(), c);
    bg::append(outline.outer(), d);
    bg::append(outline.outer(), a);
    bg::correct(outline);
    return outline;
}

Polygon SlabOutline(const API_SlabType& s) {
    Polygon outline;
    bg::convert(Box(Point(s.outline.xMin, s.outline.yMin), Point(s.outline.xMax, s.outline.yMax)), outline);
    bg::correct(outline);
    return outline;
}

bool Overlap(const Polygon& a, const Polygon& b) {
    std::vector<Polygon> common;
    bg::intersection(a, b, common);
    double area = 0;
    for (const Polygon& p : common) area += bg::area(p);
    return area > leastOverlap;
}

void ReadAll(API_ElemTypeID type, GS::Array<API_Guid>& guids) {
    if (GSErrCode err = ACAPI_GetElemList(type, &guids); err != NoError)
        throw tessel::TesselException("The project's elements could not be listed: " +
                                      tessel::ac::interop::ErrorCodeName(err));
}

}  // namespace

struct PlanIndex::Impl {
    using Value = std::pair<Box, std::size_t>;
    std::vector<Entry> walls, slabs;
    std::vector<API_Guid> wallGuids;
    bgi::rtree<Value, bgi::quadratic<16>> wallTree, slabTree;

    static std::vector<API_Guid> Standing(const bgi::rtree<Value, bgi::quadratic<16>>& tree,
                                          const std::vector<Entry>& entries, const Polygon& outline, double level) {
        Box box;
        bg::envelope(outline, box);
        std::vector<Value> found;
        tree.query(bgi::intersects(box), std::back_inserter(found));
        std::sort(found.begin(), found.end(), [](const Value& a, const Value& b) { return a.second < b.second; });
        std::vector<API_Guid> result;
        for (const Value& v : found) {
            const Entry& e = entries[v.second];
            if (std::fabs(e.level - level) < eps && Overlap(e.outline, outline)) result.push_back(e.guid);
        }
        return result;
    }
};

PlanIndex::PlanIndex() : impl(std::make_unique<Impl>()) {
    for (API_ElemTypeID type : {API_WallID, API_SlabID}) {
        GS::Array<API_Guid> guids;
        ReadAll(type, guids);
        std::vector<Impl::Value> values;
        values.reserve(guids.GetSize());
        for (std::size_t i = 0; i < guids.GetSize(); ++i) {
            API_Element element;
            ZeroRecord(element);
            element.header.guid = guids[i];
            if (GSErrCode err = ACAPI_GetElement(&element); err != NoError)
                throw tessel::TesselException("An element of the project could not be read: " +
                                              tessel::ac::interop::ErrorCodeName(err));
            Entry entry{guids[i], 0, {}};
            if (type == API_WallID) {
                entry.level = element.wall.bottom;
                entry.outline = WallOutline(element.wall);
                impl->wallGuids.push_back(guids[i]);
            } else {
                entry.level = element.slab.level;
                entry.outline = SlabOutline(element.slab);
            }
            std::vector<Entry>& entries = type == API_WallID ? impl->walls : impl->slabs;
            Box box;
            bg::envelope(entry.outline, box);
            values.emplace_back(box, entries.size());
            entries.push_back(std::move(entry));
        }
        // Packed at once: the balanced tree of bulk loading.
        (type == API_WallID ? impl->wallTree : impl->slabTree) = bgi::rtree<Impl::Value, bgi::quadratic<16>>(values);
    }
}

PlanIndex::~PlanIndex() = default;

std::vector<API_Guid> PlanIndex::WallsOn(const API_SlabType& slab) const {
    return Impl::Standing(impl->wallTree, impl->walls, SlabOutline(slab), slab.level);
}

std::vector<API_Guid> PlanIndex::SlabsUnder(const API_WallType& wall) const {
    return Impl::Standing(impl->slabTree, impl->slabs, WallOutline(wall), wall.bottom);
}

const std::vector<API_Guid>& PlanIndex::Walls() const { return impl->wallGuids; }

}  // namespace vinra
