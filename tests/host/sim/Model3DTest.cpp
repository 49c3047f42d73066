// The stand-in host's 3D model as the add-on reads it: the topology of every kind of
// element, numbering within the body read last, deleted bodies, materials and their
// cut names, and the polygon a point lies on.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "host/api/ACAPinc.hpp"
#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"

namespace {

using host::sim::ElementSpec;
using host::sim::StoredElement;

// One polygon with its vector and its edge list resolved. The entries of polyEdges are edge
// numbers from 1, negative where the edge is walked from its second vertex to its first, and 0
// where one contour ends and the next begins.
struct Polygon3D {
    API_PgonType pgon;
    API_VectType normal;  // the stored vector, with the polygon's sign applied
    std::vector<Int32> polyEdges;
};

// A body copied out of the model, so that it can be examined after another body has been read. The
// API numbers parts from 1 and these vectors start at 0: edge n is edges[n - 1], and so on.
struct Body3DRead {
    API_BodyType body;
    std::vector<Polygon3D> polygons;
    std::vector<API_EdgeType> edges;
    std::vector<API_VertType> vertices;
};

class Model3DTest : public ::testing::Test {
protected:
    // Hands the error back instead of checking it, for the tests that expect a read to fail. Kind
    // and index in the header are the whole request; the rest of the record is zeroed first.
    static API_Component3D Read(API_3DTypeID type, Int32 index, GSErrCode* err) {
        API_Component3D c;
        ZeroRecord(c);
        c.header.typeID = type;
        c.header.index = index;
        *err = ACAPI_GetComponent3D(&c);
        return c;
    }
    // For reads that must succeed: a failure is reported with the kind and index, and the test
    // goes on with the record as it came back.
    static API_Component3D Read(API_3DTypeID type, Int32 index) {
        GSErrCode err = NoError;
        API_Component3D c = Read(type, index, &err);
        EXPECT_EQ(err, NoError) << "kind " << type << " index " << index;
        return c;
    }

    // Everything of one body, read the way the add-on reads it.
    static Body3DRead ReadBody(Int32 index) {
        Body3DRead b;
        // The body has to be read first, because the indices of the reads that follow count within
        // the body read last. Reading a different body in between would silently switch them to
        // its parts.
        b.body = Read(API_BodyID, index).body;
        for (Int32 i = 1; i <= b.body.nEdge; ++i) b.edges.push_back(Read(API_EdgeID, i).edge);
        for (Int32 i = 1; i <= b.body.nVert; ++i) b.vertices.push_back(Read(API_VertID, i).vert);
        for (Int32 j = 1; j <= b.body.nPgon; ++j) {
            Polygon3D p;
            p.pgon = Read(API_PgonID, j).pgon;
            // The index of a vector carries a sign: -2 means vector 2 turned round. The absolute
            // value finds the stored vector, and the sign is then applied so that the normal is
            // the polygon's own.
            p.normal = Read(API_VectID, std::abs(p.pgon.ivect)).vect;
            const double sign = p.pgon.ivect < 0 ? -1 : 1;
            p.normal.x *= sign, p.normal.y *= sign, p.normal.z *= sign;
            // The first and last positions are both part of the range, which includes the zeros
            // between contours.
            for (Int32 k = p.pgon.fpedg; k <= p.pgon.lpedg; ++k)
                p.polyEdges.push_back(Read(API_PedgID, k).pedg.pedg);
            b.polygons.push_back(p);
        }
        return b;
    }

    // Works for an element and also for a part of a curtain wall, as the guid is all that is
    // filled in. The range it gives, fbody to lbody, includes both ends.
    API_ElemInfo3D Info(const API_Guid& guid) {
        API_Elem_Head head;
        ZeroRecord(head);
        head.guid = guid;
        API_ElemInfo3D info{};
        EXPECT_EQ(ACAPI_GetElement3DInfo(head, &info), NoError);
        return info;
    }

    // Writes straight into the project instead of calling the API. The index is taken before the
    // push, so material n sits at materials[n - 1], which later tests rely on. The shine of 42 is
    // a mark by which a test can tell that the attribute's own data came through.
    API_AttributeIndex AddMaterial(const std::string& name) {
        host::sim::AttributeSlot slot;
        ZeroRecord(slot.record);
        slot.record.header.typeID = API_MaterialID;
        slot.record.material.shine = 42;
        slot.name = GS::UniString(name, CC_UTF8);
        auto& materials = host.Setup().materials;
        slot.record.header.index = static_cast<API_AttributeIndex>(materials.size() + 1);
        materials.push_back(slot);
        return slot.record.header.index;
    }

