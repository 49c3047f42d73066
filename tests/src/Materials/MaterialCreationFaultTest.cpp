// "Lag materialer" with a host that fails: a fault is injected at each host call of
// the run in turn, and at each file write of the master scripts, and after each run
// the project must be sound. Nothing crosses the host's frames; each undoable step
// either completed or left the project exactly as before it; the undo history holds
// only completed steps; no attribute definition is left undisposed; the temporary
// library is gone, also from the library list; the progress window is closed; and a
// run that did not do everything says what failed in the session report.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/sim/Host.hpp"
#include "src/Controllers/ColorManagerController.hpp"
#include "src/Materials/LibraryFolders.hpp"
#include "src/Materials/MaterialCreation.hpp"
#include "src/Materials/MaterialName.hpp"
#include "tessel/OutputFile.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"
#include "tests/support/Scratch.hpp"

namespace {

using namespace vinra;
namespace fs = boost::filesystem;
using host::sim::AttributeSlot;
using host::sim::Project;
using Variation = std::shared_ptr<ProductVariation>;

bool SameSlots(const std::vector<AttributeSlot>& a, const std::vector<AttributeSlot>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        API_Attribute ra = a[i].record, rb = b[i].record;
        ra.header.uniStringNamePtr = rb.header.uniStringNamePtr = nullptr;
        if (a[i].name != b[i].name || a[i].deleted != b[i].deleted || a[i].definitions != b[i].definitions ||
            std::memcmp(&ra, &rb, sizeof ra) != 0)
            return false;
    }
    return true;
}

std::vector<std::string> LibraryPaths(const Project& project) {
    std::vector<std::string> paths;
    for (const API_LibraryInfo& library : project.libraries) {
        GS::UniString path;
        library.location.ToPath(&path);
        paths.push_back(path.ToCStr(CC_UTF8));
    }
    return paths;
}

bool SameProject(const Project& a, const Project& b) {
    return SameSlots(a.fills, b.fills) && SameSlots(a.materials, b.materials) &&
           LibraryPaths(a) == LibraryPaths(b);
}

// A project with materials of an earlier run, and a colour manager opened on it in
// which two of them were taken off the list and an untextured and a textured
// variation added: the run to fail creates, overwrites, scripts and deletes.
class Scene {
public:
    explicit Scene(const fs::path& localData) {
        host.LoadResources(host::sim::InstalledAddOnFolder() + "/Resources");
        host.SetOwnLocation(host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder()));
        host.SetLocalApplicationDataFolder(localData.string());
        LoadNameSeparator();
        if (LoadTextureLibrary() != NoError) throw std::runtime_error("no texture library");

        ColorManagerController earlier("vinra_product_db.xml");
        std::vector<Variation> untextured, textured;
        // Three untextured variations, and three textured ones of different textures.
        for (const Variation& v : earlier.Catalogue().Variations()) {
            if (v->texture->Id() == u"no") {
                if (untextured.size() < 3) untextured.push_back(v);
            } else if (textured.size() < 3 &&
                       std::none_of(textured.begin(), textured.end(),
                                    [&](const Variation& t) { return t->texture->Id() == v->texture->Id(); })) {
                textured.push_back(v);
            }
        }
        if (untextured.size() < 3 || textured.size() < 3) throw std::runtime_error("catalogue too small");
        earlier.palette = {untextured[0], untextured[1], textured[0], textured[1]};
        earlier.CreateMaterials();

