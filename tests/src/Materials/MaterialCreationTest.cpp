// A creation run end to end on the stand-in host: attributes, master scripts the host
// runs into materials, deletions, undo steps and the progress window.

#include "src/Materials/MaterialCreation.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <unistd.h>
#include <cstring>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <set>

#include "src/Controllers/ColorManagerController.hpp"
#include "src/Materials/LibraryFolders.hpp"
#include "src/Materials/MaterialName.hpp"
#include "src/Materials/TemporaryFolder.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/TextConversion.hpp"
#include "tests/support/ProjectFixture.hpp"

namespace {

using namespace vinra;
namespace fs = boost::filesystem;

// Sets up a small add-on folder below the fixture's own folder: the shipped FIN script with its
// texture, and a GROV script written here. With a known starting state, the tests can compare
// whole lists of materials, libraries and undo steps.
class MaterialCreationTest : public testing_support::ProjectFixture {
protected:
    MaterialCreationTest() {
        const fs::path shipped(host::sim::InstalledAddOnFolder());
        fs::create_directories(folder / "CineRenderMaterials");
        fs::copy_file(shipped / "CineRenderMaterials" / "vinra_struktur_fin.masterscript",
                      folder / "CineRenderMaterials" / "vinra_struktur_fin.masterscript");
        // The script divides baseR, baseG and baseB by 255, so it takes channels from 0 to 255: a
        // blue of 200 becomes about 0.784. It names no texture file, so GROV needs no image in the
        // library folder.
        WriteFile("CineRenderMaterials/vinra.struktur.grov.masterscript",
                  "DEFINE MATERIAL material_name 20, baseR / 255, baseG / 255, baseB / 255, 0.5, 0.5, 0, 0, "
                  "gloss,\r\n"
                  "    0, 1, 1, 1, 0, 0, 0, 0, 65, -1, 0\r\n");
        fs::create_directories(folder / "VinraLibrary");
        fs::copy_file(shipped / "VinraLibrary" / "struktur_fin.png",
                      folder / "VinraLibrary" / "struktur_fin.png");
        // Must be set before a run: the temporary library is created below this folder, and one
        // test plants a leftover there by its relative path.
        host.SetLocalApplicationDataFolder((folder / "LocalAppData").string());
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failure here is
        // recorded and construction goes on.
        EXPECT_EQ(LoadTextureLibrary(), NoError);
        // Comes last, because the controller reads the database and fills its palette from the
        // project's materials while it is constructed.
        controller = std::make_unique<ColorManagerController>("vinra_product_db.xml");
    }

    // A deleted attribute can stay in the list as a marked slot, so a match on the name alone is
    // not enough. The pointer refers into the host's list; look the material up again after a run
    // that may change it.
    const host::sim::AttributeSlot* MaterialNamed(const std::u16string& name) {
        for (const auto& slot : host.CurrentProject().materials)
            if (!slot.deleted && slot.name.ToU16() == name) return &slot;
        return nullptr;
    }
    std::size_t LiveMaterials() {
        std::size_t n = 0;
        // The negated flag adds 1 for a live slot and 0 for a deleted one, so this can be less
        // than materials.size().
        for (const auto& slot : host.CurrentProject().materials) n += !slot.deleted;
        return n;
    }
    const std::vector<std::shared_ptr<ProductVariation>>& Variations() {
        return controller->Catalogue().Variations();
    }

