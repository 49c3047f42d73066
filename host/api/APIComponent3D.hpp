#pragma once
// The host's 3D model as the add-on reads it: bodies numbered across the model, and
// within the body read last its polygons, polygon edges, edges, vertices and vectors,
// numbered from 1; materials numbered across the model. Layouts are this host's own.

#include <cstdint>

#include "host/api/APIdefs.hpp"

// The bodies of an element (or of a curtain-wall panel or frame) in the 3D model:
// the first and last body index, both included. An element without bodies gives
// APIERR_NO3D.
struct API_ElemInfo3D {
    Int32 fbody, lbody;
};

enum API_3DTypeID : std::int32_t {
    API_Zombie3DID = 0,
    API_BodyID = 1,
    API_PgonID = 2,
    API_PedgID = 3,
    API_EdgeID = 4,
    API_VertID = 5,
    API_VectID = 6,
    API_UmatID = 7,
};

// Which component to read: kind and index. A body that was deleted reads as
// APIERR_DELETED; the parts of a body can be read only after the body.
struct API_3D_Head {
    API_3DTypeID typeID;
    Int32 index;
};

struct API_BodyType {
    API_3D_Head head;
    Int32 nPgon, nPedg, nEdge, nVert, nVect;
    std::int16_t iumat;                        // the body's material (a 3D material index)
    float xMin, yMin, zMin, xMax, yMax, zMax;  // bounding box
    API_Guid elemGuid;  // the element, or curtain-wall panel or frame, the body belongs to
};

struct API_PgonType {
    API_3D_Head head;
    std::int16_t iumat;  // the polygon's material (a 3D material index)
    Int32 ivect;         // normal vector index; negative: the stored vector negated
    Int32 fpedg, lpedg;  // first and last polygon edge
};

// One entry of a polygon's edge list: a signed edge index, negative when the polygon
// walks the edge from its second vertex to its first; 0 separates contours.
struct API_PedgType {
    API_3D_Head head;
    Int32 pedg;
};

struct API_EdgeType {
    API_3D_Head head;
    Int32 vert1, vert2;  // vertex indices within the body
    Int32 pgon1, pgon2;  // the polygons on either side; 0 = none
};

struct API_VertType {
    API_3D_Head head;
    double x, y, z;
};

struct API_VectType {
    API_3D_Head head;
    double x, y, z;
};

constexpr std::size_t API_UMatNameLen = 32;

// A material of the 3D model: the attribute's record (its header's index is 0: the
// attribute is found by its name) and its name in a fixed field of 32 bytes, UTF-8,
// cut at a character boundary to fit with its terminating zero.
struct API_UmatType {
    API_3D_Head head;
    API_MaterialType mater;
    char name[API_UMatNameLen];
};

struct API_Component3D {
    union {
        API_3D_Head header;
        API_BodyType body;
        API_PgonType pgon;
        API_PedgType pedg;
        API_EdgeType edge;
        API_VertType vert;
        API_VectType vect;
        API_UmatType umat;
    };
};
