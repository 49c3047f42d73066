/*
 * Turns plain measurements into stored elements and meshes for setting up a project. Each element
 * starts from Of, which hands over an emptied record with its type set, and the method then fills
 * in the part of the record for that kind. Openings in walls build on the library-part method and
 * add the geometry of their wall, while SpanInWall goes the other way, from a placed opening back
 * to distances along the wall. A curtain wall's parts are all placed from one set of three
 * directions. Nothing is kept between calls, and arguments that fail a check throw
 * std::invalid_argument.
 */
#include "host/sim/ElementSpec.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace host::sim {

namespace {

// The record is emptied before the type goes in, since the other order would wipe the type. Fields
// that a method does not set stay zero, such as hasHole of a plain slab.
StoredElement Of(API_ElemTypeID type) {
    StoredElement element;
    ZeroRecord(element.record);
    element.record.header.typeID = type;
    return element;
}

// The parts of a curtain wall are boxes of these sizes: panels are glazing of
// panelThickness, frames frameWidth wide in the wall's plane and frameDepth deep.
constexpr double panelThickness = 0.02;
// A frame between cells lies half on each side of the cell line, while a boundary frame lies
// wholly outside the wall's rectangle.
constexpr double frameWidth = 0.05;
constexpr double frameDepth = 0.1;
// Panels stand clear of the frames around them by this gap, so that each of their
// faces can be clicked.
constexpr double panelGap = 0.001;

API_Coord3D Sum(std::initializer_list<API_Coord3D> terms) {
    API_Coord3D sum{0, 0, 0};
    for (const API_Coord3D& t : terms) sum = {sum.x + t.x, sum.y + t.y, sum.z + t.z};
    return sum;
}
API_Coord3D Scaled(API_Coord3D v, double k) { return {v.x * k, v.y * k, v.z * k}; }

}  // namespace

StoredElement ElementSpec::Wall(API_Coord begC, API_Coord endC, double thickness, double height, bool flipped,
                                double bottom) {
    StoredElement e = Of(API_WallID);
    API_WallType& w = e.record.wall;
    w.begC = begC, w.endC = endC, w.thickness = thickness, w.height = height, w.bottom = bottom;
    // OpeningInWall reads this to tell on which side of the reference line the wall's body lies.
    w.flipped = flipped ? 1 : 0;
    return e;
}

StoredElement ElementSpec::Column(API_Coord origin, double width, double depth, double bottom,
                                  double height) {
    StoredElement e = Of(API_ColumnID);
    API_ColumnType& c = e.record.column;
    c.origin = origin, c.width = width, c.depth = depth, c.bottom = bottom, c.height = height;
    return e;
}

StoredElement ElementSpec::Slab(const API_Box& outline, double level, double thickness) {
    StoredElement e = Of(API_SlabID);
    e.record.slab.outline = outline, e.record.slab.level = level, e.record.slab.thickness = thickness;
    return e;
}

StoredElement ElementSpec::SlabWithHole(const API_Box& outline, const API_Box& hole, double level,
                                        double thickness) {
    // The comparisons are strict, so a hole that touches the outline is refused: with xMin 0 for
    // both boxes this throws. Negating the whole condition also refuses NaN bounds, which fail
    // every comparison.
    if (!(hole.xMin > outline.xMin && hole.xMax < outline.xMax && hole.yMin > outline.yMin &&
          hole.yMax < outline.yMax))
        throw std::invalid_argument("a slab's hole lies inside its outline");
    StoredElement e = Slab(outline, level, thickness);
    e.record.slab.hole = hole;
    // Slab leaves this mark at zero, so the hole's box and its mark have to be set together here.
    e.record.slab.hasHole = 1;
    return e;
}

StoredElement ElementSpec::Roof(API_Coord pivotBeg, API_Coord pivotEnd, double depth, double slopeAngle,
                                double pivotLevel, double thickness, double eavesOverhang,
                                std::int16_t roofClass, std::int16_t overhangKind) {
    StoredElement e = Of(API_RoofID);
    API_RoofType& r = e.record.roof;
    r.pivotBeg = pivotBeg, r.pivotEnd = pivotEnd, r.depth = depth, r.slopeAngle = slopeAngle;
    r.pivotLevel = pivotLevel, r.thickness = thickness, r.eavesOverhang = eavesOverhang;
    r.roofClass = roofClass, r.overhangKind = overhangKind;
    return e;
}