        controller = std::make_unique<ColorManagerController>("vinra_product_db.xml");
        for (const Variation& v : controller->palette)
            if (v->Name() == untextured[1]->Name() || v->Name() == textured[1]->Name()) removed.push_back(v);
        for (const Variation& v : removed) controller->RemoveFromPalette(v);
        controller->palette.push_back(Find(untextured[2]));
        controller->palette.push_back(Find(textured[2]));
        host.ClearSessionReport();
    }
    ~Scene() { nameSeparator.clear(); }

    // The same variation in the controller's own catalogue.
    Variation Find(const Variation& v) const {
        for (const Variation& w : controller->Catalogue().Variations())
            if (w->Name() == v->Name()) return w;
        throw std::runtime_error("variation not found");
    }

    const AttributeSlot* Material(const ProductVariation& v) const {
        const std::u16string name = MaterialName(v);
        for (const AttributeSlot& slot : host.CurrentProject().materials)
            if (!slot.deleted && slot.name.ToU16() == name) return &slot;
        return nullptr;
    }
    // Whether the session report names the material.
    bool Named(const ProductVariation& v) const {
        const std::string name = GS::UniString(MaterialName(v)).ToCStr(CC_UTF8);
        return std::any_of(host.SessionReport().begin(), host.SessionReport().end(), [&](const auto& entry) {
            return std::string(entry.text.ToCStr(CC_UTF8)).find(name) != std::string::npos;
        });
    }

    host::sim::Host host;
    std::unique_ptr<ColorManagerController> controller;
    std::vector<Variation> removed;
};

constexpr const char* materialsStep = "Create/Delete surface materials";

// Ties the add-on's file writes to the stand-in host's fault injection while it lives.
struct FileWriteFaults {
    explicit FileWriteFaults(host::sim::Host& host) {
        tessel::OutputFile::SetFaultHook(
            [&host](const std::string&) { return host.Faults().BeforeFileWrite(); });
    }
    ~FileWriteFaults() { tessel::OutputFile::SetFaultHook(nullptr); }
};

enum class FaultKind { HostCall, FileWrite };