    std::unique_ptr<ColorManagerController> controller;
};

TEST_F(MaterialCreationTest, UntexturedBecomeAttributesAndTexturedBecomeScriptedMaterials) {
    // Variations: 0 Hvit/G5, 1 Sort/G25 untextured; 3 and 4 colour 1004 in FIN and GROV.
    ASSERT_EQ(Variations().size(), 5u);
    controller->palette = {Variations()[0], Variations()[3], Variations()[1], Variations()[4]};
    controller->CreateMaterials();

    EXPECT_EQ(host.UndoHistory(), (std::vector<std::string>{"Create/Delete surface materials"}));
    EXPECT_EQ(controller->masterScriptCounter, 2u);
    EXPECT_EQ(LiveMaterials(), 4u);

    const auto* sort = MaterialNamed(MaterialName(*Variations()[1]));
    ASSERT_NE(sort, nullptr);
    const API_MaterialType& m = sort->record.material;
    EXPECT_EQ(m.mtype, 0);
    EXPECT_DOUBLE_EQ(m.surfaceRGB.f_red, 0.2);
    EXPECT_DOUBLE_EQ(m.surfaceRGB.f_green, 0.4);
    EXPECT_DOUBLE_EQ(m.surfaceRGB.f_blue, 0.6);
    EXPECT_EQ(m.ambientPc, 86);
    EXPECT_EQ(m.diffusePc, 81);
    EXPECT_EQ(m.specularPc, 25);
    EXPECT_EQ(m.shine, 2500);
    EXPECT_DOUBLE_EQ(m.specularRGB.f_red + m.specularRGB.f_green + m.specularRGB.f_blue, 3.0);
    EXPECT_EQ(m.fillCol, -1);
    EXPECT_EQ(m.ifill, 65);
    EXPECT_EQ(m.transpPc, 0);
    EXPECT_EQ(std::u16string(m.texture.fileName), u"");

    const auto* fin = MaterialNamed(MaterialName(*Variations()[3]));
    ASSERT_NE(fin, nullptr) << "the host ran the master script";
    EXPECT_EQ(std::u16string(fin->record.material.texture.fileName), u"struktur_fin.png");
    EXPECT_DOUBLE_EQ(fin->record.material.surfaceRGB.f_blue, 200 / 255.0);
    EXPECT_NE(MaterialNamed(MaterialName(*Variations()[4])), nullptr);

    // The temporary library came and went; the texture library stays.
    EXPECT_FALSE(fs::exists(TemporaryLibraryFolder()));
    ASSERT_EQ(host.CurrentProject().libraries.size(), 1u);
    EXPECT_TRUE(host.SessionReport().empty()) << host.SessionReport()[0].text.ToCStr();

    // Two objects: the window moves after each.
    using host::sim::ProgressEvent;
    std::vector<std::string> shown;
    for (const ProgressEvent& e : host.ProgressWindow())
        shown.push_back(e.command + " " + e.title + " " + std::to_string(e.value));
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "IPWD Creating surface materials... 1", "SPRP Creating surface materials... 100",
                         "SPRP Creating surface materials... 100", "SPRV  50",
                         "SPRP Creating surface materials... 100", "SPRV  100", "CPWD  0"}));
    EXPECT_FALSE(host.ProgressWindowOpen());
}

TEST_F(MaterialCreationTest, ASecondRunOverwritesAndRemovalsAreDeletedTogether) {
    // Variation 3 is textured and is made first, so it gets index 1; 0, 1 and 2 follow with
    // indices 2, 3 and 4. The deletion check below depends on these numbers.
    controller->palette = {Variations()[0], Variations()[1], Variations()[2], Variations()[3]};
    controller->CreateMaterials();
    ASSERT_EQ(LiveMaterials(), 4u);
    controller->CreateMaterials();
    EXPECT_EQ(LiveMaterials(), 4u);
    // This size includes deleted slots, so it shows that the second run reused the existing slots
    // and did not delete and recreate the materials.
    EXPECT_EQ(host.CurrentProject().materials.size(), 4u);

    // Recording starts after the two creating runs, so the log holds the calls of the third run
    // alone.
    host.RecordCalls(true);
    host.ClearCallLog();
    controller->RemoveFromPalette(Variations()[2]);
    controller->RemoveFromPalette(Variations()[3]);  // made by a master script, deleted by name all the same
    controller->RemoveFromPalette(Variations()[4]);  // never made: nothing to delete
    controller->CreateMaterials();
    std::vector<std::string> deletions;
    // rfind with start position 0 can match only at the beginning, which makes this a test for the
    // prefix.
    for (const auto& call : host.CallLog())
        if (call.rfind("DeleteAttributes", 0) == 0) deletions.push_back(call);
    // Scripted materials come first (the first step), then the attributes: 2 has
    // index 4, 3 has index 1; one call, in removal order.
    EXPECT_EQ(deletions, std::vector<std::string>{"DeleteAttributes 4 1"});
    // Four materials less the two that existed; removing variation 4, which had no material,
    // changes nothing.
    EXPECT_EQ(LiveMaterials(), 2u);
    EXPECT_EQ(MaterialNamed(MaterialName(*Variations()[2])), nullptr);

    // Undo of the run's second step brings the deleted materials back.
    ASSERT_EQ(host.Undo(), NoError);
    EXPECT_EQ(LiveMaterials(), 4u);
}

