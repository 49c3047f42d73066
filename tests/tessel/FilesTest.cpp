// Opening files that are not readable regular files: folders and FIFOs fail at
// once as not found, and nothing waits for a writer.

#include "tessel/Files.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tessel/FileNotFoundException.hpp"
#include "tessel/importers/XmlQuery.hpp"
#include "tests/support/Scratch.hpp"

namespace {

class NotARegularFileTest : public ::testing::Test {
protected:
    // The FIFO is the case that could hang: a plain blocking open for reading waits until some
    // process opens the other end for writing, and none does here.
    NotARegularFileTest() {
        boost::filesystem::create_directory(folder / "folder.xml");
        EXPECT_EQ(mkfifo((folder / "fifo.xml").c_str(), 0600), 0);
    }
    std::vector<std::string> Paths() const {
        return {(folder / "folder.xml").string(), (folder / "fifo.xml").string(),
                (folder / "missing.xml").string()};
    }

    testing_support::ScratchFolder scratch;
    // An alias into scratch, valid as long as scratch lives; scratch's destructor removes the
    // folder and the FIFO with it.
    const boost::filesystem::path& folder = scratch.path;
};

TEST_F(NotARegularFileTest, ReadWholeFileReportsItAsNotFound) {
    for (const std::string& path : Paths()) {
        std::unique_ptr<std::byte[]> buffer;
        // Starts at 7, so the check for 0 below proves that a failed read resets the length.
        std::size_t length = 7;
        testing_support::CapturedErrors errors;
        tessel::ReadWholeFile(path, buffer, length);
        EXPECT_EQ(errors.Text(), "NOT FOUND: " + path + "\n");
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(buffer, nullptr);
    }
}

TEST_F(NotARegularFileTest, OpenXmlRootThrowsFileNotFound) {
    for (const std::string& path : Paths()) {
        try {
            tessel::importers::OpenXmlRoot(path);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining paths are
            // still tried.
            ADD_FAILURE() << "opened " << path;
        } catch (const tessel::FileNotFoundException& e) {
            EXPECT_EQ(std::string(e.what()), "File not found: " + path);
        }
    }
}

}  // namespace
