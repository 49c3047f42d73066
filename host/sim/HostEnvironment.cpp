// The stand-in host's library list, its running of master scripts, the progress
// window and the operating system's folders.

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cmath>
#include <fstream>
#include <iterator>

#include "host/sim/GdlScript.hpp"
#include "host/sim/Host.hpp"

namespace host::sim {

namespace {

// GS::UniString hands out a converted string, so the path is returned as a std::string of its own
// in UTF-8, the form in which this host compares and opens paths.
std::string PathOf(const IO::Location& location) {
    GS::UniString path;
    location.ToPath(&path);
    return path.ToCStr(CC_UTF8);
}

// Two records count as the same library when the texts of their paths are equal, whatever else in
// them differs.
bool Listed(const std::vector<API_LibraryInfo>& libraries, const std::string& path) {
    return std::any_of(libraries.begin(), libraries.end(),
                       [&](const API_LibraryInfo& library) { return PathOf(library.location) == path; });
}

}  // namespace

GSErrCode Host::GetSpecialFolder(API_SpecialFolderID folder, IO::Location* location) const {
    if (location == nullptr) return APIERR_BADPARS;
    // A data folder that has not been set is answered like an unknown folder id. In both cases
    // *location keeps its old value.
    if (folder != API_LocalApplicationDataFolder || localDataFolder.empty()) return APIERR_BADID;
    *location = IO::Location(GS::UniString(localDataFolder, CC_UTF8));
    return NoError;
}

GSErrCode Host::ShellOpen(const GS::UniString& verb, const GS::UniString& address) {
    if (address.IsEmpty()) return APIERR_BADPARS;
    // The call is only recorded, with both texts in UTF-8; nothing is launched.
    openedAddresses.push_back({verb.ToCStr(CC_UTF8), address.ToCStr(CC_UTF8)});
    return NoError;
}

GSErrCode Host::EnvironmentCommand(API_EnvironmentID code, void* par1, void*) {
    // Answered ahead of the Log call below, unlike the other codes handled here.
    if (code == APIEnv_IsSuspendGroupOnID) return IsSuspendGroupOn(par1);
    Log("EnvironmentCommand");
    if (code == APIEnv_GetLibrariesID) {
        auto* list = static_cast<GS::Array<API_LibraryInfo>*>(par1);
        if (list == nullptr) return APIERR_BADPARS;
        // The caller's array may hold old entries. It is emptied first, so that it ends up with
        // exactly the project's libraries, in their order.
        list->Clear();
        for (const API_LibraryInfo& library : project.libraries) list->Push(library);
        return NoError;
    }
    if (code == APIEnv_SetLibrariesID) {
        const auto* list = static_cast<const GS::Array<API_LibraryInfo>*>(par1);
        if (list == nullptr) return APIERR_BADPARS;
        // A preset error ends the call before the project's list is touched and before any script
        // runs.
        if (setLibrariesError != NoError) return setLibrariesError;
        // The old list has to be copied before assign replaces it, since it tells which libraries
        // are new. Going from {A, B} to {B, C} runs the scripts of C alone: B was listed already,
        // and A just drops out.
        const std::vector<API_LibraryInfo> before = project.libraries;
        // The whole new list is in place before the first script runs, because DefineMaterial
        // looks for textures in project.libraries.
        project.libraries.assign(list->begin(), list->end());
        // A library that comes into the list is loaded: its master scripts run.
        for (const API_LibraryInfo& library : project.libraries)
            if (!Listed(before, PathOf(library.location))) RunMasterScripts(PathOf(library.location));
        return NoError;
    }
    return APIERR_NOTSUPPORTED;
}

// Runs the .gdl files that lie directly in the folder, without going into subfolders, and defines
// the materials they give.
void Host::RunMasterScripts(const std::string& folder) {
    namespace fs = boost::filesystem;
    // With an error code the directory calls report failures instead of throwing. A missing folder
    // yields no scripts, and a listing that breaks off keeps those found so far.
    boost::system::error_code error;
    std::vector<fs::path> scripts;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().extension() == ".gdl") scripts.push_back(entry->path());
    // A directory is listed in no fixed order. Sorting makes runs repeatable, which matters
    // because a later script overwrites a material of the same name from an earlier one.
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& script : scripts) {
        // Noted before the script is read and run, so a script that fails is in the list too.
        masterScriptsRun.push_back(script.string());
        std::ifstream in(script.string(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
            // Library parts are in the Windows-1252 code page.
            GdlResult result = RunGdlScript(GS::UniString(bytes, CC_WinWestern).ToU16());
            for (const GdlMaterial& material : result.materials) DefineMaterial(material);
        } catch (const GdlError& e) {
            // The exception carries materials as well, and these are defined before the failure is
            // reported. The loop then goes on with the next script.
            for (const GdlMaterial& material : e.Defined().materials) DefineMaterial(material);
            WriteReport(
                GS::UniString("Cannot run the library part " + script.filename().string() + ": " + e.what(),
                              CC_UTF8),
                false);
        }
    }
}