    host::sim::Host host;
};

// The shape every body must have, whatever its kind: contours that close, edges
// walked in their direction or against it as the sign says, each edge of a closed
// body walked once each way, and normals looking out of a convex body.
void ExpectSoundTopology(const Body3DRead& b, bool closed, bool convex, const std::string& what) {
    SCOPED_TRACE(what);
    std::map<Int32, std::pair<int, int>> walks;  // edge: forwards, backwards
    // The mean of the vertices lies inside a convex body, which is what the outward check of the
    // normals needs. In a body with a hole or a notch it may lie anywhere, so that check is left
    // to convex ones.
    double cx = 0, cy = 0, cz = 0;
    for (const API_VertType& v : b.vertices)
        cx += v.x / b.vertices.size(), cy += v.y / b.vertices.size(), cz += v.z / b.vertices.size();
    for (const Polygon3D& p : b.polygons) {
        // Begins with one empty contour, and each zero opens another. A polygon without a hole
        // ends with exactly one.
        std::vector<std::vector<Int32>> contours(1);
        for (Int32 e : p.polyEdges) {
            if (e == 0) {
                contours.emplace_back();
                continue;
            }
            // Ends the function when it fails, so the lookup on the next line cannot run past the
            // edges.
            ASSERT_LE(std::abs(e), b.body.nEdge);
            const API_EdgeType& edge = b.edges[std::abs(e) - 1];
            // Each edge adds a pair, the vertex it starts from and the one it reaches in the
            // direction walked. A contour of n edges thus holds 2n numbers, starts at even places
            // and ends at odd ones.
            contours.back().push_back(e > 0 ? edge.vert1 : edge.vert2);
            contours.back().push_back(e > 0 ? edge.vert2 : edge.vert1);
            (e > 0 ? walks[std::abs(e)].first : walks[std::abs(e)].second)++;
        }
        double px = 0, py = 0, pz = 0;
        int count = 0;
        for (const std::vector<Int32>& c : contours) {
            // Three edges, the fewest that enclose an area, give six numbers.
            ASSERT_GE(c.size(), 6u);
            // The end of an edge must be the start of the next, and the modulo joins the last to
            // the first. For a square stored as 1 2, 2 3, 3 4, 4 1 the last step has i = 6 and
            // compares place 7 with place 0, both vertex 1.
            for (std::size_t i = 0; i + 1 < c.size(); i += 2)
                EXPECT_EQ(c[i + 1], c[(i + 2) % c.size()]) << "contour does not continue";
            for (std::size_t i = 0; i < c.size(); i += 2) {
                const API_VertType& v = b.vertices[c[i] - 1];
                // Every vertex lies in the polygon's plane.
                const API_VertType& o = b.vertices[contours[0][0] - 1];
                // The part of the offset from the polygon's first vertex that runs along the
                // normal; with a unit normal this is the distance from the plane. Vertices of
                // holes are measured from the outer contour's first vertex, so the contours must
                // share one plane.
                EXPECT_NEAR((v.x - o.x) * p.normal.x + (v.y - o.y) * p.normal.y + (v.z - o.z) * p.normal.z, 0,
                            1e-9);
                px += v.x, py += v.y, pz += v.z, ++count;
            }
        }
        EXPECT_NEAR(std::sqrt(p.normal.x * p.normal.x + p.normal.y * p.normal.y + p.normal.z * p.normal.z), 1,
                    1e-9);
        if (convex) {
            // The way from the body's centre to the middle of the polygon's corners must run with
            // the normal. A face turned inwards gives a negative product.
            EXPECT_GT((px / count - cx) * p.normal.x + (py / count - cy) * p.normal.y +
                          (pz / count - cz) * p.normal.z,
                      0);
        }
    }
    // The map holds just the edges that were met, and none is numbered above nEdge, so equal sizes
    // mean that no edge was left out.
    EXPECT_EQ(walks.size(), static_cast<std::size_t>(b.body.nEdge)) << "every edge belongs to a polygon";
    for (const auto& [edge, count] : walks)
        if (closed) {
            // Two neighbouring polygons with the same orientation walk their common edge in
            // opposite directions. A count of (2, 0) would mean that one of them is turned round,
            // and (1, 0) that the body is open there.
            EXPECT_EQ(count, std::make_pair(1, 1)) << "edge " << edge;
        } else {
            // In an open body a border edge belongs to one polygon and is walked once, forwards.
            // An edge that is walked backwards at all must have two walks in total, so a lone
            // backward walk fails.
            EXPECT_EQ(count.first + count.second, count.second == 0 ? 1 : 2) << "edge " << edge;
        }
    for (const API_VertType& v : b.vertices) {
        EXPECT_GE(v.x, b.body.xMin);
        EXPECT_LE(v.x, b.body.xMax);
        EXPECT_GE(v.y, b.body.yMin);
        EXPECT_LE(v.y, b.body.yMax);
        EXPECT_GE(v.z, b.body.zMin);
        EXPECT_LE(v.z, b.body.zMax);
    }
}

// The maker is a function, so the spec is built when its case runs. Where closed is false, edges
// with a single polygon are accepted; where convex is false, the direction of the normals is not
// checked against the centre.
struct KindCase {
    const char* name;
    std::function<StoredElement()> make;
    int bodies;
    int polygons;  // of each body
    bool closed;
    bool convex;
};

TEST_F(Model3DTest, EveryKindHasASoundBodyOfItsShape) {
    const API_Box box{0, 0, 4, 3};
    // The polygon counts follow from the shapes: a box has 6, a square hole adds 4 sides to make
    // 10, a mesh with a skirt has a top and four sides but no bottom, a bare surface has 1, and a
    // grid of 3 by 2 cells has 6. Lambdas that use the box hold a reference to it, so it must
    // outlive the table.
    const std::vector<KindCase> cases = {
        {"wall",
         [] {
             return ElementSpec::Wall({0, 0}, {5, 2}, 0.3, 2.7);
         },
         1, 6, true, true},
        {"flipped wall",
         [] {
             return ElementSpec::Wall({0, 0}, {5, 2}, 0.3, 2.7, true);
         },
         1, 6, true, true},
        {"column",
         [] {
             return ElementSpec::Column({1, 1}, 0.4, 0.4, 0, 3);
         },
         1, 6, true, true},
        {"slab", [&] { return ElementSpec::Slab(box, 3, 0.25); }, 1, 6, true, true},
        {"slab with a hole",
         [&] {
             return ElementSpec::SlabWithHole(box, {1, 1, 2, 2}, 3, 0.25);
         },
         1, 10, true, false},
        {"roof",
         [] {
             return ElementSpec::Roof({0, 0}, {6, 0}, 4, 0.5, 3, 0.3, 0.6);
         },
         1, 6, true, true},
        {"shell", [&] { return ElementSpec::Shell(box, 2, 0.1); }, 1, 6, true, true},
        {"solid mesh", [&] { return ElementSpec::Mesh(box, 0, 1, 1); }, 1, 6, true, true},
        {"mesh with a skirt", [&] { return ElementSpec::Mesh(box, 0, 1, 2); }, 1, 5, false, false},
        {"mesh surface", [&] { return ElementSpec::Mesh(box, 0, 1, 3); }, 1, 1, false, false},
        {"beam segment",
         [] {
             return ElementSpec::BeamSegment({0, 0}, {0, 6}, 3, 0.3, 0.5);
         },
         1, 6, true, true},
        {"column segment",
         [] {
             return ElementSpec::ColumnSegment({2, 2}, 0.5, 0.3, 0, 3);
         },
         1, 6, true, true},
        {"box morph",
         [] {
             return ElementSpec::Morph(ElementSpec::BoxMesh({1, 2, 3}, 1, 2, 3));
         },
         1, 6, true, true},
        {"grid morph", [] { return ElementSpec::Morph(ElementSpec::GridMesh(3, 2, 0.5)); }, 1, 6, false,
         false},
        {"window",
         [] {
             return ElementSpec::LibraryPart(API_WindowID, 1, {0, 0, 1}, 1.2, 0.2, 1.4);
         },
         1, 6, true, true},
        {"lamp",
         [] {
             return ElementSpec::LibraryPart(API_LampID, 1, {0, 0, 1}, 0.3, 0.3, 0.3);
         },
         1, 6, true, true},
        // 2 x 2 cells: a mullion and a transom, four boundary frames, two panels and two sub-panels.
        {"curtain wall",
         [] {
             return ElementSpec::CurtainWall({0, 0}, {4, 4}, 0, 3, 2, 2);
         },
         10, 6, true, true},
    };
    for (const KindCase& c : cases) {
        // The elements pile up in one host, so the bodies of a case are found through its own
        // range and not from number 1.
        const API_Guid guid = host.AddElement(c.make());
        const API_ElemInfo3D info = Info(guid);
        ASSERT_EQ(info.lbody - info.fbody + 1, c.bodies) << c.name;
        for (Int32 b = info.fbody; b <= info.lbody; ++b) {
            const Body3DRead body = ReadBody(b);
            EXPECT_EQ(body.body.nPgon, c.polygons) << c.name;
            ExpectSoundTopology(body, c.closed, c.convex, c.name);
        }
    }
}

TEST_F(Model3DTest, ABoxKeepsOneVectorPerAxisAndAHoleIsASecondContour) {
    // The slab is given by its top: 3 less the thickness of 0.25 puts the bottom at 2.75.
    const API_Guid slab = host.AddElement(ElementSpec::SlabWithHole({0, 0, 4, 3}, {1, 1, 2, 2}, 3, 0.25));
    const Body3DRead b = ReadBody(Info(slab).fbody);
    // Up and down share one vector; so do the opposite sides: three directions in all.
    EXPECT_EQ(b.body.nVect, 3);
    int negated = 0, withHole = 0;
    for (const Polygon3D& p : b.polygons) {
        // Adds 1 for a negative index. With three vectors for faces that look both ways along each
        // axis, some polygons have to use theirs turned round.
        negated += p.pgon.ivect < 0;
        const auto separators = std::count(p.polyEdges.begin(), p.polyEdges.end(), 0);
        if (separators == 1) {
            ++withHole;
            EXPECT_EQ(p.polyEdges.size(), 9u);  // four edges, the separator, four edges
            EXPECT_NEAR(std::fabs(p.normal.z), 1, 1e-12);
        } else {
            EXPECT_EQ(separators, 0);
        }
    }
    EXPECT_EQ(withHole, 2);  // the top and the bottom
    EXPECT_GT(negated, 0);
    // Compared without a tolerance, which works because 2.75 and 3.0 are exact in binary.
    EXPECT_EQ(b.body.zMin, 2.75f);
    EXPECT_EQ(b.body.zMax, 3.0f);
}

TEST_F(Model3DTest, PartsAreNumberedWithinTheBodyReadLast) {
    const API_Guid first = host.AddElement(ElementSpec::Column({0, 0}, 1, 1, 0, 1));
    const API_Guid second = host.AddElement(ElementSpec::Column({10, 0}, 1, 1, 0, 1));
    const Int32 a = Info(first).fbody, b = Info(second).fbody;
    // Bodies are numbered through the whole model in the order in which the elements were added.
    ASSERT_EQ(b, a + 1);

    GSErrCode err = NoError;
    // Asking for the 3D info above does not count as reading a body, so there is nothing yet for a
    // vertex number to refer to.
    Read(API_VertID, 1, &err);
    EXPECT_EQ(err, APIERR_BADINDEX) << "no body read yet";
    Read(API_BodyID, a);
    const double x1 = Read(API_VertID, 1).vert.x;
    Read(API_BodyID, b);
    // The same vertex number now means a vertex of the second column, which is the first one moved
    // by 10 in x.
    EXPECT_NEAR(Read(API_VertID, 1).vert.x - x1, 10, 1e-12);
    // A box has 8 vertices, so 9 is the first number out of range.
    Read(API_VertID, 9, &err);
    EXPECT_EQ(err, APIERR_BADINDEX);
    Read(API_BodyID, b + 1, &err);
    EXPECT_EQ(err, APIERR_BADINDEX);
}

TEST_F(Model3DTest, ADeletedBodyReadsAsDeletedAndLeavesNoBodyToReadFrom) {
    // Two columns and one row of cells give the two panels that the test counts on.
    StoredElement wall = ElementSpec::CurtainWall({0, 0}, {2, 0}, 0, 3, 2, 1);
    const API_Guid guid = host.AddElement(wall);
    const StoredElement* stored = host.Element(guid);
    ASSERT_EQ(stored->panels.size(), 2u);
    const API_Guid panel = stored->panels[1].head.guid;
    host.DeleteBodies(panel);

    const API_ElemInfo3D info = Info(panel);
    // The deleted panel keeps its range of one body. Its number stays taken, so the bodies after
    // it are not renumbered.
    EXPECT_EQ(info.fbody, info.lbody);
    // A live body is made current first. When the polygon read then fails, it is because the read
    // of the deleted body cleared the current one, not because there was none before.
    Read(API_BodyID, Info(guid).fbody);
    GSErrCode err = NoError;
    Read(API_BodyID, info.fbody, &err);
    EXPECT_EQ(err, APIERR_DELETED);
    Read(API_PgonID, 1, &err);
    EXPECT_EQ(err, APIERR_BADINDEX);
    EXPECT_THROW(host.DeleteBodies(API_Guid{}), std::invalid_argument);
}

TEST_F(Model3DTest, ElementsWithoutBodiesAndUnknownElements) {
    StoredElement morph = ElementSpec::Morph(ElementSpec::BoxMesh({0, 0, 0}, 1, 1, 1));
    // Without a mesh the morph is still an element of the project, but it has nothing to show.
    // That is told apart from an unknown guid, which gets a bad ID.
    morph.morphBody = nullptr;
    const API_Guid empty = host.AddElement(morph);
    API_Elem_Head head;
    ZeroRecord(head);
    head.guid = empty;
    API_ElemInfo3D info{};
    EXPECT_EQ(ACAPI_GetElement3DInfo(head, &info), APIERR_NO3D);
    // Flipping the low 16 bits of this field makes a guid that no element here has.
    head.guid.time_low ^= 0xFFFF;
    EXPECT_EQ(ACAPI_GetElement3DInfo(head, &info), APIERR_BADID);
}

TEST_F(Model3DTest, PolygonsShowTheOverridesOrTheBaseMaterial) {
    const API_AttributeIndex left = AddMaterial("Left"), right = AddMaterial("Right"),
                             other = AddMaterial("Other"), base = AddMaterial("Base");
    StoredElement spec = ElementSpec::Wall({0, 0}, {4, 0}, 0.2, 3);
    spec.baseMaterial = base;
    // An override is a pair of material and flag. The wall runs along +x, so its left side, slot
    // 0, looks to +y and its right side, slot 1, to -y.
    spec.record.wall.surfaces[0] = {left, 1};
    spec.record.wall.surfaces[1] = {right, 1};
    spec.record.wall.surfaces[2] = {other, 0};  // not overridden: the base material shows
    const API_Guid wall = host.AddElement(spec);
    const Body3DRead b = ReadBody(Info(wall).fbody);

    auto nameOf = [&](std::int16_t iumat) {
        API_Component3D m = Read(API_UmatID, iumat);
        return std::string(m.umat.name);
    };
    EXPECT_EQ(nameOf(b.body.iumat), "Base");
    for (const Polygon3D& p : b.polygons) {
        // Top, bottom and ends have no y in their normals and fall through to the third name, the
        // base material, since the flag of slot 2 is 0.
        const std::string expected = p.normal.y > 0.5 ? "Left" : p.normal.y < -0.5 ? "Right" : "Base";
        EXPECT_EQ(nameOf(p.pgon.iumat), expected) << p.normal.x << " " << p.normal.y << " " << p.normal.z;
    }
    // 3D material indices are the model's own, not the attributes'.
    API_Component3D first = Read(API_UmatID, 1);
    // The attribute index in the record stays 0, though the shine shows that the data are those of
    // a material from AddMaterial. Whoever needs the project's material has to go by the name.
    EXPECT_EQ(first.umat.mater.head.index, 0);
    EXPECT_EQ(first.umat.mater.shine, 42);
}

// The accessor is a plain function pointer into the spec it is given, so writing through it
// changes that spec; lambdas without a capture convert to it. The slot rule is a std::function
// because byHeight returns lambdas that do capture.
struct SlotCase {
    const char* name;
    std::function<StoredElement()> make;
    API_SurfaceOverride* (*surfaces)(StoredElement&);  // the first of the kind's overrides
    int count;
    std::function<int(const API_VectType&)> slot;  // 1-based slot a face of this normal shows
};

TEST_F(Model3DTest, EachFaceShowsTheOverrideOfItsSlot) {
    const API_Box box{0, 0, 4, 3};
    // Captures by copy: the three numbers are parameters and would be gone when the returned
    // lambda is called. The limit of 0.1 leaves sloping tops and undersides on their side, such as
    // a roof's, and takes upright faces as level.
    auto byHeight = [](int up, int level, int down) {
        return [=](const API_VectType& n) { return n.z > 0.1 ? up : n.z < -0.1 ? down : level; };
    };
    // The numbering differs between kinds. Flipping a wall swaps which slot looks to +y, and a
    // shell counts from below, with 1 for the face looking down and 3 for the one looking up, the
    // reverse of a slab.
    const std::vector<SlotCase> cases = {
        {"wall",
         [] {
             return ElementSpec::Wall({0, 0}, {5, 0}, 0.3, 2.7);
         },
         [](StoredElement& e) { return e.record.wall.surfaces; }, 3,
         [](const API_VectType& n) { return n.y > 0.5    ? 1
                                            : n.y < -0.5 ? 2
                                                         : 3; }},
        {"flipped wall",
         [] {
             return ElementSpec::Wall({0, 0}, {5, 0}, 0.3, 2.7, true);
         },
         [](StoredElement& e) { return e.record.wall.surfaces; }, 3,
         [](const API_VectType& n) { return n.y > 0.5    ? 2
                                            : n.y < -0.5 ? 1
                                                         : 3; }},
        {"slab",
         [&] {
             return ElementSpec::SlabWithHole(box, {1, 1, 2, 2}, 3, 0.25);
         },
         [](StoredElement& e) { return e.record.slab.surfaces; }, 3, byHeight(1, 2, 3)},
        {"roof",
         [] {
             return ElementSpec::Roof({0, 0}, {6, 0}, 4, 0.5, 3, 0.3, 0.6);
         },
         [](StoredElement& e) { return e.record.roof.surfaces; }, 3, byHeight(1, 2, 3)},
        {"shell", [&] { return ElementSpec::Shell(box, 2, 0.1); },
         [](StoredElement& e) { return e.record.shell.surfaces; }, 3, byHeight(3, 2, 1)},
        {"mesh", [&] { return ElementSpec::Mesh(box, 0, 1, 1); },
         [](StoredElement& e) { return e.record.mesh.surfaces; }, 3, byHeight(1, 2, 3)},
        // Along +y the left side looks towards -x.
        {"beam segment",
         [] {
             return ElementSpec::BeamSegment({0, 0}, {0, 6}, 3, 0.3, 0.5);
         },
         [](StoredElement& e) { return e.record.beamSegment.surfaces; }, 5,
         [](const API_VectType& n) {
             return n.z > 0.5 ? 2 : n.z < -0.5 ? 4 : n.x < -0.5 ? 1 : n.x > 0.5 ? 3 : 5;
         }},
        {"column segment",
         [] {
             return ElementSpec::ColumnSegment({2, 2}, 0.5, 0.3, 0, 3);
         },
         [](StoredElement& e) { return e.record.columnSegment.surfaces; }, 1,
         [](const API_VectType&) { return 1; }},
    };
    std::vector<API_AttributeIndex> slots;
    // Material S1 goes into the first slot, S2 into the second and so on up to S5, enough for the
    // beam segment, which has the most slots.
    for (int i = 1; i <= 5; ++i) slots.push_back(AddMaterial("S" + std::to_string(i)));
    for (const SlotCase& c : cases) {
        StoredElement spec = c.make();
        // Fills as many slots as the kind has and sets their flags, so no face should fall back to
        // the base material.
        for (int i = 0; i < c.count; ++i) c.surfaces(spec)[i] = {slots[i], 1};
        const Body3DRead b = ReadBody(Info(host.AddElement(spec)).fbody);
        // The name shown gives away the slot used: for the wall a normal of y = 1 asks for slot 1
        // and so for "S1", whatever number the material has in the model.
        for (const Polygon3D& p : b.polygons)
            EXPECT_EQ(std::string(Read(API_UmatID, p.pgon.iumat).umat.name),
                      "S" + std::to_string(c.slot(p.normal)))
                << c.name << " face " << p.normal.x << " " << p.normal.y << " " << p.normal.z;
    }
}

TEST_F(Model3DTest, ARoofsLowestTopPointIsAtItsEavesHeight) {
    // With an eaves overhang in use, the top falls past the pivot line by C tan(slope).
    const double slope = 0.5, a = 3, b = 0.3, c = 0.6;
    // With slope 0.5 the thickness of 0.3 measures 0.3 / cos 0.5 = 0.342 upwards, so the top over
    // the pivot line is at 3.342. The overhang of 0.6 lowers it by 0.6 tan 0.5 = 0.328 to 3.014,
    // but only for class 1 with kind 1; the other two pairs stay at 3.342.
    for (const auto& [roofClass, kind, lowest] :
         {std::make_tuple(1, 1, b / std::cos(slope) + a - c * std::tan(slope)),
          std::make_tuple(1, 2, b / std::cos(slope) + a), std::make_tuple(2, 1, b / std::cos(slope) + a)}) {
        // Each pass starts without the roof of the pass before.
        host.Setup().elements.clear();
        const API_Guid roof = host.AddElement(ElementSpec::Roof({0, 0}, {6, 0}, 4, slope, a, b, c,
                                                                static_cast<std::int16_t>(roofClass),
                                                                static_cast<std::int16_t>(kind)));
        const Body3DRead body = ReadBody(Info(roof).fbody);
        // Larger than any height here, so the first vertex replaces it. Faces whose normal does
        // not point clearly upwards are passed over, as the underside reaches lower than the top.
        // The lookup by edge number relies on a roof without holes: a separator of 0 would index
        // before the first edge.
        double low = 1e9;
        for (const Polygon3D& p : body.polygons)
            if (p.normal.z > 0.1)
                for (Int32 e : p.polyEdges)
                    low = std::min(low, body.vertices[body.edges[std::abs(e) - 1].vert1 - 1].z);
        EXPECT_NEAR(low, lowest, 1e-9) << roofClass << " " << kind;
    }
}

TEST_F(Model3DTest, CurtainWallPartsShowTheWallsMaterialsOrTheirOwn) {
    const API_AttributeIndex frames = AddMaterial("Frames"), panels = AddMaterial("Panels"),
                             own = AddMaterial("Own"), ends = AddMaterial("Ends");
    StoredElement spec = ElementSpec::CurtainWall({0, 0}, {2, 0}, 0, 3, 2, 1);
    // Slot 0 of the wall serves its frames and slot 1 its panels. The two parts changed below have
    // a material of their own, which takes precedence even though the second value of the pair is
    // 0.
    spec.record.curtainWall.surfaces[0] = {frames, 1};
    spec.record.curtainWall.surfaces[1] = {panels, 1};
    spec.panels[1].surface = {own, 0};
    spec.frames[0].surfaces[2] = {ends, 0};
    const API_Guid guid = host.AddElement(spec);
    // The guids of the parts are read from the stored element, not from the spec it was made from.
    const StoredElement& stored = *host.Element(guid);
    // Counts the polygons of a part by the material they show. The body is read on entry to the
    // loop, and the names are looked up afterwards by numbers that belong to the whole model.
    auto names = [&](const API_Guid& part) {
        std::map<std::string, int> shown;
        for (const Polygon3D& p : ReadBody(Info(part).fbody).polygons)
            ++shown[Read(API_UmatID, p.pgon.iumat).umat.name];
        return shown;
    };
    EXPECT_EQ(names(stored.panels[0].head.guid), (std::map<std::string, int>{{"Panels", 6}}));
    EXPECT_EQ(names(stored.panels[1].head.guid), (std::map<std::string, int>{{"Own", 6}}));
    // The mullion's ends are its top and bottom.
    EXPECT_EQ(names(stored.frames[0].head.guid), (std::map<std::string, int>{{"Frames", 4}, {"Ends", 2}}));
    EXPECT_EQ(names(stored.boundaryFrames[3].head.guid), (std::map<std::string, int>{{"Frames", 6}}));
}

TEST_F(Model3DTest, LibraryPartPolygonsShowTheirMaterialParameters) {
    const API_AttributeIndex frame = AddMaterial("Frame"), glass = AddMaterial("Glass");
    const API_Guid window =
        host.AddElement(ElementSpec::LibraryPart(API_WindowID, 1, {0, 0, 1}, 1, 0.2, 1,
                                                 {ElementSpec::Parameter("A", APIParT_Length, 1.0),
                                                  ElementSpec::Parameter("mat1", APIParT_Material, frame),
                                                  ElementSpec::Parameter("mat2", APIParT_Material, glass)}));
    const Body3DRead b = ReadBody(Info(window).fbody);
    std::map<std::string, int> shown;
    for (const Polygon3D& p : b.polygons) ++shown[Read(API_UmatID, p.pgon.iumat).umat.name];
    EXPECT_EQ(shown, (std::map<std::string, int>{{"Frame", 3}, {"Glass", 3}}));
}

TEST_F(Model3DTest, AMaterialNameIsCutToItsFieldAtACharacterBoundary) {
    // 30 ASCII bytes and then a two-byte no-break space: it cannot fit with the zero.
    const std::string nbsp = "\xC2\xA0";
    // With the two-byte space the text would have 32 bytes and, with its closing zero, need 33,
    // while the field holds 32. Cutting at 31 would leave half of the character, so the space goes
    // as a whole and 30 bytes remain.
    const std::string longName = std::string(30, 'a') + nbsp + "Tail";
    const API_AttributeIndex cut = AddMaterial(longName), deleted = AddMaterial("Gone");
    StoredElement spec = ElementSpec::Column({0, 0}, 1, 1, 0, 1);
    spec.record.column.surface = {cut, 1};
    spec.baseMaterial = deleted;
    host.AddElement(spec);
    // Marked as deleted after the element was added, so the model still gives it a number. Its
    // entry keeps place 2 and reads as deleted, whereas place 3 does not exist.
    host.Setup().materials[deleted - 1].deleted = true;

    GSErrCode err = NoError;
    const API_Component3D first = Read(API_UmatID, 1, &err);
    ASSERT_EQ(err, NoError);
    EXPECT_EQ(std::string(first.umat.name), std::string(30, 'a'));
    Read(API_UmatID, 2, &err);
    EXPECT_EQ(err, APIERR_DELETED);
    Read(API_UmatID, 3, &err);
    EXPECT_EQ(err, APIERR_BADINDEX);

    // A name of exactly 31 bytes fits whole.
    host.Setup().materials[cut - 1].name = GS::UniString(std::string(31, 'b'), CC_UTF8);
    EXPECT_EQ(std::string(Read(API_UmatID, 1).umat.name), std::string(31, 'b'));
}

TEST_F(Model3DTest, AMorphsPolygonsFollowItsMeshFaces) {
    const Modeler::MeshBody mesh = ElementSpec::BoxMesh({0, 0, 0}, 1, 1, 1);
    const API_Guid morph = host.AddElement(ElementSpec::Morph(mesh));
    const Body3DRead b = ReadBody(Info(morph).fbody);
    // Checked with an assertion that ends the test, since the loop uses one index for both lists.
    ASSERT_EQ(b.polygons.size(), mesh.GetPolygonCount());
    for (UInt32 j = 0; j < mesh.GetPolygonCount(); ++j) {
        const Modeler::MeshPolygon& face = mesh.GetPolygon(j);
        // The mesh counts places in its edge list from 0 and the API from 1, hence the added 1.
        // The entries themselves are the same signed edge numbers in both, so they are compared
        // below without a shift.
        EXPECT_EQ(b.polygons[j].pgon.fpedg, face.firstPolyEdge + 1);
        EXPECT_EQ(b.polygons[j].pgon.lpedg, face.lastPolyEdge + 1);
        EXPECT_NEAR(b.polygons[j].normal.x, face.normal.x, 1e-12);
        EXPECT_NEAR(b.polygons[j].normal.y, face.normal.y, 1e-12);
        EXPECT_NEAR(b.polygons[j].normal.z, face.normal.z, 1e-12);
        for (Int32 k = face.firstPolyEdge; k <= face.lastPolyEdge; ++k)
            EXPECT_EQ(b.polygons[j].polyEdges[k - face.firstPolyEdge], mesh.GetPolyEdge(k));
    }
}

// A face is named by its normal rather than by its number, so the cases do not depend on the order
// in which the polygons are built.
struct PointCase {
    const char* name;
    API_Coord3D point;
    double nx, ny, nz;  // normal of the polygon expected to hold it
};

TEST_F(Model3DTest, FindsThePolygonAPointLiesOn) {
    const API_Guid slab = host.AddElement(ElementSpec::SlabWithHole({0, 0, 4, 3}, {1, 1, 2, 2}, 3, 0.25));
    // The slab fills x 0 to 4, y 0 to 3 and z 2.75 to 3, less the hole from 1 to 2 both ways. At x
    // = 1 the solid is on the lower side, so the face looks to +x, into the hole; at x = 2 it is
    // the reverse. The last point lies on the edge between the top and a side of the hole, and the
    // top has to be the one found.
    const std::vector<PointCase> cases = {
        {"top", {3, 2, 3}, 0, 0, 1},
        {"bottom", {0.5, 0.5, 2.75}, 0, 0, -1},
        {"outer side", {4, 1.5, 2.9}, 1, 0, 0},
        {"hole side, looking into the hole", {1, 1.5, 2.9}, 1, 0, 0},
        {"hole side, looking the other way", {2, 1.5, 2.9}, -1, 0, 0},
        {"top at the hole's edge", {1.5, 1, 3}, 0, 0, 1},
    };
    for (const PointCase& c : cases) {
        Int32 offset = -1, index = -1;
        ASSERT_TRUE(host.Model().FindPolygonAt(slab, c.point, &offset, &index)) << c.name;
        // The offset counts bodies from the element's first, and a slab has one. The index counts
        // polygons from 0, unlike the numbers of the API, so it can be used on the vector as it
        // is.
        EXPECT_EQ(offset, 0);
        const Body3DRead b = ReadBody(Info(slab).fbody);
        const API_VectType& n = b.polygons[index].normal;
        EXPECT_NEAR(n.x, c.nx, 1e-9) << c.name;
        EXPECT_NEAR(n.y, c.ny, 1e-9) << c.name;
        EXPECT_NEAR(n.z, c.nz, 1e-9) << c.name;
    }
    Int32 offset = -1, index = -1;
    // The point is in the plane of the top and within its outer contour, so it is the second
    // contour that has to rule it out.
    EXPECT_FALSE(host.Model().FindPolygonAt(slab, {1.5, 1.5, 3}, &offset, &index)) << "inside the hole";
    EXPECT_FALSE(host.Model().FindPolygonAt(slab, {3, 2, 3.001}, &offset, &index)) << "above the top";
}

// Walls with openings, along x, flipped and slanting: each a closed body whose faces
// have the openings' holes (a door's a notch in the bottom edge), whose reveals are
// faces of the wall, and in whose holes the openings' boxes stand.
struct WallWithOpeningsCase {
    const char* name;
    API_Coord from, to;
    bool flipped;
};

TEST_F(Model3DTest, AWallHasAHoleWhereAnOpeningStandsAndTheOpeningFillsIt) {
    // The slanting wall covers 3 in x and 4 in y, which makes it 5 long like the others, so the
    // same places along the line suit all three.
    const WallWithOpeningsCase cases[] = {
        {"along x", {0, 0}, {5, 0}, false},
        {"flipped", {0, 0}, {5, 0}, true},
        {"slanting", {1, 1}, {4, 5}, false},
    };
    for (const WallWithOpeningsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double thickness = 0.2;
        const API_Guid wall = host.AddElement(ElementSpec::Wall(c.from, c.to, thickness, 2.7, c.flipped));
        // The door takes 1.05 to 1.95 along the line, from the floor to 2.1. The window below
        // takes 2.9 to 4.1 and the heights 0.9 to 2.1.
        const API_Guid door = host.AddElement(
            ElementSpec::OpeningInWall(API_DoorID, 1, *host.Element(wall), 1.5, 0, 0.9, 2.1));
        const API_Guid window = host.AddElement(
            ElementSpec::OpeningInWall(API_WindowID, 1, *host.Element(wall), 3.5, 0.9, 1.2, 1.2, 0.1));
        const Body3DRead body = ReadBody(Info(wall).fbody);
        // Two faces, top, the bottom on both sides of the door, two ends; the door's
        // jambs and head, the window's jambs, head and sill.
        EXPECT_EQ(body.body.nPgon, 2 + 1 + 2 + 2 + 3 + 4);
        // Closed, because the reveals join the two faces around the openings, but not convex, so
        // the centre cannot be used to judge the normals. They are checked one by one further
        // down.
        ExpectSoundTopology(body, true, false, c.name);

        const double dx = c.to.x - c.from.x, dy = c.to.y - c.from.y, length = std::hypot(dx, dy);
        // A unit vector along the wall; turned left it is (-uy, ux). For the slanting wall they
        // are (0.6, 0.8) and (-0.8, 0.6).
        const double ux = dx / length, uy = dy / length;
        const double side = c.flipped ? -thickness : thickness;  // towards the wall's side
        // A point at s along the reference line, d across towards the wall's side (0 to 1), z up.
        auto at = [&](double s, double d, double z) {
            // For the slanting wall s = 1.5 and d = 1 give x = 1 + 0.9 - 0.16 = 1.74 and y = 1 +
            // 1.2 + 0.12 = 2.32, a point on the far face. In a flipped wall the side is negative
            // and d leads to the right of the line instead.
            return API_Coord3D{c.from.x + ux * s - uy * side * d, c.from.y + uy * s + ux * side * d, z};
        };
        auto on = [&](const API_Guid& element, API_Coord3D p) {
            Int32 offset = -1, index = -1;
            return host.Model().FindPolygonAt(element, p, &offset, &index);
        };
        auto normalAt = [&](API_Coord3D p) {
            Int32 offset = -1, index = -1;
            EXPECT_TRUE(host.Model().FindPolygonAt(wall, p, &offset, &index));
            // A point that was not found leaves the index at -1. The zero vector returned then
            // lets the test report the failure instead of reading before the first polygon.
            return index < 0 ? API_VectType{} : body.polygons[static_cast<std::size_t>(index)].normal;
        };
        // Both faces are tried, the one on the reference line and the one a full thickness away,
        // so a recess that does not go through the wall would be noticed.
        for (double d : {0.0, 1.0}) {
            EXPECT_FALSE(on(wall, at(1.5, d, 1))) << "the wall has a hole where the door stands, d " << d;
            EXPECT_FALSE(on(wall, at(3.5, d, 1.5))) << "and where the window stands";
            EXPECT_TRUE(on(door, at(1.5, d, 1))) << "the door fills its hole";
            EXPECT_TRUE(on(wall, at(1.5, d, 2.4))) << "above the door";
            EXPECT_TRUE(on(wall, at(0.5, d, 1))) << "beside the door";
            EXPECT_TRUE(on(wall, at(3.5, d, 0.5))) << "below the window";
            EXPECT_FALSE(on(door, at(0.5, d, 1)));
        }
        EXPECT_FALSE(on(window, at(3.5, 0, 1.5))) << "the window stands back in the wall";
        // A quarter of the thickness of 0.2 is 0.05 across, where the near face of the window's
        // box stands. The door, made without the last argument, reaches the wall's faces at both
        // ends.
        EXPECT_TRUE(on(window, at(3.5, 0.25, 1.5)));
        // The faces look away from the wall; the reveals into the openings.
        const API_VectType nearFace = normalAt(at(0.5, 0, 1)), farFace = normalAt(at(0.5, 1, 1));
        // The product with the left-hand vector tells which side a face looks to. Unflipped, the
        // face on the line looks right, -1, and the far face left, 1. In a flipped wall the body
        // lies on the other side of the line and both signs change.
        EXPECT_NEAR(nearFace.x * -uy + nearFace.y * ux, c.flipped ? 1 : -1, 1e-9);
        EXPECT_NEAR(farFace.x * -uy + farFace.y * ux, c.flipped ? -1 : 1, 1e-9);
        // Halfway through the wall, at the door's two edges 1.5 - 0.45 and 1.5 + 0.45. The first
        // must look forwards along the line and the second back, each towards the opening.
        const API_VectType jamb = normalAt(at(1.05, 0.5, 1)), otherJamb = normalAt(at(1.95, 0.5, 1));
        EXPECT_NEAR(jamb.x * ux + jamb.y * uy, 1, 1e-9);
        EXPECT_NEAR(otherJamb.x * ux + otherJamb.y * uy, -1, 1e-9);
        EXPECT_NEAR(normalAt(at(1.5, 0.5, 2.1)).z, -1, 1e-9) << "the door's head";
        EXPECT_NEAR(normalAt(at(3.5, 0.5, 0.9)).z, 1, 1e-9) << "the window's sill";
    }
}

TEST_F(Model3DTest, AWallsFacesShowItsSlotsAroundTheHolesAndTheRevealsItsThird) {
    const API_AttributeIndex left = AddMaterial("left"), right = AddMaterial("right"), rest = AddMaterial("rest");
    // The wall lies left of its line, towards +y: its far face looks to +y.
    StoredElement w = ElementSpec::Wall({0, 0}, {5, 0}, 0.2, 2.7);
    w.record.wall.surfaces[0] = {left, 1};
    w.record.wall.surfaces[1] = {right, 1};
    w.record.wall.surfaces[2] = {rest, 1};
    const API_Guid wall = host.AddElement(w);
    host.AddElement(ElementSpec::OpeningInWall(API_DoorID, 1, *host.Element(wall), 2.5, 0, 0.9, 2.1));
    const Body3DRead body = ReadBody(Info(wall).fbody);
    std::map<std::string, int> shown;
    for (const Polygon3D& p : body.polygons) {
        const std::string material = Read(API_UmatID, p.pgon.iumat).umat.name;
        // The wall runs along x, so its two large faces alone have a normal with a y part; ends,
        // top, bottom and reveals look along x or z.
        const bool face = std::fabs(p.normal.y) > 0.5;
        EXPECT_EQ(material, face ? (p.normal.y > 0 ? "left" : "right") : "rest") << p.normal.x << " " << p.normal.z;
        ++shown[face ? "face" : "other"];
    }
    EXPECT_EQ(shown["face"], 2);
    // The reveals are faces of the wall, so they take its third slot with the ends and not a
    // material of the door.
    EXPECT_EQ(shown["other"], 5 + 3) << "top, the bottom on both sides of the door, two ends; its jambs and head";
}

}  // namespace

