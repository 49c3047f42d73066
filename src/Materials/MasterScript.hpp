#pragma once
// Master GDL scripts: a textured variation's surface material is defined by a small
// script in a temporary library, which the host runs when the library is loaded.
// The script is a header that sets the colour, gloss and names as GDL variables,
// followed by the template of the variation's texture.

#include <cstdint>
#include <string>

#include "host/api/GSRoot.hpp"
#include "src/Catalogue/ProductVariation.hpp"

namespace vinra {

// The folder beside the add-on file that holds one template per texture.
inline constexpr const char* templateFolderName = "CineRenderMaterials";

// Whether a text would end a GDL string or line of the script early (a double quote or
// a line break), so that the script would run other code: a variation whose material or
// texture name holds one gets no script, and an alert.
bool UnsafeInScript(const std::string& text);

// The letters of a material name that a master script, written in Windows-1252, cannot
// carry: the textured material would be named otherwise than its untextured sibling
// ("Sort ? ?" for "Sort Ω ✓"), so a variation whose name holds one gets no script, and
// an alert. Empty for a name the script carries whole.
std::u16string NotCarriedByScript(std::u16string_view name);

// Whether a texture's GSM name without its extension names a template inside the
// template folder: no folders, no way up, no drive or root. Other names get no script.
bool SafeTemplateStem(const std::string& stem);

// False when the variation gets no script (no texture, or a GSM name without an
// extension); true when a script was attempted, written or not. Failures are written
// to the session report, with an alert naming the material.
bool WriteMasterScript(const ProductVariation& variation, const std::string& folder, std::uint32_t& counter);

// A colour component (1 is full) as a script's baseR, baseG or baseB writes it: times
// 255, halves rounded down.
int ScriptComponent(double component);

// The alert for a material whose script could not be written; the name is Windows-1252.
void ReportMaterialError(const std::string& materialName);
void ReportMaterialError(const GS::UniString& materialName);

// The header lines of a script (line ends are "\n"; the file has CR LF).
std::string MasterScriptHeader(const ProductVariation& variation, const std::string& documentName,
                               const std::string& materialName);

}  // namespace vinra