// A later run of the same opening writes what a run of a fresh opening would: the
// materials of its own palette list, not again those an earlier run made.
TEST_F(MaterialCreationTest, ALaterRunWritesOnlyItsOwnMaterials) {
    const auto writes = [&] {
        std::size_t n = 0;
        for (const auto& call : host.CallLog())
            if (call.rfind("CreateAttribute", 0) == 0 || call.rfind("ModifyAttribute", 0) == 0) ++n;
        host.ClearCallLog();
        return n;
    };
    controller->palette = {Variations()[0], Variations()[1]};
    controller->CreateMaterials();
    ASSERT_EQ(LiveMaterials(), 2u);
    host.RecordCalls(true);
    host.ClearCallLog();
    controller->RemoveFromPalette(Variations()[1]);
    controller->CreateMaterials();
    const std::size_t sameOpening = writes();
    EXPECT_EQ(LiveMaterials(), 1u);

    // The same run from a fresh opening of the project as the first run left it.
    ASSERT_EQ(host.Undo(), NoError);
    ASSERT_EQ(LiveMaterials(), 2u);
    ColorManagerController reopened("vinra_product_db.xml");
    ASSERT_EQ(reopened.palette.size(), 2u);
    host.ClearCallLog();
    reopened.RemoveFromPalette(reopened.palette[1]);
    reopened.CreateMaterials();
    EXPECT_EQ(LiveMaterials(), 1u);
    EXPECT_EQ(sameOpening, writes());
}

TEST_F(MaterialCreationTest, AFailureInTheSecondStepLeavesTheProjectAsItWas) {
    controller->palette = {Variations()[0], Variations()[1]};
    controller->CreateMaterials();
    const auto before = host.CurrentProject().materials.size();
    // This object goes straight into the controller's objects and bypasses the palette. Its
    // texture name of 257 characters makes the run throw a TesselException.
    auto broken = std::make_shared<tessel::ac::SurfaceMaterialAttribute>();
    broken->name = u"Vinra\u00A0broken";
    broken->surfaceTexture.name = std::u16string(257, u'x');
    controller->objects.Add(broken);
    // The failing run also has a material to create and one to delete, so the checks below cover
    // the rollback of both kinds of change.
    controller->palette.push_back(Variations()[2]);
    controller->RemoveFromPalette(Variations()[0]);
    EXPECT_THROW(controller->CreateMaterials(), tessel::TesselException);
    // The size counts deleted slots too, so not even a marked slot of the aborted run may remain.
    EXPECT_EQ(host.CurrentProject().materials.size(), before);
    EXPECT_NE(MaterialNamed(MaterialName(*Variations()[0])), nullptr);
    // The exception leaves CreateMaterials early, yet the window has to be closed on that path as
    // well.
    EXPECT_FALSE(host.ProgressWindowOpen());
}

