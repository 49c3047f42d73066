#pragma once
// Elements, their memos and library parts as the host hands them to the add-on.
//
// An element record starts with its header; the header's type says which member of
// the record's union is meant. Records are plain data: the add-on zeroes them before
// use and writes a changed element back with a change mask of the same type, in which
// a field is marked for writing by setting its first byte to 0xFF (SetChangeMark).
// Parts of an element that do not fit the record (parameters, a morph's mesh,
// curtain-wall panels and frames) come in a memo, read and written with a 64-bit
// mask of memo parts. Layouts and values are this host's own.

#include <cstdint>
#include <cstring>

#include "host/api/APIdefs.hpp"
#include "host/api/Model3D.hpp"

enum API_ElemTypeID : std::int32_t {
    API_ZombieElemID = 0,
    API_WallID = 1,
    API_ColumnID = 2,
    API_BeamID = 3,
    API_WindowID = 4,
    API_DoorID = 5,
    API_ObjectID = 6,
    API_LampID = 7,
    API_SlabID = 8,
    API_RoofID = 9,
    API_MeshID = 10,
    API_CurtainWallID = 37,
    API_CurtainWallSegmentID = 38,
    API_CurtainWallFrameID = 39,
    API_CurtainWallPanelID = 40,
    API_ShellID = 43,
    API_SkylightID = 44,
    API_MorphID = 45,
    API_BeamSegmentID = 70,
    API_ColumnSegmentID = 71,
};

struct API_Coord {
    double x, y;
};

struct API_Coord3D {
    double x, y, z;
};

// An axis-aligned rectangle of the plan.
struct API_Box {
    double xMin, yMin, xMax, yMax;
};

// A surface override of an element: the material the surface shows when the flag
// byte after the index is 1; with 0 the surface shows the element's own material.
struct API_SurfaceOverride {
    API_AttributeIndex material;
    std::uint8_t overridden;
};

// A material of a curtain-wall panel or frame: its own material when the flag byte
// after the index is 0; with 1 the part shows the curtain wall's material for its
// kind of part instead (the wall's first override for frames, its second for panels).
struct API_PartMaterial {
    API_AttributeIndex material;
    std::uint8_t fromWall;
};

struct API_Elem_Head {
    API_ElemTypeID typeID;
    API_Guid guid;
    std::int16_t floorInd;
    std::uint8_t hasMemo;  // 1 when parts of the element are kept in its memo
};

// A straight wall: its reference line runs from begC to endC; the wall lies to the
// left of the line (seen from begC towards endC), or to its right when flipped.
struct API_WallType {
    API_Elem_Head head;
    API_Coord begC, endC;
    double thickness;
    double bottom;  // level of the underside
    double height;
    std::uint8_t flipped;
    // The face looking left (seen from begC towards endC; right when flipped), the face
    // looking the other way, and the other faces (top, bottom, ends).
    API_SurfaceOverride surfaces[3];
};

// An unlisted kind of the paint command: a free-standing column.
struct API_ColumnType {
    API_Elem_Head head;
    API_Coord origin;  // centre of the column's plan rectangle
    double width, depth, bottom, height;
    API_SurfaceOverride surface;
};

// A rectangular slab, with at most one rectangular hole; its top lies at level.
struct API_SlabType {
    API_Elem_Head head;
    API_Box outline;
    API_Box hole;
    std::uint8_t hasHole;
    double level;
    double thickness;
    API_SurfaceOverride surfaces[3];  // top, edges, bottom
};

// A single-plane roof. Its pivot line runs from pivotBeg to pivotEnd; the roof rises
// at slopeAngle to the left of that line over depth (measured in plan), and, for a
// single-plane roof (roofClass 1) with an overhang (overhangKind 1), falls past it
// over eavesOverhang. The underside passes the pivot line at pivotLevel; the roof's
// thickness is measured square to its plane.
struct API_RoofType {
    API_Elem_Head head;
    API_Coord pivotBeg, pivotEnd;
    double depth;
    double slopeAngle;                // radians
    double pivotLevel;                // the roof's length A
    double thickness;                 // the roof's length B
    double eavesOverhang;             // the roof's length C
    std::int16_t roofClass;           // 1 = single plane
    std::int16_t overhangKind;        // 1 = the eaves overhang is in use
    API_SurfaceOverride surfaces[3];  // top, edges, bottom
};

