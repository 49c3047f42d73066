#pragma once
// The contrast check's smallest scene on the stand-in host: a wall "Vegg" 5 m long with
// a material on its side 1, and a door "Dør" standing in it, frame and leaf in one
// material.

#include "host/sim/ElementSpec.hpp"
#include "host/sim/Host.hpp"

namespace testing_support {

// The door's guid.
inline API_Guid WallWithDoor(host::sim::Host& host, API_AttributeIndex wallSide1, API_AttributeIndex door) {
    using host::sim::ElementSpec;
    host::sim::StoredElement w = ElementSpec::Wall({0, 0}, {5, 0}, 0.2, 2.7);
    w.record.wall.surfaces[0] = {wallSide1, 1};
    w.elementID = "Vegg";
    const API_Guid wall = host.AddElement(w);
    host::sim::StoredElement d = ElementSpec::OpeningInWall(
        API_DoorID, 1, *host.Element(wall), 1.5, 0, 0.9, 2.1, 0,
        {ElementSpec::Parameter("frameMaterial", APIParT_Material, door),
         ElementSpec::Parameter("fillMaterial", APIParT_Material, door)});
    d.elementID = "Dør";
    return host.AddElement(d);
}

}  // namespace testing_support