// Fills an attribute record from the script's material and stores it under the material's name,
// which decides between overwriting and appending.
void Host::DefineMaterial(const GdlMaterial& m) {
    // Rounds to the nearest whole percent. A plain cast would cut 0.29 * 100, which is
    // 28.999999999999996 in floating point, down to 28; lround gives 29.
    auto percent = [](double coefficient) {
        return static_cast<std::int16_t>(std::lround(coefficient * 100));
    };
    API_Attribute record;
    ZeroRecord(record);
    API_MaterialType& r = record.material;
    r.head.typeID = API_MaterialID;
    r.mtype = m.type;
    r.surfaceRGB = {m.surface[0], m.surface[1], m.surface[2]};
    r.specularRGB = {m.specularColor[0], m.specularColor[1], m.specularColor[2]};
    r.emissionRGB = {m.emission[0], m.emission[1], m.emission[2]};
    r.ambientPc = percent(m.ambient);
    r.diffusePc = percent(m.diffuse);
    r.specularPc = percent(m.specular);
    r.transpPc = percent(m.transparency);
    r.shine = percent(m.shining);
    r.transpAtt = percent(m.transparencyAttenuation);
    r.emissionAtt = percent(m.emissionAttenuation);
    r.ifill = m.fill;
    r.fillCol = static_cast<std::int16_t>(m.fillColor);
    if (m.texture != nullptr) {
        r.texture.status = static_cast<std::int16_t>(m.texture->mask);
        r.texture.xSize = m.texture->width;
        r.texture.ySize = m.texture->height;
        r.texture.rotAng = m.texture->angle;
        // Cut to API_TextureNameLength characters, which bounds the copy into the record. The
        // search below and the report use the shortened name too.
        const std::u16string file = m.texture->file.substr(0, API_TextureNameLength);
        std::copy(file.begin(), file.end(), r.texture.fileName);
        // Looks for the file directly in each library's folder and stops asking the disk after the
        // first hit. A missing texture is only reported; the material is still defined.
        bool found = false;
        for (const API_LibraryInfo& library : project.libraries)
            found = found || boost::filesystem::exists(PathOf(library.location) + "/" +
                                                       GS::UniString(file).ToCStr(CC_UTF8));
        if (!found)
            WriteReport(GS::UniString("Missing texture " + GS::UniString(file).ToCStr(CC_UTF8) +
                                          " of the material " + GS::UniString(m.name).ToCStr(CC_UTF8),
                                      CC_UTF8),
                        false);
    }
    // The host's own definition: created, or overwritten under the same name.
    const GS::UniString name(m.name);
    // Attribute indexes count from 1 and 0 means not found, so index 3 is slot 2 of the list.
    if (API_AttributeIndex existing = FindByName(project.materials, name); existing != 0) {
        AttributeSlot& slot = project.materials[existing - 1];
        record.header.index = existing;
        // The overwritten material keeps its index and guid, so whatever refers to it by either
        // still finds it.
        record.header.guid = slot.record.header.guid;
        slot.record = record;
        return;
    }
    AttributeSlot slot;
    // Taken before the slot is appended: with four materials in the list the new one gets index 5.
    record.header.index = static_cast<API_AttributeIndex>(project.materials.size() + 1);
    record.header.guid = NewGuid();
    slot.record = record;
    slot.name = name;
    project.materials.push_back(slot);
    NoteAppended(project.materials);
}

// Progress calls are recorded as a short code, a text and a number. progressOpen carries their
// order from call to call: a phase or a value is accepted only between opening and closing the
// window.
GSErrCode Host::InterfaceCommand(API_InterfaceCommandID code, void* par1, void* par2) {
    switch (code) {
        case APIIo_InitProcessWindowID: {
            const auto* title = static_cast<const GS::UniString*>(par1);
            const auto* phases = static_cast<const Int32*>(par2);
            // Both parameters are optional: a null title is recorded as an empty text and a null
            // phase count as 0.
            progress.push_back({"IPWD", title ? title->ToCStr(CC_UTF8) : "", phases ? *phases : 0});
            progressOpen = true;
            return NoError;
        }
        case APIIo_SetNextProcessPhaseID: {
            const auto* title = static_cast<const GS::UniString*>(par1);
            const auto* maximum = static_cast<const Int32*>(par2);
            if (!progressOpen) return APIERR_GENERAL;
            progress.push_back({"SPRP", title ? title->ToCStr(CC_UTF8) : "", maximum ? *maximum : 0});
            return NoError;
        }
        case APIIo_SetProcessValueID: {
            const auto* value = static_cast<const Int32*>(par1);
            // The value has no default as the title and maximum have, so null is an error, and
            // nothing is recorded then.
            if (!progressOpen || value == nullptr) return APIERR_GENERAL;
            progress.push_back({"SPRV", "", *value});
            return NoError;
        }
        case APIIo_GetPointID: return GetPoint(static_cast<API_GetPointType*>(par1));
        case APIIo_CancelInputID:
            Log("InterfaceCommand INCA");
            pointInput.Cancel();
            return NoError;
        case APIIo_CloseProcessWindowID:
            // Closing is recorded and succeeds even when no window is open.
            progress.push_back({"CPWD", "", 0});
            progressOpen = false;
            return NoError;
        default: return APIERR_NOTSUPPORTED;
    }
}

}  // namespace host::sim