// A flat shell: a plate whose underside lies at level.
struct API_ShellType {
    API_Elem_Head head;
    API_Box outline;
    double level;
    double thickness;
    API_SurfaceOverride surfaces[3];  // underside (the reference side), edges, top (the opposite side)
};

// A mesh over a rectangle, flat at level. Its body kind says which faces it has:
// 1 a solid (top, skirt and bottom), 2 top and skirt, 3 the top surface only, 4 a
// top surface whose surfaces cannot be given materials (here: the top only).
struct API_MeshType {
    API_Elem_Head head;
    API_Box outline;
    double level;
    double skirt;  // depth of the skirt below level
    std::int16_t bodyKind;
    API_SurfaceOverride surfaces[3];  // top, skirt, bottom
};

// A beam segment along its axis from begC to endC (the segment's own copy of its
// beam's reference line); its top lies at level, and it is width wide about the axis.
struct API_BeamSegmentType {
    API_Elem_Head head;
    API_Coord begC, endC;
    double level;
    double width, height;
    // The left side (seen from begC towards endC), top, right side, bottom and ends.
    API_SurfaceOverride surfaces[5];
};

// A column segment: an upright box about origin.
struct API_ColumnSegmentType {
    API_Elem_Head head;
    API_Coord origin;
    double width, depth, bottom, height;
    API_SurfaceOverride surfaces[1];
};

// A morph: its body is a Modeler::MeshBody in its memo, with a per-face material table.
struct API_MorphType {
    API_Elem_Head head;
    API_SurfaceOverride surface;  // the whole morph's material
};

// Windows, doors and skylights: library-part elements placed as an upright box
// whose polygons show the materials of the element's material parameters. A window
// or door may stand in a wall, its owner: the wall's 3D model then has a hole where
// the box stands, and the box runs along the wall (angle) across its thickness.
struct API_OpeningType {
    API_Elem_Head head;
    API_Coord3D pos;  // the box's lowest corner
    double width, depth, height;
    Int32 libInd;  // library part index, -1 = none
    // The plan direction of the box's width from pos (radians from the x axis); its
    // depth runs to the left of it. 0 for an opening that stands free.
    double angle;
    API_Guid owner;  // the wall the opening stands in; all zero when it stands free
};

// Objects and lamps: library-part elements, laid out like openings but for the place
// of the library part index.
struct API_ObjectType {
    API_Elem_Head head;
    Int32 libInd;
    API_Coord3D pos;
    double width, depth, height;
};

// A curtain wall on its base line from begC to endC. Its panels and frames come in
// its memo, in two lists each, as many as the counts here say.
struct API_CurtainWallType {
    API_Elem_Head head;
    API_Coord begC, endC;
    double bottom, height;
    Int32 nFrames, nBoundaryFrames, nPanels, nSubPanels;
    API_SurfaceOverride surfaces[2];  // the material of frames and of panels that show the wall's
};

// A panel of a curtain wall, with its own 3D body: the box with corner origin and the
// edges edgeA, edgeB, edgeC.
struct API_CWPanelType {
    API_Elem_Head head;  // type API_CurtainWallPanelID
    API_PartMaterial surface;
    API_Coord3D origin, edgeA, edgeB, edgeC;
};

// A frame of a curtain wall, with its own 3D body: the box with corner origin and
// edges edgeA (the frame's axis), edgeB and edgeC. Its faces across edgeB show
// surfaces[0], those across edgeC surfaces[1], its ends surfaces[2].
struct API_CWFrameType {
    API_Elem_Head head;  // type API_CurtainWallFrameID
    API_PartMaterial surfaces[3];
    API_AttributeIndex innerMaterial;  // the material of the frame's cut, not shown in 3D
    API_Coord3D origin, edgeA, edgeB, edgeC;
};

