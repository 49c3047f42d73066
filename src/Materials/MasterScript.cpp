/*
 * Turns a textured product variation into a GDL script: header lines that set colour, gloss and
 * names, then the text of the texture's template. WriteMasterScript checks the names, reads the
 * template and writes the file, and each failure it meets is told in the session report and by an
 * alert. Its result decides who makes the material: on false the caller creates it directly, on
 * true it does not, even if no script was written. Text is joined with bare LF and gets CR LF just
 * before writing. The caller's counter numbers the scripts of a run.
 */
#include "src/Materials/MasterScript.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/api/ACAPinc.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tessel/Files.hpp"
#include "tessel/OutputFile.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"

namespace vinra {

namespace {

// Takes UTF-8; false keeps the text in the session report with no dialog, where
// ReportMaterialError passes true to alert the user.
void Report(const std::string& text) { ACAPI_WriteReport(GS::UniString(text, CC_UTF8), false); }

// A template is a few kilobytes; a file far beyond is not one.
constexpr std::size_t maxTemplateBytes = std::size_t(16) << 20;


// Text read as text: CR LF pairs are line breaks.
std::string WithoutCarriageReturns(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) result.push_back(text[i]);
    return result;
}

// Text written as text: every line break is CR LF.
std::string WithCarriageReturns(const std::string& text) {
    std::string result;
    // Room for one added CR per 16 characters; shorter lines merely make the string grow.
    result.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') result.push_back('\r');
        result.push_back(c);
    }
    return result;
}

}  // namespace

bool UnsafeInScript(const std::string& text) { return text.find_first_of("\"\r\n") != std::string::npos; }

std::u16string NotCarriedByScript(std::u16string_view name) { return tessel::NotInWindows1252(name); }

// Taking off a half before rounding up sends exact halves down: 0.5 gives 127.5, then 127, while
// 0.25 gives 63.75, then 63.25, then 64. Nothing is clamped, so a component above 1 gives more
// than 255.
int ScriptComponent(double component) { return static_cast<int>(std::ceil(component * 255.0 - 0.5)); }

bool SafeTemplateStem(const std::string& stem) {
    if (stem.empty() || stem.find_first_of("/\\") != std::string::npos) return false;
    // Refuses two dots anywhere, so "a..b" fails too, while "oak.v2" passes.
    if (stem.find("..") != std::string::npos) return false;
    if (stem.size() >= 2 && stem[1] == ':') return false;
    return true;
}

// Names go between the quotes unescaped, so the caller must have passed them through
// UnsafeInScript. The template follows these lines and can therefore use the variables.
std::string MasterScriptHeader(const ProductVariation& v, const std::string& documentName,
                               const std::string& materialName) {
    std::ostringstream header;
    header << "! Document name: master_gdl_" << documentName << "\n\n";
    header << "baseR = " << ScriptComponent(v.color->red) << "\n";
    header << "baseG = " << ScriptComponent(v.color->green) << "\n";
    header << "baseB = " << ScriptComponent(v.color->blue) << "\n";
    header << "lumin = " << LuminanceText(v.color->luminance) << "\n";
    header << "gloss = " << v.gloss->value << "\n";
    header << "material_name = \"" << materialName << "\"\n";
    header << "texture_name = \"" << tessel::ToUtf8(v.color->Id()) << "_" << tessel::ToUtf8(v.texture->Id())
           << "\"\n\n";
    return header.str();
}

void ReportMaterialError(const std::string& materialName) {
    ReportMaterialError(GS::UniString(materialName, CC_WinWestern));
}

void ReportMaterialError(const GS::UniString& materialName) {
    GS::UniString text("There was an I/O error while creating the material [");
    text += materialName;
    text += GS::UniString("].\nFor further details see 'File -> Info -> Session Report'!");
    ACAPI_WriteReport(text, true);
}

bool WriteMasterScript(const ProductVariation& v, const std::string& folder, std::uint32_t& counter) {
    if (v.texture->Id() == u"no") return false;
    const std::string& gsm = v.texture->gsm;
    const std::size_t dot = gsm.rfind('.');
    // The last dot counts: "oak.v2.gsm" has the stem "oak.v2". These early returns come before the
    // counter moves, so a run without textures leaves it at 0 and the caller skips the library
    // steps.
    if (gsm.empty() || dot == std::string::npos) return false;

    // The number is used up even if a check below refuses the variation: from 3, the name is
    // "material3" and the counter 4, with or without a file.
    const std::string documentName = "material" + std::to_string(counter++);
    const std::string materialName = tessel::ToWindows1252(MaterialName(v));
    // Must stay the same text as MasterScriptHeader builds for texture_name, or the check below
    // would test something other than what is written.
    const std::string textureName = tessel::ToUtf8(v.color->Id()) + "_" + tessel::ToUtf8(v.texture->Id());
    if (UnsafeInScript(materialName) || UnsafeInScript(textureName)) {
        Report("Master script not written [" + tessel::ToUtf8(MaterialName(v)) +
               "]: a material or texture name holds a double quote or a line break\n");
        ReportMaterialError(materialName);
        return true;
    }
    // Asks the UTF-16 name, since the converted one no longer shows which letters were lost.
    if (const std::u16string lacking = NotCarriedByScript(MaterialName(v)); !lacking.empty()) {
        Report("Master script not written [" + tessel::ToUtf8Lossy(MaterialName(v)) +
               "]: the material name holds letters a master script cannot carry (" + tessel::ToUtf8Lossy(lacking) +
               ")\n");
        ReportMaterialError(GS::UniString(MaterialName(v)));  // its own letters, not the script's
        return true;
    }
    std::string content = MasterScriptHeader(v, documentName, materialName);

    const std::string stem = gsm.substr(0, dot);
    const std::string templatePath =
        tessel::ac::interop::AddOnFolder() + "/" + templateFolderName + "/" + stem + ".masterscript";
    // Has to precede the read; the path built above serves only the message until the stem has
    // passed.
    if (!SafeTemplateStem(stem)) {
        Report("Error while opening master script file [" + templatePath +
               "]: the name leaves the template folder\n");
        ReportMaterialError(materialName);
        return true;
    }
    std::string templateText;
    try {
        // A FIFO in the folder would wait for ever inside the host, a folder fail the run.
        templateText = tessel::ReadRegularFile(templatePath, maxTemplateBytes);
    } catch (const tessel::FileReadError& e) {
        Report("Error while opening master script file [" + templatePath + "]: " + e.what() + "\n");
        ReportMaterialError(materialName);
        return true;
    }
    content += WithoutCarriageReturns(templateText);

    const std::string scriptPath = folder + "/" + documentName + ".gdl";
    tessel::OutputFile script(scriptPath);
    if (!script.IsOpen()) {
        Report("Error while opening temporary master GDL file [" + scriptPath + "]: " + script.ErrorText() + "\n");
        ReportMaterialError(materialName);
    }
    // Checked to the end: a full disk may refuse the bytes only when they are written
    // out at the close, and a script cut short would define a wrong material, or none
    // without a word. It is removed before the host loads it, and the user told.
    const bool opened = script.IsOpen();
    // The added line break ends the template's last line even if the file does not. Finish runs
    // only after a successful Write.
    if (!script.Write(WithCarriageReturns(content + "\n")) || !script.Finish()) {  // also when it never opened
        Report("Error while writing temporary master GDL file [" + scriptPath + "]: " + script.ErrorText() + "\n");
        // A script that never opened has had its alert above, so this avoids a second one and
        // removes only a file this call opened.
        if (opened) {
            script.Remove();
            ReportMaterialError(materialName);
        }
    }
    return true;
}

}  // namespace vinra
