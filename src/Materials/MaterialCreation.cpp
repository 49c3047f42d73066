#include "src/Materials/MaterialCreation.hpp"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cmath>
#include <exception>
#include <functional>

#include "host/api/ACAPinc.hpp"
#include "host/api/DG.hpp"
#include "src/Materials/LibraryFolders.hpp"
#include "src/Materials/MasterScript.hpp"
#include "src/Materials/MaterialDeletion.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Materials/TemporaryFolder.hpp"
#include "tessel/Files.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"
#include "tessel/ac/interop/GSException.hpp"
#include "tessel/ac/interop/SynchronizationContext.hpp"

namespace vinra {

using tessel::ac::SolidFillAttribute;
using tessel::ac::SurfaceMaterialAttribute;

namespace {

// The host's progress window for one run; closed however the run ends.
class ProgressWindow {
public:
    explicit ProgressWindow(tessel::SimpleProgress& progress) : progress(progress), title(progress.title) {
        Int32 phases = 1;
        ACAPI_InterfaceCommand(APIIo_InitProcessWindowID, &title, &phases);
        Int32 maximum = 100;
        ACAPI_InterfaceCommand(APIIo_SetNextProcessPhaseID, &title, &maximum);
        progress.listener = [this] {
            Int32 percent =
                static_cast<Int32>(std::min(100.0, std::round(this->progress.GetProgress() * 100)));
            Int32 maximum = 100;
            ACAPI_InterfaceCommand(APIIo_SetNextProcessPhaseID, &title, &maximum);
            ACAPI_InterfaceCommand(APIIo_SetProcessValueID, &percent, nullptr);
        };
    }
    ~ProgressWindow() {
        progress.SetFinished(true);
        progress.listener = nullptr;
        ACAPI_InterfaceCommand(APIIo_CloseProcessWindowID, nullptr, nullptr);
    }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

private:
    tessel::SimpleProgress& progress;
    GS::UniString title;
};

}  // namespace

void RunUndoableStep(short item, const std::function<void()>& body) {
    const GS::UniString name = tessel::ac::interop::ResourceString(stepNameList, item);
    std::exception_ptr failure;
    const GSErrCode err = ACAPI_CallUndoableCommand(name, [&]() -> GSErrCode {
        try {
            body();
            return NoError;
        } catch (...) {
            failure = std::current_exception();
            return APIERR_CANCEL;
        }
    });
    if (failure) std::rethrow_exception(failure);
    if (err != NoError)
        throw tessel::ac::interop::GSException(
            tessel::ac::interop::HostErrorText(
                "The undoable step failed [" + std::string(name.ToCStr(CC_UTF8)) + "]: ", err),
            err);
}

std::string TemporaryLibraryFolder() {
    IO::Location location;
    GSErrCode err = ACAPI_GetSpecialFolder(API_LocalApplicationDataFolder, &location);
    GS::UniString path;
    if (err == NoError) err = location.ToPath(&path);
    if (err != NoError) throw tessel::ac::interop::GSException("Error in GS call!", err);
    return path.ToCStr(CC_UTF8) + "/" + temporaryLibraryName;
}

std::shared_ptr<SurfaceMaterialAttribute> MakeMaterial(const ProductVariation& v,
                                                       const std::shared_ptr<SolidFillAttribute>& baseFill) {
    auto material = std::make_shared<SurfaceMaterialAttribute>();
    material->name = MaterialName(v);
    material->materialType = 0;
    material->surfaceColor = {v.color->red, v.color->green, v.color->blue};
    material->ambient = 86;
    material->diffuse = 81;
    material->specular = static_cast<std::int16_t>(v.gloss->value & 0xFFFF);
    material->specularColor = {1, 1, 1};
    material->shine = static_cast<std::int16_t>(v.gloss->value * 100);
    material->fillColorIndex = -1;
    material->fill = baseFill;
    return material;
}

// The run's temporary library; a failure is told in the add-on's words, naming the
// folder, not in the file system library's ("create_directory: File exists").
TemporaryFolder MakeTemporaryFolder(const std::string& parent) {
    try {
        return TemporaryFolder(parent);
    } catch (const boost::filesystem::filesystem_error& e) {
        const std::string where = e.path1().empty() ? parent : e.path1().string();
        const std::string kind = tessel::NotAFile(where);
        throw std::runtime_error("Cannot make the temporary library [" + where + "]: " +
                                 (kind.empty() && e.code() == boost::system::errc::file_exists
                                      ? std::string("it is a file, not a folder")
                                      : kind.empty() || kind == "a folder" ? e.code().message()
                                                                           : "it is " + kind + ", not a folder"));
    }
}

void CreateLibraryObjects(const MaterialRun& run, std::vector<std::shared_ptr<ProductVariation>>& direct) {
    const std::string parent = TemporaryLibraryFolder();
    const TemporaryFolder temporary = MakeTemporaryFolder(parent);
    const std::string& folder = temporary.Path();
    for (const auto& variation : run.palette) {
        // A material the catalogue no longer sells is the project's as it stands.
        if (variation->discontinued) continue;
        if (!WriteMasterScript(*variation, folder, run.masterScriptCounter)) direct.push_back(variation);
    }
    // A library that cannot be loaded leaves its materials undefined, and one left in
    // the list would be loaded again: either fails the step, which the host then
    // rolls back whole (list and materials).
    if (run.masterScriptCounter > 0) {
        using tessel::ac::interop::GSException;
        using tessel::ac::interop::HostErrorText;
        // A run cut short may have left its folder in the list, gone by now: a library
        // of the list inside the temporary library folder is such a leftover, since this
        // host's runs come one after the other.
        if (GSErrCode err = RemoveLibrariesWithin(parent); err != NoError)
            throw GSException(HostErrorText("Cannot unload the temporary library [" + parent + "]: ", err),
                              err);
        if (GSErrCode err = AddLibraryFolder(folder); err != NoError)
            throw GSException(HostErrorText("Cannot load the temporary library [" + folder + "]: ", err),
                              err);
        if (GSErrCode err = RemoveLibraryFolder(folder); err != NoError)
            throw GSException(HostErrorText("Cannot unload the temporary library [" + folder + "]: ", err),
                              err);
    }
}

void ApplyMaterialChanges(const MaterialRun& run, tessel::IProgress& progress) {
    progress.SetTotal(static_cast<double>(run.objects.Size()));
    tessel::ac::interop::SynchronizationContext::Configuration configuration;
    for (const auto& object : run.objects.Objects()) {
        configuration.Model2Api(object);
        progress.Step(1);
    }
    DeleteRemovedMaterials(run.removedMaterialNames,
                           run.replacements ? *run.replacements : std::map<std::u16string, std::u16string>{});
}

void CreateMaterials(const MaterialRun& run) {
    run.masterScriptCounter = 0;
    GSResModule module = 0;
    ACAPI_GetResourceModule(&module);
    tessel::SimpleProgress progress(DG::ModalDialog(module, progressDialogId, module).GetTitle().ToU16());
    progress.SetTotal(1);
    ProgressWindow window(progress);
    // One run is one undo step, whatever it makes and deletes: an undo takes back the
    // library objects, the materials and the deletions together.
    RunUndoableStep(materialsStep, [&] {
        std::vector<std::shared_ptr<ProductVariation>> direct;
        CreateLibraryObjects(run, direct);
        for (const auto& variation : direct) run.objects.Add(MakeMaterial(*variation, run.baseFill));
        ApplyMaterialChanges(run, progress);
    });
}

}  // namespace vinra