namespace {

TEST(MeshBodyTest, SharesEdgesBetweenPolygonsAndRefusesBadOnes) {
    Modeler::MeshBody mesh;
    // The two bits of i give the corners of a unit square: 0 is (0, 0), 1 is (1, 0), 2 is (0, 1)
    // and 3 is (1, 1). The mesh numbers its vertices from 0.
    for (int i = 0; i < 4; ++i) mesh.AddVertex(i & 1, i >> 1, 0);
    // Two triangles over the diagonal 1-2, which the second walks backwards.
    EXPECT_EQ(mesh.AddPolygon({{0, 1, 2}}), 0);
    EXPECT_EQ(mesh.AddPolygon({{1, 3, 2}}), 1);
    // Two triangles have six sides, and the shared diagonal is stored once.
    EXPECT_EQ(mesh.GetEdgeCount(), 5u);
    const std::vector<Int32> second{mesh.GetPolyEdge(3), mesh.GetPolyEdge(4), mesh.GetPolyEdge(5)};
    // The first triangle made edges 1 to 3, the diagonal from 1 to 2 being edge 2. The second adds
    // 4 for 1-3 and 5 for 3-2, and then goes from 2 back to 1, which is edge 2 with a minus sign.
    EXPECT_EQ(second, (std::vector<Int32>{4, 5, -2}));
    EXPECT_NEAR(mesh.GetPolygon(1).normal.z, 1, 1e-12);
    EXPECT_THROW(mesh.AddPolygon({{0, 1}}), std::invalid_argument);
    // Vertices 0 to 3 exist, so 4 is out of range. This is another exception than the one for a
    // contour of too few vertices, and neither attempt leaves a polygon behind.
    EXPECT_THROW(mesh.AddPolygon({{0, 1, 4}}), std::out_of_range);
    EXPECT_EQ(mesh.GetPolygonCount(), 2u);
}

}  // namespace

