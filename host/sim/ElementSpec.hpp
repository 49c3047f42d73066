#pragma once
// Ready-made elements for setting up a project (Host::AddElement): each gives the
// record of its kind with its geometry; surface overrides, parameters and the base
// material are the caller's to set. Lengths are metres, angles radians.

#include <string>
#include <vector>

#include "host/sim/StoredElement.hpp"

namespace host::sim {

// Where a window or door stands in its wall, as a rectangle of the wall's faces: s
// along the reference line from its start, z up from the wall's bottom.
struct WallSpan {
    double s0, s1, z0, z1;
};

class ElementSpec {
public:
    static StoredElement Wall(API_Coord begC, API_Coord endC, double thickness, double height,
                              bool flipped = false, double bottom = 0);
    static StoredElement Column(API_Coord origin, double width, double depth, double bottom, double height);
    static StoredElement Slab(const API_Box& outline, double level, double thickness);
    static StoredElement SlabWithHole(const API_Box& outline, const API_Box& hole, double level,
                                      double thickness);
    static StoredElement Roof(API_Coord pivotBeg, API_Coord pivotEnd, double depth, double slopeAngle,
                              double pivotLevel, double thickness, double eavesOverhang,
                              std::int16_t roofClass = 1, std::int16_t overhangKind = 1);
    static StoredElement Shell(const API_Box& outline, double level, double thickness);
    static StoredElement Mesh(const API_Box& outline, double level, double skirt, std::int16_t bodyKind);
    static StoredElement BeamSegment(API_Coord begC, API_Coord endC, double level, double width,
                                     double height);
    static StoredElement ColumnSegment(API_Coord origin, double width, double depth, double bottom,
                                       double height);
    // A morph of the given mesh; its per-face table starts with no face overridden.
    static StoredElement Morph(const Modeler::MeshBody& body);
    // A closed box mesh from its lowest corner: 6 faces sharing 12 edges.
    static Modeler::MeshBody BoxMesh(API_Coord3D origin, double dx, double dy, double dz);
    // An open, flat mesh at height z of columns x rows square faces of the given size.
    static Modeler::MeshBody GridMesh(int columns, int rows, double size, double z = 0);
    // A window, door, skylight, object or lamp of a library part, as a box from pos.
    static StoredElement LibraryPart(API_ElemTypeID type, Int32 libInd, API_Coord3D pos, double width,
                                     double depth, double height, std::vector<API_AddParType> params = {});
    // A window or door standing in a wall of the project (given with its GUID): its
    // middle at distance along from the wall's reference line start, its sill lower
    // above the wall's bottom, its depth the wall's thickness when 0, centred in it.
    // The host checks at AddElement that it fits the wall.
    static StoredElement OpeningInWall(API_ElemTypeID type, Int32 libInd, const StoredElement& wall,
                                       double along, double lower, double width, double height,
                                       double depth = 0, std::vector<API_AddParType> params = {});
    static WallSpan SpanInWall(const API_WallType& wall, const API_OpeningType& opening);
    // A library part's parameter; description is what the part calls it ("Ramme").
    static API_AddParType Parameter(const std::string& name, API_AddParID type, double value,
                                    const std::u16string& description = {});
    // A curtain wall on its base line, divided into columns x rows cells. Each cell
    // holds a panel (the top row's are its sub-panels); between the cells stand the
    // mullions and transoms (its frames), around them its boundary frames. Every part
    // takes the wall's materials until given its own.
    static StoredElement CurtainWall(API_Coord begC, API_Coord endC, double bottom, double height,
                                     int columns, int rows);
};

}  // namespace host::sim