TEST_F(MaterialCreationTest, LeftoversOfAnEarlierRunAreNeverLoaded) {
    fs::create_directories(TemporaryLibraryFolder());
    // The stale script lies directly in the parent folder, not in a run's own folder. In this
    // single-byte text \xA0 is the no-break space, and the escape ends at the "s" because that is
    // no hexadecimal digit. The lookup below uses the same name in UTF-16.
    WriteFile(
        "LocalAppData/VinraTempLibrary/material9.gdl",
        "DEFINE MATERIAL \"Vinra\xA0stale\" 20, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
    controller->palette = {Variations()[3]};
    controller->CreateMaterials();
    // If the run had loaded the parent folder as its library, the host would have run the leftover
    // script and made this material.
    EXPECT_EQ(MaterialNamed(u"Vinra\u00A0stale"), nullptr);
    EXPECT_NE(MaterialNamed(MaterialName(*Variations()[3])), nullptr);
}

// A material made before the colour was renamed is listed under its own name, marked,
// and neither written again nor deleted with the variation of today; one with a field
// more than a material name has is no catalogue name and stays off the list.
TEST_F(MaterialCreationTest, CopiesUnderOtherNamesAreNeitherWrittenAgainNorDeletedWithTheVariation) {
    const std::u16string live = MaterialName(*Variations()[0]);
    const std::u16string stale = testing_support::PaintName(
        {u"P1", u"Tno", u"1001", u"Kritt", u"S 0500-N", u"Lum92.5", u"Innevegg", u"G5"});
    const std::u16string longer = live + u"\u00A0ekstra";
    const API_AttributeIndex staleIndex = AddMaterial(stale);
    // Values no run writes, so that a run that wrote it again would show.
    host.Setup().materials[static_cast<std::size_t>(staleIndex - 1)].record.material.ambientPc = 7;
    host.Setup().materials[static_cast<std::size_t>(staleIndex - 1)].record.material.surfaceRGB = {0.2, 0.4,
                                                                                                   0.6};
    AddMaterial(live);
    AddMaterial(longer);
    std::string errors;
    {
        testing_support::CapturedErrors captured;
        controller = std::make_unique<ColorManagerController>("vinra_product_db.xml");
        errors = captured.Text();
    }
    ASSERT_EQ(controller->palette.size(), 2u);
    EXPECT_TRUE(controller->palette[0]->renamed);
    EXPECT_EQ(MaterialName(*controller->palette[0]), stale);
    EXPECT_EQ(controller->palette[0]->offered, Variations()[0]);
    EXPECT_EQ(controller->palette[1], Variations()[0]);
    EXPECT_EQ(errors, "Found and invalid VINRA material name! [" + tessel::ToUtf8(longer) + "]\n");

    // A run writes the variation of today, never the renamed entry's material again.
    const API_Attribute before = host.Attribute(API_MaterialID, staleIndex)->record;
    controller->RemoveFromPalette(controller->palette[1]);
    controller->CreateMaterials();
    EXPECT_EQ(MaterialNamed(live), nullptr);
    ASSERT_NE(MaterialNamed(stale), nullptr);
    EXPECT_EQ(std::memcmp(&host.Attribute(API_MaterialID, staleIndex)->record.material, &before.material,
                          sizeof before.material),
              0);
    EXPECT_NE(MaterialNamed(longer), nullptr);
    testing_support::CapturedErrors captured;
    ColorManagerController reopened("vinra_product_db.xml");
    ASSERT_EQ(reopened.palette.size(), 1u);
    EXPECT_EQ(MaterialName(*reopened.palette[0]), stale);
}

TEST_F(MaterialCreationTest, ATemporaryLibraryListedByAnEarlierRunIsLoadedAfresh) {
    // Runs cut short left their libraries in the list (the folder of runs, a run's
    // own folder); the run's folder is gone.
    for (const std::string& path :
         {TemporaryLibraryFolder(), TemporaryLibraryFolder() + "/run-0123456789abcdef"}) {
        // The entries are put straight into the project's setup, without AddLibraryFolder, which
        // refuses a folder that does not exist.
        API_LibraryInfo leftover;
        leftover.location = IO::Location(GS::UniString(path, CC_UTF8));
        host.Setup().libraries.push_back(leftover);
    }
    // One scripted and one plain material, so that both steps of the run have to work with the
    // leftover entries in the list.
    controller->palette = {Variations()[3], Variations()[0]};
    controller->CreateMaterials();
    EXPECT_NE(MaterialNamed(MaterialName(*Variations()[3])), nullptr) << "the host ran the master script";
    EXPECT_NE(MaterialNamed(MaterialName(*Variations()[0])), nullptr);
    ASSERT_EQ(host.CurrentProject().libraries.size(), 1u);  // only the texture library stays
    GS::UniString path;
    host.CurrentProject().libraries[0].location.ToPath(&path);
    EXPECT_EQ(fs::path(path.ToCStr(CC_UTF8)).filename(), "VinraLibrary");
}

TEST_F(MaterialCreationTest, OnlyTexturedVariationsStillOpenAndCloseTheWindow) {
    controller->palette = {Variations()[3]};
    controller->CreateMaterials();
    // Without an untextured variation there is no step to show, so a single event is left between
    // opening and closing. The ASSERT also guards the indexing below.
    ASSERT_EQ(host.ProgressWindow().size(), 3u);
    EXPECT_EQ(host.ProgressWindow()[0].command, "IPWD");
    EXPECT_EQ(host.ProgressWindow()[2].command, "CPWD");
}

class LibraryFolderTest : public testing_support::ProjectFixture {
protected:
    // Can be called again for an existing folder, since create_directories does not treat that as
    // an error.
    std::string Folder(const std::string& name) {
        fs::create_directories(folder / name);
        return (folder / name).string();
    }
    // Gives the last path component of each library in list order, so the tests can compare short
    // names instead of paths that change from run to run.
    std::vector<std::string> Listed() {
        std::vector<std::string> paths;
        for (const auto& library : host.CurrentProject().libraries) {
            GS::UniString path;
            library.location.ToPath(&path);
            paths.push_back(fs::path(path.ToCStr()).filename().string());
        }
        return paths;
    }
};

TEST_F(LibraryFolderTest, AddAndRemoveKeepTheListInShape) {
    const std::string a = Folder("a"), b = Folder("b"), c = Folder("c");
    EXPECT_EQ(AddLibraryFolder(a), NoError);
    EXPECT_EQ(AddLibraryFolder(b), NoError);
    EXPECT_EQ(AddLibraryFolder(b), NoError);  // listed already: not twice
    EXPECT_EQ(AddLibraryFolder(c), NoError);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b", "c"}));
    // Removing the middle entry shows that its neighbours stay and keep their order.
    EXPECT_EQ(RemoveLibraryFolder(b), NoError);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "c"}));
    // A missing folder is refused and not listed, as the final list without "missing" confirms.
    EXPECT_EQ(AddLibraryFolder((folder / "missing").string()), APIERR_GENERAL);
    EXPECT_EQ(LoadTextureLibrary(), APIERR_GENERAL);  // this add-on folder has no texture library
    Folder("VinraLibrary");
    EXPECT_EQ(LoadTextureLibrary(), NoError);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "c", "VinraLibrary"}));
}