namespace {

// Two models show the same when every body has the same owner, geometry, normals and,
// polygon by polygon, the same project material (3D material indices may differ).
void ExpectSameModel(const host::sim::Model3D& kept, const host::sim::Model3D& fresh) {
    // Ends the function on a difference, as the loop below uses the same index for both models.
    ASSERT_EQ(kept.bodies.size(), fresh.bodies.size());
    EXPECT_EQ(kept.bodiesOf, fresh.bodiesOf);
    // Turns a model's own material number, counted from 1, into the project's index. Two models
    // may number the same materials differently, so the raw numbers must not be compared. The 0
    // for no material is passed through, as it has no entry in the list.
    auto shown = [](const host::sim::Model3D& m, std::int16_t index) {
        return index == 0 ? API_AttributeIndex(0) : m.materials.at(static_cast<std::size_t>(index - 1));
    };
    for (std::size_t b = 0; b < kept.bodies.size(); ++b) {
        SCOPED_TRACE("body " + std::to_string(b + 1));
        const host::sim::Body3D &k = kept.bodies[b], &f = fresh.bodies[b];
        EXPECT_EQ(k.owner, f.owner);
        EXPECT_EQ(k.deleted, f.deleted);
        EXPECT_EQ(shown(kept, k.material), shown(fresh, f.material));
        // Compared exactly, without a tolerance: the kept bodies have to be what the same build
        // gives, not merely close to it.
        EXPECT_EQ(k.polygonVectors, f.polygonVectors);
        EXPECT_TRUE(std::equal(std::begin(k.box), std::end(k.box), std::begin(f.box)));
        ASSERT_EQ(k.polygonMaterials.size(), f.polygonMaterials.size());
        for (std::size_t j = 0; j < k.polygonMaterials.size(); ++j)
            EXPECT_EQ(shown(kept, k.polygonMaterials[j]), shown(fresh, f.polygonMaterials[j]))
                << "polygon " << j;
        ASSERT_EQ(k.mesh.GetVertexCount(), f.mesh.GetVertexCount());
        for (UInt32 v = 0; v < k.mesh.GetVertexCount(); ++v) {
            EXPECT_EQ(k.mesh.GetVertex(v).x, f.mesh.GetVertex(v).x);
            EXPECT_EQ(k.mesh.GetVertex(v).z, f.mesh.GetVertex(v).z);
        }
    }
}

}  // namespace

