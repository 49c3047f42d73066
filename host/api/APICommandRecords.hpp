#pragma once
// Records of the database, environment and interface commands the add-on gives.
// Layouts and values are this host's own. Besides these: 'ISSG' fills a bool (par1)
// with whether groups are suspended; 'SUSP' (ElementToolCommand, with an empty
// element list) switches group suspension over; 'INCA' takes no parameters and
// cancels the point input that waits, if any.

#include <cstdint>

#include "host/api/APIElement.hpp"

enum API_DatabaseTypeID : std::int32_t {
    APIWind_FloorPlanID = 1,
    APIWind_SectionID = 2,
    APIWind_DetailID = 3,
    APIWind_ElevationID = 4,
    APIWind_LayoutID = 5,
    APIWind_WorksheetID = 6,
};

// The current database: 'GDAT' fills it, 'CDAT' makes the one it names current.
struct API_DatabaseInfo {
    API_DatabaseTypeID typeID;
    Int32 index;  // which database of its type; 0 for the floor plan
    API_Guid databaseUnId;
};

constexpr std::size_t API_PromptLen = 256;

// Point input ('IPOI'). On the way in: the prompt (UTF-8, zero-terminated) and the
// options; reportElement 1 asks for the element under the cursor. On return: the
// clicked point and, for a click on an element, its type and GUID (type 0 when none)
// with the clicked body's offset from the element's first body and the clicked
// polygon's 0-based index within that body. A cancelled input returns APIERR_CANCEL.
struct API_GetPointType {
    char prompt[API_PromptLen];
    std::uint8_t changeFilter;
    std::uint8_t changePlane;
    std::uint8_t enableQuickSelection;
    std::uint8_t reportElement;
    API_Coord3D pos;
    API_ElemTypeID elemType;
    API_Guid elemGuid;
    Int32 bodyOffset;
    Int32 polygonIndex;
};