class MaterialCreationFaultTest : public ::testing::Test {
protected:
    // Runs the create action with one fault planned and checks everything after it;
    // false when the planned fault was beyond the run (nothing was injected).
    bool RunWithFault(FaultKind kind, std::size_t n, GSErrCode code) {
        Scene scene(scratch.path / "LocalAppData");
        FileWriteFaults writes(scene.host);
        const Project before = scene.host.CurrentProject();
        const std::vector<std::string> historyBefore = scene.host.UndoHistory();
        const std::size_t scriptsBefore = scene.host.MasterScriptsRun().size();
        auto& faults = scene.host.Faults();
        faults.Reset();
        if (kind == FaultKind::HostCall) {
            faults.FailCall(n, code);
        } else {
            faults.FailFileWrite(n);
        }
        const bool succeeded = tessel::ac::interop::RunGuarded([&] { scene.controller->CreateMaterials(); });
        const bool injected =
            kind == FaultKind::HostCall ? !faults.Injected().empty() : faults.FileWrites() >= n;
        const std::vector<host::sim::FaultInjection::Fault> fired = faults.Injected();
        const std::size_t escaped = faults.ExceptionsThroughHost();
        faults.Reset();  // the checks below call the host too
        const std::string what =
            (kind == FaultKind::HostCall ? "host call " : "file write ") + std::to_string(n) +
            (fired.empty() ? std::string()
                           : " (" + host::sim::FaultInjection::OperationName(fired[0].slot) + ")");
        SCOPED_TRACE(what);
        std::string report;
        for (const auto& entry : scene.host.SessionReport())
            report += (entry.alert ? "[alert] " : "") + std::string(entry.text.ToCStr(CC_UTF8)) + "\n";
        SCOPED_TRACE(report);

        EXPECT_EQ(escaped, 0u);
        EXPECT_EQ(scene.host.OpenDefinitions(), 0);
        const std::string temporary = TemporaryLibraryFolder();
        EXPECT_FALSE(fs::exists(temporary));
        const auto libraries = LibraryPaths(scene.host.CurrentProject());
        // Neither the folder nor the run's own folder inside it stays listed.
        EXPECT_EQ(std::count_if(libraries.begin(), libraries.end(),
                                [&](const std::string& library) { return library.rfind(temporary, 0) == 0; }),
                  0);
        // Only a failure to close the window itself may leave it open.
        const bool closeFailed =
            !fired.empty() &&
            fired[0].slot == host::sim::FaultInjection::SlotOf(&API_FunctionTable::InterfaceCommand) &&
            !scene.host.ProgressWindow().empty() && scene.host.ProgressWindow().back().command != "CPWD";
        if (!closeFailed) {
            EXPECT_FALSE(scene.host.ProgressWindowOpen());
        }

        // The history grew by the run's one step when it completed, else not at all: its
        // library objects, materials and deletions are undone together.
        const std::vector<std::string> history = scene.host.UndoHistory();
        const std::vector<std::string> added(history.begin() + historyBefore.size(), history.end());
        const bool materialsDone = added == std::vector<std::string>{materialsStep};
        const bool libraryDone = materialsDone;
        EXPECT_TRUE(added.empty() || materialsDone);

        // A completed step did all it had to, or the session report names what it
        // could not do: every variation of the list has its material or is named in
        // the report; the removed ones are gone.
        bool everythingDone = libraryDone && materialsDone;
        for (const Variation& v : scene.controller->palette) {
            const bool textured = v->texture->Id() != u"no";
            const bool made = scene.Material(*v) != nullptr;
            const bool stepDone = textured ? libraryDone : materialsDone;
            if (stepDone) {
                EXPECT_TRUE(made || scene.Named(*v)) << tessel::ToUtf8(std::u16string(v->Name()));
            }
            everythingDone = everythingDone && made;
        }
        for (const Variation& v : scene.removed) {
            if (materialsDone) {
                EXPECT_EQ(scene.Material(*v), nullptr);
            }
            everythingDone = everythingDone && scene.Material(*v) == nullptr;
        }
        // What is not done is said, unless writing the report was what failed.
        const bool reportFailed = !fired.empty() && fired[0].slot == host::sim::FaultInjection::SlotOf(
                                                                         &API_FunctionTable::WriteReport);
        if (!everythingDone && !reportFailed) {
            EXPECT_TRUE(
                std::any_of(scene.host.SessionReport().begin(), scene.host.SessionReport().end(),
                            [](const host::sim::ReportEntry& entry) { return !entry.text.IsEmpty(); }));
        }
        if (!succeeded && !reportFailed) {
            EXPECT_NE(report.find("LOAD FAILED"), std::string::npos);
        }

        // The script cut short (scripts are numbered from 0 in the order they are
        // written) was removed before the host loaded the library: the host ran no part
        // of it, and ran the other one.
        if (kind == FaultKind::FileWrite && injected) {
            std::vector<std::string> ran;
            const std::vector<std::string>& scripts = scene.host.MasterScriptsRun();
            for (std::size_t i = scriptsBefore; i < scripts.size(); ++i)
                ran.push_back(fs::path(scripts[i]).filename().string());
            const std::string other = n == 1 ? "material1.gdl" : "material0.gdl";
            EXPECT_EQ(ran, std::vector<std::string>{other});
        }

        // Undoing the completed steps gives back the project as it was before the run.
        for (std::size_t i = 0; i < added.size(); ++i) EXPECT_EQ(scene.host.Undo(), NoError);
        EXPECT_TRUE(SameProject(scene.host.CurrentProject(), before));
        return injected;
    }

    testing_support::ScratchFolder scratch;
};

TEST_F(MaterialCreationFaultTest, EveryHostCallOfTheRunMayFail) {
    for (GSErrCode code : {APIERR_GENERAL, APIERR_MEMFULL}) {
        std::size_t n = 1;
        while (RunWithFault(FaultKind::HostCall, n, code) && !HasFatalFailure()) ++n;
        EXPECT_GT(n, 20u) << "the run makes host calls";
        std::cout << "host calls of the run: " << n - 1 << "\n";
    }
}

TEST_F(MaterialCreationFaultTest, EveryScriptWriteOfTheRunMayFail) {
    std::size_t n = 1;
    while (RunWithFault(FaultKind::FileWrite, n, NoError) && !HasFatalFailure()) ++n;
    EXPECT_EQ(n, 3u) << "the run writes two scripts";
}

}  // namespace