// The host keeps each element's bodies until the element changes and then builds only
// its bodies again (only the written parts of a curtain wall): after every change the
// model it serves is the one a build from scratch gives.
TEST_F(Model3DTest, AKeptModelIsAlwaysTheOneAFreshBuildGives) {
    const API_AttributeIndex red = AddMaterial("Red"), blue = AddMaterial("Blue");
    const API_Guid wall = host.AddElement(ElementSpec::Wall({0, 10}, {4, 10}, 0.3, 3));
    const API_Guid cw = host.AddElement(ElementSpec::CurtainWall({0, 0}, {6, 0}, 0, 3, 3, 2));
    const API_Guid door = host.AddElement(ElementSpec::LibraryPart(
        API_DoorID, 1, {8, 0, 0}, 1, 0.2, 2, {ElementSpec::Parameter("frame", APIParT_Material, red)}));
    // Asking for the model here makes the host keep one before the first change. Otherwise the
    // first comparison would be between two fresh builds and would show nothing.
    host.Model();
    // Carries out one change as an add-on would: read the element and its memo, edit the copies,
    // write them back within an undoable step, free the memo. Then the model the host keeps is
    // compared with one built from the current project. The marks start at zero, so an edit that
    // sets none writes through the memo alone.
    auto change = [&](const API_Guid& guid, std::uint64_t mask,
                      const std::function<void(API_Element&, API_Element&, API_ElementMemo&)>& edit) {
        API_Element element, marks;
        ZeroRecord(element);
        ZeroRecord(marks);
        element.header.guid = guid;
        ASSERT_EQ(ACAPI_GetElement(&element), NoError);
        API_ElementMemo memo;
        ZeroRecord(memo);
        ASSERT_EQ(ACAPI_GetElementMemo(guid, &memo, mask), NoError);
        edit(element, marks, memo);
        EXPECT_EQ(
            ACAPI_CallUndoableCommand(GS::UniString("Step"),
                                      [&] { return ACAPI_ChangeElement(&element, &marks, &memo, mask); }),
            NoError);
        ACAPI_DisposeElementMemo(&memo);
        ExpectSameModel(host.Model(), host::sim::Model3DBuilder::Build(host.CurrentProject()));
    };
    {
        SCOPED_TRACE("a panel");
        // No mark is set, so the change is confined to the memo and concerns a single panel.
        change(cw, 0x3C000000, [&](API_Element&, API_Element&, API_ElementMemo& m) {
            m.cWallPanels[2].surface = {blue, 0};
        });
    }
    {
        SCOPED_TRACE("a frame and a panel");
        change(cw, 0x3C000000, [&](API_Element&, API_Element&, API_ElementMemo& m) {
            // Two kinds of part in one step, so more than one list of the memo has to be taken up.
            m.cWallFrames[1].surfaces[0] = {red, 0};
            m.cWallSubPanels[0].surface = {red, 0};
        });
    }
    {
        SCOPED_TRACE("the wall's own override, shown by the parts that take the wall's");
        change(cw, 0x3C000000, [&](API_Element& e, API_Element& marks, API_ElementMemo&) {
            e.curtainWall.surfaces[1] = {blue, 1};
            // Material and flag are marked separately, since they are separate fields of the
            // record; a value without its mark is not meant to be written.
            SetChangeMark(marks.curtainWall.surfaces[1].material);
            SetChangeMark(marks.curtainWall.surfaces[1].overridden);
        });
    }
    {
        SCOPED_TRACE("the whole curtain wall: its overrides and every part at once");
        change(cw, 0x180000000E00000, [&](API_Element& e, API_Element& marks, API_ElementMemo& m) {
            // Switches the wall's overrides off and gives the panels and frames materials of their
            // own in the same step, so the two kinds of change have to be combined in one rebuild.
            for (int i = 0; i < 2; ++i) {
                e.curtainWall.surfaces[i] = {red, 0};
                SetChangeMark(marks.curtainWall.surfaces[i].material);
                SetChangeMark(marks.curtainWall.surfaces[i].overridden);
            }
            for (Int32 i = 0; i < e.curtainWall.nPanels; ++i) m.cWallPanels[i].surface = {red, 0};
            for (Int32 i = 0; i < e.curtainWall.nFrames; ++i) m.cWallFrames[i].surfaces[1] = {blue, 0};
        });
    }
    {
        SCOPED_TRACE("a wall's side");
        // The mask is 0: the change lies in the element record and no memo data take part.
        change(wall, 0, [&](API_Element& e, API_Element& marks, API_ElementMemo&) {
            e.wall.surfaces[0] = {blue, 1};
            SetChangeMark(marks.wall.surfaces[0].material);
            SetChangeMark(marks.wall.surfaces[0].overridden);
        });
    }
    {
        SCOPED_TRACE("a material parameter");
        // The parameters are reached through a handle, hence the extra star. The door was made
        // with a single parameter, so index 0 is its material.
        change(door, APIMemoMask_AddPars,
               [&](API_Element&, API_Element&, API_ElementMemo& m) { (*m.params)[0].value = blue; });
    }
    {
        SCOPED_TRACE("undone");
        // Takes back the last step, the door's parameter. The bodies kept for the door were built
        // from the newer value, so they must not survive the undo.
        ASSERT_EQ(host.Undo(), NoError);
        ExpectSameModel(host.Model(), host::sim::Model3DBuilder::Build(host.CurrentProject()));
    }
}

