#pragma once
// The maker's web page, which a click on the maker's logo opens.

namespace vinra {

// The address of the maker's web page: a setting of the add-on, declared here only.
inline constexpr const char* makerWebPageAddress = "https://www.vinra.no/";

// Hands the maker's web page to the system's default handler with the verb "open";
// the add-on starts no browser of its own. A refusal by the system is not reported:
// the user sees no page and may click again.
void OpenMakerWebPage();

}  // namespace vinra
