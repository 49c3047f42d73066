#include "src/Materials/MaterialCreation.hpp"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cmath>

#include "host/api/ACAPinc.hpp"
#include "host/api/DG.hpp"
#include "src/Materials/LibraryFolders.hpp"
#include "src/Materials/MasterScript.hpp"
#include "src/Materials/MaterialDeletion.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Materials/TemporaryFolder.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/ac/interop/GSException.hpp"
#include "tessel/ac/interop/SynchronizationContext.hpp"

namespace vinra {

using tessel::ac::SolidFillAttribute;
using tessel::ac::SurfaceMaterialAttribute;

namespace {

constexpr short stepNameList = 17780;
constexpr short materialsStep = 1;  // "Create/Delete surface materials"
constexpr short libraryStep = 2;    // "Create/Overwrite surface definition library objects"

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

void CreateLibraryObjects(const MaterialRun& run, std::vector<std::shared_ptr<ProductVariation>>& direct) {
    const std::string folder = TemporaryLibraryFolder();
    TemporaryFolder temporary(folder);
    for (const auto& variation : run.palette)
        if (!WriteMasterScript(*variation, folder, run.masterScriptCounter)) direct.push_back(variation);
    if (run.masterScriptCounter > 0) {
        // A run cut short may have left the folder in the list: adding it would then
        // change nothing, and the host would run none of this run's scripts.
        if (LibraryListed(folder)) RemoveLibraryFolder(folder);
        AddLibraryFolder(folder);
        RemoveLibraryFolder(folder);
    }
}

void ApplyMaterialChanges(const MaterialRun& run, tessel::IProgress& progress) {
    progress.SetTotal(static_cast<double>(run.objects.Size()));
    tessel::ac::interop::SynchronizationContext::Configuration configuration;
    for (const auto& object : run.objects.Objects()) {
        configuration.Model2Api(object);
        progress.Step(1);
    }
    DeleteRemovedMaterials(run.removedMaterialNames);
}

void CreateMaterials(const MaterialRun& run) {
    using tessel::ac::interop::ResourceString;
    run.masterScriptCounter = 0;
    std::vector<std::shared_ptr<ProductVariation>> direct;
    ACAPI_CallUndoableCommand(ResourceString(stepNameList, libraryStep), [&] {
        CreateLibraryObjects(run, direct);
        return NoError;
    });
    for (const auto& variation : direct) run.objects.Add(MakeMaterial(*variation, run.baseFill));

    GSResModule module = 0;
    ACAPI_GetResourceModule(&module);
    tessel::SimpleProgress progress(DG::ModalDialog(module, progressDialogId, module).GetTitle().ToU16());
    progress.SetTotal(1);
    ProgressWindow window(progress);
    ACAPI_CallUndoableCommand(ResourceString(stepNameList, materialsStep), [&] {
        ApplyMaterialChanges(run, progress);
        return NoError;
    });
}

}  // namespace vinra