// A click, or the 3D information of one element, builds that element's bodies alone;
// the rest are built when the whole model is asked for, after them, so that the body
// indices handed out stay those of the same bodies. Each element's bodies are the
// ones a build from scratch gives it.
TEST_F(Model3DTest, AnElementAskedForIsBuiltAloneAndKeepsItsBodies) {
    const API_Guid first = host.AddElement(ElementSpec::Wall({0, 0}, {4, 0}, 0.3, 3));
    const API_Guid cw = host.AddElement(ElementSpec::CurtainWall({0, 5}, {6, 5}, 0, 3, 3, 2));
    const API_Guid last = host.AddElement(ElementSpec::Wall({0, 10}, {4, 10}, 0.3, 3));
    // Built straight from the project, in the order of adding, and without going through the
    // host's own model, which still has no bodies at this point.
    const host::sim::Model3D fresh = host::sim::Model3DBuilder::Build(host.CurrentProject());
    const auto freshRange = fresh.bodiesOf.at(last);

    API_Elem_Head head;
    ZeroRecord(head);
    head.guid = last;
    API_ElemInfo3D info;
    ZeroRecord(info);
    ASSERT_EQ(ACAPI_GetElement3DInfo(head, &info), NoError);
    // The wall added last gets body 1 because it is asked for first. In the fresh build its bodies
    // come at the end, so just the length of the two ranges can be compared.
    EXPECT_EQ(info.fbody, 1);
    EXPECT_EQ(info.lbody - info.fbody, freshRange.second - freshRange.first);
    EXPECT_EQ(host.ModelOf(last).bodies.size(), static_cast<std::size_t>(info.lbody - info.fbody + 1))
        << "only the wall asked for is built";

    // A curtain-wall panel asked for builds its whole wall, after the bodies there are.
    const API_Guid panel = host.Element(cw)->panels.at(1).head.guid;
    const host::sim::Model3D& withWall = host.ModelOf(panel);
    ASSERT_EQ(withWall.bodiesOf.count(panel), 1u);
    // The curtain wall's bodies are put behind those already there. If they came before, the range
    // handed out for the wall above would point to other bodies.
    EXPECT_GT(withWall.bodiesOf.at(cw).first, info.lbody);
    EXPECT_EQ(withWall.bodiesOf.count(first), 0u);

    const host::sim::Model3D& whole = host.Model();
    ASSERT_EQ(whole.bodies.size(), fresh.bodies.size());
    EXPECT_EQ(whole.bodiesOf.at(last), std::make_pair(info.fbody, info.lbody)) << "the indices handed out";
    // The two models hold the same bodies in a different order, so they are matched element by
    // element through their ranges and not by position.
    for (const API_Guid& guid : {first, cw, panel, last}) {
        const auto [kFirst, kLast] = whole.bodiesOf.at(guid);
        const auto [fFirst, fLast] = fresh.bodiesOf.at(guid);
        ASSERT_EQ(kLast - kFirst, fLast - fFirst);
        for (Int32 b = 0; b <= kLast - kFirst; ++b) {
            // The ranges count from 1 and the vectors from 0, so body b of a range is at first - 1
            // + b in either model.
            const host::sim::Body3D &k = whole.bodies[kFirst - 1 + b], &f = fresh.bodies[fFirst - 1 + b];
            EXPECT_EQ(k.owner, f.owner);
            EXPECT_EQ(k.polygonVectors, f.polygonVectors);
            EXPECT_TRUE(std::equal(std::begin(k.box), std::end(k.box), std::begin(f.box)));
        }
    }

    // A change of the project as a whole starts again from the element asked for.
    ASSERT_EQ(ACAPI_CallUndoableCommand(GS::UniString("Step"), [] { return NoError; }), NoError);
    ASSERT_EQ(host.Undo(), NoError);
    // Numbering begins again at 1, and the wall that had body 1 before is not in the model until
    // it is asked for. Body indices are therefore not to be kept across an undo.
    EXPECT_EQ(host.ModelOf(first).bodiesOf.at(first).first, 1);
    EXPECT_EQ(host.ModelOf(first).bodiesOf.count(last), 0u);
}
