#pragma once
// The host and the model keep the same 16 GUID bytes in different orders: the model
// keeps the fields big-endian, as the GUID's text form reads. The permutation
// (bytes 0-3, 4-5 and 6-7 each reversed) is its own inverse.

#include <string>

#include "host/api/APIdefs.hpp"
#include "tessel/ac/Attribute.hpp"

namespace tessel::ac::interop {

Guid ToModelGuid(const API_Guid& guid);
API_Guid ToHostGuid(const Guid& guid);

// The host GUID of a text in the usual form, braces optional:
// "{c548a432-7983-44cd-9ab6-b64df127c178}". Throws TesselException "Invalid GUID
// text: " followed by the text for anything else.
API_Guid HostGuidFromText(const std::string& text);

}  // namespace tessel::ac::interop
