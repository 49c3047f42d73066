// The add-on folder of a --catalogue session: links to the catalogue, to the folders
// beside it or else the installed ones, and to the rest of the installation; named as
// the user knows them in what the session prints; gone after the run, also when the
// run is ended by a signal or the folder cannot be laid out.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/Scratch.hpp"
#include "tools/vinra-sim/AddOnFolder.hpp"

namespace {

namespace fs = boost::filesystem;
using tools::session::AddOnFolder;
using tools::session::ReadablePathsBuffer;

class AddOnFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"installed/Resources", "installed/Icons", "installed/CineRenderMaterials",
                                   "installed/VinraLibrary", "own/Icons", "tmp"})
            fs::create_directories(scratch.path / folder);
        std::ofstream((scratch.path / "installed/VinraTintraPalette.apx").string()) << "add-on";
        std::ofstream((scratch.path / "installed/vinra_product_db.xml").string()) << "installed catalogue";
        std::ofstream((scratch.path / "own/catalogue.xml").string()) << "own catalogue";
        std::ofstream((scratch.path / "own/CineRenderMaterials").string()) << "a file, not a folder";
        // Scratch folders go to the temporary folder: this test's own.
        oldTemporary = std::getenv("TMPDIR");
        setenv("TMPDIR", (scratch.path / "tmp").c_str(), 1);
    }
    void TearDown() override {
        if (oldTemporary != nullptr)
            setenv("TMPDIR", oldTemporary, 1);
        else
            unsetenv("TMPDIR");
    }
    std::size_t LeftInTemporary() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(scratch.path / "tmp"), fs::directory_iterator()));
    }
    std::string Installed() const { return (scratch.path / "installed").string(); }
    std::string Own() const { return (scratch.path / "own/catalogue.xml").string(); }

    testing_support::ScratchFolder scratch;
    const char* oldTemporary = nullptr;
};

TEST_F(AddOnFolderTest, LinksTheCatalogueTheFoldersBesideItAndTheRestOfTheInstallation) {
    std::string path;
    {
        AddOnFolder folder(Installed(), Own());
        path = folder.Path();
        auto target = [&](const char* name) { return fs::read_symlink(fs::path(path) / name).string(); };
        EXPECT_EQ(target("vinra_product_db.xml"), Own());
        EXPECT_EQ(target("Icons"), (scratch.path / "own/Icons").string());
        // Only a folder beside the catalogue stands in for the installed one.
        EXPECT_EQ(target("CineRenderMaterials"), Installed() + "/CineRenderMaterials");
        EXPECT_EQ(target("VinraLibrary"), Installed() + "/VinraLibrary");
        EXPECT_EQ(target("Resources"), Installed() + "/Resources");
        EXPECT_EQ(target("VinraTintraPalette.apx"), Installed() + "/VinraTintraPalette.apx");
        std::ifstream catalogue(path + "/vinra_product_db.xml");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(catalogue), {}), "own catalogue");
        EXPECT_EQ(folder.Description(), "add-on folder for " + Own() +
                                            ": Icons/ beside it, CineRenderMaterials/ installed, "
                                            "VinraLibrary/ installed");

        EXPECT_EQ(folder.Readable("NOT FOUND: " + path + "/Icons/tak.png\n"), "NOT FOUND: Icons/tak.png\n");
        EXPECT_EQ(folder.Readable("[" + path + "/CineRenderMaterials/x.masterscript]"),
                  "[" + Installed() + "/CineRenderMaterials/x.masterscript]");
        EXPECT_EQ(folder.Readable("File not found: " + path + "/vinra_product_db.xml"),
                  "File not found: " + Own());
        EXPECT_EQ(folder.Readable(path + "/VinraTintraPalette.apx and " + path + "/Iconsx"),
                  Installed() + "/VinraTintraPalette.apx and " + Installed() + "/Iconsx");

        // What goes through the buffer is rewritten line by line, also across writes.
        std::ostringstream printed;
        {
            ReadablePathsBuffer buffer(*printed.rdbuf(), folder);
            std::ostream out(&buffer);
            out << "a " << path.substr(0, 5) << std::flush;
            out << path.substr(5) << "/Icons/b.png\nc " << path << "/Icons/d.png";
        }
        EXPECT_EQ(printed.str(), "a Icons/b.png\nc Icons/d.png");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_EQ(LeftInTemporary(), 0u);
    // The links went, not what they pointed to.
    EXPECT_TRUE(fs::exists(scratch.path / "own/Icons"));
    EXPECT_TRUE(fs::exists(scratch.path / "installed/Resources"));
    EXPECT_TRUE(fs::exists(scratch.path / "own/catalogue.xml"));
}

TEST_F(AddOnFolderTest, AFolderThatCannotBeLaidOutLeavesNothing) {
    EXPECT_THROW(AddOnFolder((scratch.path / "not-installed").string(), Own()), fs::filesystem_error);
    EXPECT_EQ(LeftInTemporary(), 0u);
}

TEST_F(AddOnFolderTest, ARunEndedBySignalLeavesNothing) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tools::session::SignalCleanup::Install();
            AddOnFolder folder(Installed(), Own());
            std::raise(signal);
            _exit(0);  // not reached: the signal ends the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
        EXPECT_EQ(LeftInTemporary(), 0u) << "signal " << signal;
        EXPECT_TRUE(fs::exists(scratch.path / "own/catalogue.xml"));
    }
}

}  // namespace