TEST_F(LibraryFolderTest, AFailureToSetTheListReturnsTheHostsCode) {
    const std::string a = Folder("a");
    Folder("VinraLibrary");
    // APIERR_GENERAL is also the answer for a missing folder, so it alone would not prove that the
    // host's code is passed on; APIERR_MEMFULL does.
    for (GSErrCode code : {APIERR_MEMFULL, APIERR_GENERAL}) {
        // The setting lasts until it is changed, so both calls below meet the same failure.
        host.FailSetLibraries(code);
        EXPECT_EQ(AddLibraryFolder(a), code);
        EXPECT_EQ(LoadTextureLibrary(), code);
        EXPECT_TRUE(Listed().empty());
    }
    host.FailSetLibraries(NoError);
    EXPECT_EQ(AddLibraryFolder(a), NoError);
    host.FailSetLibraries(APIERR_MEMFULL);
    EXPECT_EQ(RemoveLibraryFolder(a), APIERR_MEMFULL);
    // A failed removal leaves the folder listed, so the caller can rely on the list being
    // unchanged after an error.
    EXPECT_EQ(Listed(), std::vector<std::string>{"a"});
}

}  // namespace

namespace {

// A file that even the owner of the folder cannot remove, where the file system
// allows it (chattr +i, as root); else the test is skipped.
bool MakeUndeletable(const std::string& file, bool on) {
    // The exit status 0 means chattr succeeded. The single quotes keep a path with spaces
    // together, so the path itself must not contain a single quote.
    return std::system(((on ? "chattr +i '" : "chattr -i '") + file + "' 2>/dev/null").c_str()) == 0;
}

class TemporaryFolderTest : public testing_support::ProjectFixture {
protected:
    std::vector<std::string> Entries(const fs::path& parent) const {
        std::vector<std::string> names;
        for (fs::directory_iterator it(parent), end; it != end; ++it)
            names.push_back(it->path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(TemporaryFolderTest, EachRunHasAFolderOfItsOwnAndRemovesOnlyThat) {
    const fs::path parent = folder / "VinraTempLibrary";
    {
        // Both objects live until the end of the block, as two runs at the same time would;
        // neither may get the other's folder.
        TemporaryFolder first(parent.string());
        TemporaryFolder second(parent.string());
        ASSERT_NE(first.Path(), second.Path());
        EXPECT_EQ(fs::path(first.Path()).parent_path(), parent);
        EXPECT_TRUE(fs::is_directory(first.Path()));
        EXPECT_TRUE(fs::is_empty(first.Path()));
        // The temporary stream is destroyed at the end of the statement, which writes and closes
        // the file before it is read back below.
        std::ofstream(first.Path() + "/material0.gdl") << "first";
        std::ofstream(second.Path() + "/material0.gdl") << "second";
        {
            // Another run starting meanwhile leaves both live runs' folders alone.
            TemporaryFolder third(parent.string());
            EXPECT_EQ(Entries(parent).size(), 6u);  // three folders, three lock files
        }
        // The third run removed its folder and its lock file: 6 less 2 leaves 4.
        EXPECT_EQ(Entries(parent).size(), 4u);
        std::ifstream kept(second.Path() + "/material0.gdl");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "second");
    }
}

// A run that died (its process ended without removing its folder) left its lock file
// free: the next run removes that folder; a folder whose lock is held stays.
TEST_F(TemporaryFolderTest, TheNextRunRemovesTheFoldersOfRunsThatDied) {
    const fs::path parent = folder / "VinraTempLibrary";
    // The subfolder makes sure that a dead run's folder is removed with everything in it.
    fs::create_directories(parent / "run-dead/sub");
    std::ofstream((parent / "run-dead/material0.gdl").string()) << "stale";
    std::ofstream((parent / "run-dead.lock").string());
    std::ofstream((parent / ".new-dead").string());  // died before it had its name
    fs::create_directories(parent / "run-live");
    std::ofstream((parent / "run-live.lock").string());
    // An flock lock belongs to the open file description, not to the process. A lock taken here
    // therefore blocks TemporaryFolder's separate open of the same file, although both happen in
    // one process.
    const int live = open((parent / "run-live.lock").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    {
        TemporaryFolder run(parent.string());
        const std::string own = fs::path(run.Path()).filename().string();
        // The expected list needs the run's own name to sort before "run-live". That holds for
        // hexadecimal names such as run-0123456789abcdef, since digits and a to f come before "l".
        EXPECT_EQ(Entries(parent),
                  (std::vector<std::string>{own, own + ".lock", "run-live", "run-live.lock"}));
    }
    EXPECT_EQ(Entries(parent), (std::vector<std::string>{"run-live", "run-live.lock"}));
    // Closing the descriptor releases the lock, so "run-live" now counts as dead and the next run
    // clears it away.
    close(live);
    { TemporaryFolder run(parent.string()); }
    // The last run leaves no temporary library folder at all.
    EXPECT_FALSE(fs::exists(parent));
}

TEST_F(TemporaryFolderTest, AFailedRemovalIsReportedAndHidesNoException) {
    // Declared outside the block because the checks need both paths after the temporary folder
    // object is gone.
    std::string path, stuck;
    // The destructor runs while the runtime_error is unwinding the stack. An exception escaping
    // from it would end the program, so the failed removal has to go to the report instead.
    EXPECT_THROW(
        {
            TemporaryFolder temporary((folder / "temp").string());
            path = temporary.Path();
            stuck = path + "/stuck.gdl";
            std::ofstream(stuck) << "x";
            if (!MakeUndeletable(stuck, true)) {
                // GTEST_SKIP returns from the whole test, which destroys the temporary folder
                // object on the way, here with its folder already removed.
                fs::remove_all(path);
                GTEST_SKIP() << "no immutable files here";
            }
            throw std::runtime_error("on its way out");
        },
        std::runtime_error);
    // Lifts the flag again so that the file can be deleted after the test.
    MakeUndeletable(stuck, false);
    ASSERT_EQ(Report().size(), 1u);
    // Compared as a prefix, because the text after the colon gives the reason for the failure.
    EXPECT_EQ(Report()[0].first.rfind("Could not remove the temporary library [" + path + "]: ", 0), 0u);
    EXPECT_FALSE(Report()[0].second);
}

}  // namespace

namespace {

// The shipped catalogue, templates and textures work together: every texture of
// the shipped catalogue has a template the host can run, and its texture file.
class ShippedLibraryTest : public testing_support::ProjectFixture {};

TEST_F(ShippedLibraryTest, EveryShippedTextureMakesAMaterial) {
    // Replaces the fixture's add-on folder with the installed one. It has to come first, since the
    // texture library and the catalogue are looked up from there.
    host.SetOwnLocation(host::sim::AddOnFileIn(host::sim::InstalledAddOnFolder()));
    host.SetLocalApplicationDataFolder((folder / "LocalAppData").string());
    ASSERT_EQ(LoadTextureLibrary(), NoError);
    ColorManagerController controller("vinra_product_db.xml");
    ASSERT_TRUE(controller.Catalogue().IsLoaded());
    // Collects the texture ids already covered. insert returns true in second for a new id, so the
    // first variation of each texture joins the palette; "no", the id of untextured variations,
    // does not enter the set.
    std::set<std::u16string> textures;
    for (const auto& variation : controller.Catalogue().Variations())
        if (variation->texture->Id() != u"no" &&
            textures.insert(std::u16string(variation->texture->Id())).second)
            controller.palette.push_back(variation);
    // Guards against an empty success: with no textures found, the comparison of sizes below would
    // hold for 0 and 0.
    ASSERT_GE(textures.size(), 3u);
    controller.CreateMaterials();
    EXPECT_TRUE(host.SessionReport().empty()) << host.SessionReport()[0].text.ToCStr();
    ASSERT_EQ(host.CurrentProject().materials.size(), textures.size());
    // Checks that each material names a texture file; the material's name is streamed so that a
    // failure tells which one is affected.
    for (const auto& slot : host.CurrentProject().materials)
        EXPECT_NE(std::u16string(slot.record.material.texture.fileName), u"") << slot.name.ToCStr();
}

}  // namespace
