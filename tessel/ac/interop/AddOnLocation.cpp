/*
 * Asks the host for the add-on's own location and resource strings, and turns a failed call into a
 * GSException. Each step runs only while err is still NoError, so the code thrown is that of the
 * first failure.
 */
#include "tessel/ac/interop/AddOnLocation.hpp"

#include "host/api/ACAPinc.hpp"
#include "tessel/ac/interop/GSException.hpp"

namespace tessel::ac::interop {

std::string AddOnFolder() {
    IO::Location location;
    GSErrCode err = ACAPI_GetOwnLocation(&location);
    // Drops the file's own name, which leaves the enclosing folder.
    if (err == NoError) err = location.DeleteLastLocalName();
    GS::UniString path;
    if (err == NoError) err = location.ToPath(&path);
    if (err != NoError) throw GSException("Error in GS call!", err);
    return path.ToCStr(CC_UTF8);
}

GS::UniString ResourceString(short listID, short index) {
    GSResModule module = 0;
    GSErrCode err = ACAPI_GetResourceModule(&module);
    GS::UniString text;
    if (err == NoError) err = ACAPI_GetResourceString(module, listID, index, &text);
    // A failed module query ends here too; list 320, index 3 gives "Missing resource string
    // 320/3".
    if (err != NoError)
        throw GSException("Missing resource string " + std::to_string(listID) + "/" + std::to_string(index),
                          err);
    return text;
}

}  // namespace tessel::ac::interop