struct API_Element {
    union {
        API_Elem_Head header;
        API_WallType wall;
        API_ColumnType column;
        API_SlabType slab;
        API_RoofType roof;
        API_ShellType shell;
        API_MeshType mesh;
        API_BeamSegmentType beamSegment;
        API_ColumnSegmentType columnSegment;
        API_MorphType morph;
        API_OpeningType window;
        API_OpeningType door;
        API_OpeningType skylight;
        API_ObjectType object;
        API_ObjectType lamp;
        API_CurtainWallType curtainWall;
    };
};

// Marks a field of a change mask for writing, and tells whether one is marked.
template <typename T>
void SetChangeMark(T& maskField) {
    reinterpret_cast<unsigned char*>(&maskField)[0] = 0xFF;
}
template <typename T>
bool HasChangeMark(const T& maskField) {
    return reinterpret_cast<const unsigned char*>(&maskField)[0] == 0xFF;
}

// Library part parameters.
enum API_AddParID : std::int16_t {
    APIParT_Integer = 1,
    APIParT_Length = 2,
    APIParT_Angle = 3,
    APIParT_RealNum = 4,
    APIParT_Boolean = 5,
    APIParT_PenCol = 6,
    APIParT_LineTyp = 7,
    APIParT_FillPat = 8,
    APIParT_Material = 9,  // the value is a project material index
    APIParT_CString = 10,
};

constexpr std::size_t API_NameLen = 32;
constexpr std::size_t API_ParDescriptionLen = 64;

struct API_AddParType {
    API_AddParID typeID;
    std::int16_t index;      // 1-based position in the list
    char name[API_NameLen];  // UTF-8, zero-terminated: the parameter's variable name
    double value;            // numeric value; a material index for material parameters
    // What the library part calls the parameter in its own words, as its settings
    // show it to a person ("Ramme"); zero-terminated, empty when the part gives none.
    char16_t description[API_ParDescriptionLen];
};

// A library part of the active libraries: found by its name (SearchLibPart), which
// fills its index; its default parameters come from GetLibPartParams.
struct API_LibPart {
    Int32 index;
    char16_t name[128];  // zero-terminated
};

// Memo part masks. A part is read or written when the mask names one of its bits.
// The placed frames and panels of a curtain wall are named by their own bits and, as
// a whole, by the bits for all frames and all panels; the bits of parts this host
// does not keep (segments, defaults) are accepted and change nothing.
enum : std::uint64_t {
    APIMemoMask_Polygon = 0x1,                // outlines: kept in the records here
    APIMemoMask_AddPars = 0x4,                // library part parameters
    APIMemoMask_CWallSegments = 0x00200000,   // not kept
    APIMemoMask_CWallAllFrames = 0x00400000,  // both frame lists
    APIMemoMask_CWallAllPanels = 0x00800000,  // both panel lists
    APIMemoMask_CWallFrames = 0x04000000,
    APIMemoMask_CWallPanels = 0x08000000,
    APIMemoMask_CWallBoundaryFrames = 0x10000000,
    APIMemoMask_CWallSubPanels = 0x20000000,
    APIMemoMask_MorphBody = 0x10000000000,
    APIMemoMask_MorphMaterialMap = 0x20000000000,
    APIMemoMask_All = 0xFFFFFFFFFFFFFFFF,
};

// What an element keeps beside its record. The host allocates every part it fills
// (GetElementMemo) and frees them (DisposeElementMemo); parts not read stay as they were.
struct API_ElementMemo {
    API_AddParType** params;  // a handle: its size over sizeof(API_AddParType) is the count (BMGetHandleSize)
    Modeler::MeshBody* morphBody;
    GS::Array<API_SurfaceOverride>* morphMaterialMapTable;  // one entry per polygon of morphBody
    API_CWFrameType* cWallFrames;                           // nFrames of the element record
    API_CWFrameType* cWallBoundaryFrames;                   // nBoundaryFrames
    API_CWPanelType* cWallPanels;                           // nPanels
    API_CWPanelType* cWallSubPanels;                        // nSubPanels
};
