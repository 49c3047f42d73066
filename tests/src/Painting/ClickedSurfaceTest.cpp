// Clicked-surface detection read straight from the stand-in host's 3D model: the
// part that holds a point, the morph face of a polygon, a polygon's project material.

#include "src/Painting/ClickedSurface.hpp"

#include <gtest/gtest.h>

#include "tests/src/Painting/PaintingFixture.hpp"

namespace {

using namespace vinra;

class ClickedSurfaceTest : public testing_support::PaintingFixture {
protected:
    API_ElemInfo3D Info(const API_Guid& guid) {
        API_ElemInfo3D info;
        ZeroRecord(info);
        EXPECT_EQ(ACAPI_GetElement3DInfo(Stored(guid).record.header, &info), NoError);
        return info;
    }
    // The body and polygon the host reports for a click on the element at the point.
    void Clicked(const API_Guid& guid, const API_Coord3D& point, API_BodyType& body, API_PgonType& polygon) {
        Int32 offset = 0, index = 0;
        ASSERT_TRUE(host.Model().FindPolygonAt(guid, point, &offset, &index));
        API_Component3D component;
        ASSERT_EQ(ReadComponent3D(API_BodyID, Info(guid).fbody + offset, component), NoError);
        body = component.body;
        ASSERT_EQ(ReadComponent3D(API_PgonID, index + 1, component), NoError);
        polygon = component.pgon;
    }
};

TEST_F(ClickedSurfaceTest, PartContainsPointInsideOutlinesAndOutsideHoles) {
    host::sim::StoredElement slab = testing_support::NewElement(API_SlabID);
    slab.record.slab.outline = {0, 0, 6, 4};
    slab.record.slab.hole = {2, 1, 4, 3};
    slab.record.slab.hasHole = 1;
    slab.record.slab.level = 1;
    slab.record.slab.thickness = 0.5;
    const API_Guid guid = host.AddElement(slab);
    const API_ElemInfo3D info = Info(guid);
    struct Case {
        API_Coord3D point;
        GSErrCode result;
    };
    const Case cases[] = {
        {{1, 1, 1}, NoError},          {{3, 2, 1}, APIERR_GENERAL},    // top, beside and inside the hole
        {{3, 2, 0.5}, APIERR_GENERAL}, {{2, 2, 0.8}, NoError},         // bottom in the hole, the hole's wall
        {{5, 3, 0.5}, NoError},        {{5, 3, 0.7}, APIERR_GENERAL},  // bottom; inside the slab, on no face
        {{9, 2, 1}, APIERR_GENERAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartContainsPoint(info, c.point), c.result)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;

    // A deleted body is skipped; a body the model lacks is an error of the host's.
    host.DeleteBodies(guid);
    EXPECT_EQ(PartContainsPoint(Info(guid), {1, 1, 1}), APIERR_GENERAL);
    EXPECT_EQ(PartContainsPoint({info.fbody + 50, info.fbody + 50}, {1, 1, 1}), APIERR_BADINDEX);
}

TEST_F(ClickedSurfaceTest, FindMorphFaceByNormalAndEdgeRun) {
    const auto mesh = testing_support::UnitCube();
    host::sim::StoredElement morph = testing_support::NewElement(API_MorphID);
    morph.morphBody = mesh;
    const API_Guid guid = host.AddElement(morph);

    GS::Array<API_SurfaceOverride> table;
    for (int j = 0; j < 6; ++j) table.Push({0, 0});
    API_ElementMemo memo;
    ZeroRecord(memo);
    memo.morphBody = mesh.get();
    memo.morphMaterialMapTable = &table;
    const API_Coord3D points[] = {{0.5, 0.5, 0}, {0.5, 0.5, 1}, {0.5, 0, 0.5},
                                  {0.5, 1, 0.5}, {0, 0.5, 0.5}, {1, 0.5, 0.5}};
    for (Int32 j = 0; j < 6; ++j) {
        API_BodyType body;
        API_PgonType polygon;
        Clicked(guid, points[j], body, polygon);
        Int32 face = -1;
        EXPECT_EQ(FindMorphFace(polygon, memo, face), NoError);
        EXPECT_EQ(face, j);
    }

    // Only the faces the material table has entries for count.
    GS::Array<API_SurfaceOverride> shortTable{{0, 0}, {0, 0}};
    memo.morphMaterialMapTable = &shortTable;
    API_BodyType body;
    API_PgonType polygon;
    Clicked(guid, points[5], body, polygon);
    Int32 face = -1;
    EXPECT_EQ(FindMorphFace(polygon, memo, face), APIERR_GENERAL);
    Clicked(guid, points[1], body, polygon);
    EXPECT_EQ(FindMorphFace(polygon, memo, face), NoError);
    EXPECT_EQ(face, 1);

    // The same cube with its faces listed in another order: no face has both the bottom's
    // normal and its run of polygon edges.
    const auto other = testing_support::UnitCube(1);  // the bottom face last
    memo.morphBody = other.get();
    memo.morphMaterialMapTable = &table;
    Clicked(guid, points[0], body, polygon);
    EXPECT_EQ(FindMorphFace(polygon, memo, face), APIERR_GENERAL);
}

TEST_F(ClickedSurfaceTest, ClickedPolygonMaterialFromThePolygonOrElseTheBody) {
    host::sim::StoredElement wall = testing_support::NewElement(API_WallID, tre);
    wall.record.wall.endC = {4, 0};
    wall.record.wall.thickness = 0.3;
    wall.record.wall.height = 3;
    wall.record.wall.surfaces[0] = {betong, 1};
    const API_Guid guid = host.AddElement(wall);
    API_BodyType body;
    API_PgonType polygon;
    Clicked(guid, {2, 0.3, 1}, body, polygon);
    double material = 0;
    EXPECT_EQ(ClickedPolygonMaterial(polygon.iumat, body.iumat, controller.materials, material), NoError);
    EXPECT_EQ(material, betong);
    // A polygon material the model lacks: the body's own.
    EXPECT_EQ(ClickedPolygonMaterial(999, body.iumat, controller.materials, material), NoError);
    EXPECT_EQ(material, tre);
    EXPECT_EQ(ClickedPolygonMaterial(999, 998, controller.materials, material), APIERR_BADINDEX);
}

}  // namespace