StoredElement ElementSpec::Shell(const API_Box& outline, double level, double thickness) {
    StoredElement e = Of(API_ShellID);
    e.record.shell.outline = outline, e.record.shell.level = level, e.record.shell.thickness = thickness;
    return e;
}

StoredElement ElementSpec::Mesh(const API_Box& outline, double level, double skirt, std::int16_t bodyKind) {
    StoredElement e = Of(API_MeshID);
    API_MeshType& m = e.record.mesh;
    m.outline = outline, m.level = level, m.skirt = skirt, m.bodyKind = bodyKind;
    return e;
}

StoredElement ElementSpec::BeamSegment(API_Coord begC, API_Coord endC, double level, double width,
                                       double height) {
    StoredElement e = Of(API_BeamSegmentID);
    API_BeamSegmentType& b = e.record.beamSegment;
    b.begC = begC, b.endC = endC, b.level = level, b.width = width, b.height = height;
    return e;
}

StoredElement ElementSpec::ColumnSegment(API_Coord origin, double width, double depth, double bottom,
                                         double height) {
    StoredElement e = Of(API_ColumnSegmentID);
    API_ColumnSegmentType& c = e.record.columnSegment;
    c.origin = origin, c.width = width, c.depth = depth, c.bottom = bottom, c.height = height;
    return e;
}

// The mesh is copied, so later changes to body do not reach the element. The material table gets
// one entry per polygon and must keep that length, as entries belong to faces by position.
StoredElement ElementSpec::Morph(const Modeler::MeshBody& body) {
    StoredElement e = Of(API_MorphID);
    e.morphBody = std::make_shared<const Modeler::MeshBody>(body);
    e.morphMaterials.assign(body.GetPolygonCount(), API_SurfaceOverride{0, 0});
    return e;
}

Modeler::MeshBody ElementSpec::BoxMesh(API_Coord3D o, double dx, double dy, double dz) {
    Modeler::MeshBody mesh;
    // The bits of i choose the corner: 1 adds dx, 2 adds dy, 4 adds dz. Vertex 5 (4 + 1) is thus
    // at x + dx, y, z + dz. The face lists below depend on this numbering, and their outward
    // winding on positive sizes: a single negative one turns the faces inside out.
    for (int i = 0; i < 8; ++i)
        mesh.AddVertex(o.x + ((i & 1) ? dx : 0), o.y + ((i & 2) ? dy : 0), o.z + ((i & 4) ? dz : 0));
    // Each face counter-clockwise seen from outside: bottom, top, front, back, left, right.
    mesh.AddPolygon({{0, 2, 3, 1}});
    mesh.AddPolygon({{4, 5, 7, 6}});
    mesh.AddPolygon({{0, 1, 5, 4}});
    mesh.AddPolygon({{2, 6, 7, 3}});
    mesh.AddPolygon({{0, 4, 6, 2}});
    mesh.AddPolygon({{1, 3, 7, 5}});
    return mesh;
}

Modeler::MeshBody ElementSpec::GridMesh(int columns, int rows, double size, double z) {
    if (columns < 1 || rows < 1) throw std::invalid_argument("a grid mesh has at least one face");
    Modeler::MeshBody mesh;
    // Vertices go in row by row, columns + 1 to a row, because a row of n faces has n + 1 corners.
    // The index function below relies on this order.
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) mesh.AddVertex(i * size, j * size, z);
    // With 3 columns a row has 4 vertices, so at(1, 2) is 2 * 4 + 1 = 9.
    auto at = [&](int i, int j) { return static_cast<Int32>(j * (columns + 1) + i); };
    // The four corners of a face run counter-clockwise seen from above when size is positive.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            mesh.AddPolygon({{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}});
    return mesh;
}

StoredElement ElementSpec::LibraryPart(API_ElemTypeID type, Int32 libInd, API_Coord3D pos, double width,
                                       double depth, double height, std::vector<API_AddParType> params) {
    StoredElement e = Of(type);
    // Objects and lamps share one part of the record, and windows, doors and skylights another.
    // The position and sizes must go into the part that matches the type; any other type throws.
    if (type == API_ObjectID || type == API_LampID) {
        API_ObjectType& o = e.record.object;
        o.libInd = libInd, o.pos = pos, o.width = width, o.depth = depth, o.height = height;
    } else if (type == API_WindowID || type == API_DoorID || type == API_SkylightID) {
        // Doors and skylights use the window part too, which is why OpeningInWall can set
        // window.angle and window.owner for either of its types. Both stay zero for an opening
        // made directly here.
        API_OpeningType& o = e.record.window;
        o.libInd = libInd, o.pos = pos, o.width = width, o.depth = depth, o.height = height;
    } else {
        throw std::invalid_argument("not a kind of library-part element");
    }
    e.params = std::move(params);
    return e;
}

