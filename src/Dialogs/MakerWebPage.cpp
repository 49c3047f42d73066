/*
 * Opens the maker's page through the host, reading its address as UTF-8.
 */
#include "src/Dialogs/MakerWebPage.hpp"

#include "host/api/ACAPinc.hpp"

namespace vinra {

void OpenMakerWebPage() {
    ACAPI_ShellOpen(GS::UniString("open"), GS::UniString(makerWebPageAddress, CC_UTF8));
}

}  // namespace vinra