StoredElement ElementSpec::OpeningInWall(API_ElemTypeID type, Int32 libInd, const StoredElement& wall,
                                         double along, double lower, double width, double height, double depth,
                                         std::vector<API_AddParType> params) {
    if (type != API_WindowID && type != API_DoorID) throw std::invalid_argument("only windows and doors stand in walls");
    // This comes before the wall part of the record is read, as that part only has meaning for a
    // wall.
    if (wall.record.header.typeID != API_WallID) throw std::invalid_argument("an opening stands in a wall");
    const API_WallType& w = wall.record.wall;
    const double dx = w.endC.x - w.begC.x, dy = w.endC.y - w.begC.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The directions below divide by the length, so a wall whose ends coincide has to be refused
    // first.
    if (length <= 0) throw std::invalid_argument("a wall's reference line has a length");
    if (depth <= 0) depth = w.thickness;
    // The left direction is the unit vector turned a quarter counter-clockwise in plan.
    const API_Coord3D unit{dx / length, dy / length, 0}, left{-dy / length, dx / length, 0};
    const bool flipped = w.flipped != 0;
    // The box runs along the wall and, to its own left, into the wall's side: for a
    // flipped wall, whose side is right of the line, it runs back from the far end.
    const API_Coord3D side = flipped ? Scaled(left, -1) : left;
    // The box begins at the near edge of the opening, or at the far edge in a flipped wall. With
    // along 2 and width 1 that is 1.5, or 2.5 when flipped; either way it covers 1.5 to 2.5, as
    // the flipped box runs backwards.
    const double start = flipped ? along + width / 2 : along - width / 2;
    // The last term centres the box in the wall's thickness: a depth of 0.1 in a wall of 0.3 moves
    // it in by 0.1 and leaves 0.1 behind it. With depth equal to the thickness the shift is zero.
    const API_Coord3D corner = Sum({{w.begC.x, w.begC.y, w.bottom + lower}, Scaled(unit, start),
                                    Scaled(side, (w.thickness - depth) / 2)});
    StoredElement e = LibraryPart(type, libInd, corner, width, depth, height, std::move(params));
    // The half turn for a flipped wall must go with the far-edge start chosen above; changing one
    // without the other puts the box beside its place.
    e.record.window.angle = std::atan2(dy, dx) + (flipped ? 3.14159265358979323846 : 0);
    e.record.window.owner = wall.record.header.guid;
    return e;
}

// Projects both ends of the opening's width onto the reference line. The shift into the wall's
// thickness is at right angles to the line and drops out, so flipped and unflipped walls need no
// separate cases.
WallSpan ElementSpec::SpanInWall(const API_WallType& wall, const API_OpeningType& opening) {
    const double dx = wall.endC.x - wall.begC.x, dy = wall.endC.y - wall.begC.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    auto along = [&](double x, double y) {
        // A wall without length gives 0 instead of a division by zero.
        return length > 0 ? ((x - wall.begC.x) * dx + (y - wall.begC.y) * dy) / length : 0.0;
    };
    const double a = along(opening.pos.x, opening.pos.y);
    const double b = along(opening.pos.x + opening.width * std::cos(opening.angle),
                           opening.pos.y + opening.width * std::sin(opening.angle));
    const double z0 = opening.pos.z - wall.bottom;
    // In a flipped wall the box runs backwards, for example from 2.5 to 1.5, so the two ends are
    // put in order here.
    return {std::min(a, b), std::max(a, b), z0, z0 + opening.height};
}

API_AddParType ElementSpec::Parameter(const std::string& name, API_AddParID type, double value,
                                      const std::u16string& description) {
    API_AddParType par;
    ZeroRecord(par);
    par.typeID = type;
    // At most one character less than the array is copied. The record was zeroed, so the last
    // place still ends the string, and a longer name is cut without an error.
    std::strncpy(par.name, name.c_str(), sizeof par.name - 1);
    par.value = value;
    // u16string::copy writes no terminator; the zeroed record supplies it, as for the name.
    description.copy(par.description, std::min(description.size(), std::size(par.description) - 1));
    return par;
}

StoredElement ElementSpec::CurtainWall(API_Coord begC, API_Coord endC, double bottom, double height,
                                       int columns, int rows) {
    if (columns < 1 || rows < 1) throw std::invalid_argument("a curtain wall has at least one cell");
    StoredElement e = Of(API_CurtainWallID);
    API_CurtainWallType& w = e.record.curtainWall;
    w.begC = begC, w.endC = endC, w.bottom = bottom, w.height = height;

    const double dx = endC.x - begC.x, dy = endC.y - begC.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Must stand before the directions are formed, since they divide by the length.
    if (length <= 0) throw std::invalid_argument("a curtain wall's base line has a length");
    const API_Coord3D along{dx / length, dy / length, 0}, across{-dy / length, dx / length, 0}, up{0, 0, 1};
    const API_Coord3D base{begC.x, begC.y, bottom};
    // A line of 6 m in 3 columns gives cells 2 m wide.
    const double cellWidth = length / columns, cellHeight = height / rows;
    // A point of the wall's plane: s along the base line, z up from its bottom, d across.
    auto at = [&](double s, double z, double d) {
        return Sum({base, Scaled(along, s), Scaled(up, z), Scaled(across, d)});
    };
    // Makes one frame as a box from a corner and three edges. The depth edge is the same for all
    // frames, so callers start at -frameDepth / 2 to centre the box on the wall's plane.
    auto frame = [&](API_Coord3D origin, API_Coord3D axis, API_Coord3D width) {
        API_CWFrameType f;
        ZeroRecord(f);
        for (API_PartMaterial& m : f.surfaces) m.fromWall = 1;
        f.origin = origin, f.edgeA = axis, f.edgeB = width, f.edgeC = Scaled(across, frameDepth);
        return f;
    };
    const double half = frameWidth / 2;
    // One upright for each line between two columns, none for a single column. With cells of 2 m
    // the first covers 1.975 to 2.025 along the line.
    for (int i = 1; i < columns; ++i)
        e.frames.push_back(frame(at(i * cellWidth - half, 0, -frameDepth / 2), Scaled(up, height),
                                 Scaled(along, frameWidth)));
    // These run the full length of the wall and so pass through the uprights where they meet.
    for (int j = 1; j < rows; ++j)
        e.frames.push_back(frame(at(0, j * cellHeight - half, -frameDepth / 2), Scaled(along, length),
                                 Scaled(up, frameWidth)));
    // Boundary frames are added in a fixed order: bottom, top, start, end. Their inner edges lie
    // on the wall's rectangle, so they take nothing from the outer cells.
    e.boundaryFrames.push_back(
        frame(at(0, -frameWidth, -frameDepth / 2), Scaled(along, length), Scaled(up, frameWidth)));
    e.boundaryFrames.push_back(
        frame(at(0, height, -frameDepth / 2), Scaled(along, length), Scaled(up, frameWidth)));
    e.boundaryFrames.push_back(
        frame(at(-frameWidth, 0, -frameDepth / 2), Scaled(up, height), Scaled(along, frameWidth)));
    e.boundaryFrames.push_back(
        frame(at(length, 0, -frameDepth / 2), Scaled(up, height), Scaled(along, frameWidth)));

    // Panels are made row by row from the bottom. With 3 rows of 2 columns, 4 go to panels and the
    // top 2 to subPanels; with a single row all go to panels.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            API_CWPanelType p;
            ZeroRecord(p);
            p.surface.fromWall = 1;
            // This is 0.025 + 0.001 = 0.026 on each side, so a cell 2 m wide holds a panel of
            // 1.948. Cells must be larger than 0.052 both ways, or the panel's edges shrink to
            // nothing or turn round.
            const double inset = half + panelGap;
            p.origin = at(i * cellWidth + inset, j * cellHeight + inset, -panelThickness / 2);
            p.edgeA = Scaled(along, cellWidth - 2 * inset);
            p.edgeB = Scaled(across, panelThickness);
            p.edgeC = Scaled(up, cellHeight - 2 * inset);
            (j == rows - 1 && rows > 1 ? e.subPanels : e.panels).push_back(p);
        }
    return e;
}

}  // namespace host::sim
