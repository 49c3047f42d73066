// Opening files that are not readable regular files: folders and FIFOs fail at
// once as not found, and nothing waits for a writer.

#include "tessel/Files.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "tessel/FileNotFoundException.hpp"
#include "tessel/LargePages.hpp"
#include "tessel/OutputFile.hpp"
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

TEST_F(NotARegularFileTest, ReadRegularFileRefusesThemAtOnce) {
    using Reason = tessel::FileReadError::Reason;
    const std::vector<std::pair<std::string, Reason>> cases = {
        {(folder / "folder.xml").string(), Reason::NotAFile},
        {(folder / "fifo.xml").string(), Reason::NotAFile},
        {(folder / "missing.xml").string(), Reason::Missing},
        {"/dev/zero", Reason::NotAFile}};
    for (const auto& [path, reason] : cases) {
        try {
            tessel::ReadRegularFile(path, 1024);
            ADD_FAILURE() << "read " << path;
        } catch (const tessel::FileReadError& e) {
            EXPECT_EQ(e.reason, reason) << path;
        }
    }
    try {
        tessel::ReadRegularFile((folder / "fifo.xml").string(), 1024);
    } catch (const tessel::FileReadError& e) {
        EXPECT_STREQ(e.what(), "it is a FIFO, not a file");
    }
}

TEST_F(NotARegularFileTest, WritingToOneIsRefusedAtOnceAndLeavesIt) {
    // A FIFO with no reader would wait for ever; a folder is nobody's file to replace.
    EXPECT_EQ(tessel::WriteWholeFile((folder / "fifo.xml").string(), "bytes"), "it is a FIFO, not a file");
    EXPECT_EQ(tessel::WriteWholeFile((folder / "folder.xml").string(), "bytes"),
              "it is a folder, not a file");
    EXPECT_EQ(tessel::WriteWholeFile("/dev/null", "bytes"), "it is a character device, not a file");
    EXPECT_EQ(tessel::NotAFile((folder / "fifo.xml").string()), "a FIFO");
    EXPECT_TRUE(boost::filesystem::is_directory(folder / "folder.xml"));
}

// The limit is counted in bytes read: exactly the limit reads, one byte more is refused.
TEST(ReadRegularFileTest, ReadsUpToItsLimit) {
    testing_support::ScratchFolder scratch;
    const std::string path = (scratch.path / "f").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(100000, 'a');
    }
    EXPECT_EQ(tessel::ReadRegularFile(path, 100000).size(), 100000u);
    try {
        tessel::ReadRegularFile(path, 99999);
        ADD_FAILURE() << "read past the limit";
    } catch (const tessel::FileReadError& e) {
        EXPECT_EQ(e.reason, tessel::FileReadError::Reason::TooLarge);
        EXPECT_STREQ(e.what(), "more than 99999 bytes");
    }
    // Standard input and other descriptors that never end are cut at the limit too.
    const int zero = open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zero, 0);
    EXPECT_THROW(tessel::ReadAtMost(zero, 1 << 20), tessel::FileReadError);
    close(zero);
}

// A write the disk refuses only when the buffered bytes go out is still the file's
// failure: /dev/full takes the open and the buffered write, and refuses the flush.
TEST(OutputFileTest, AFailureAtTheFlushFailsTheFile) {
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    tessel::OutputFile file("/dev/full", full);
    EXPECT_TRUE(file.Write("x = 1\r\n"));
    errno = 0;
    EXPECT_FALSE(file.Finish());
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(file.ErrorText(), std::strerror(ENOSPC));
    file.Remove();  // a descriptor handed in: only closed
    EXPECT_TRUE(boost::filesystem::exists("/dev/full"));
}

// On a real full file system: a file written in one piece, and one whose few bytes
// wait in the buffer until Finish.
TEST(OutputFileTest, AFullFileSystemFailsTheFileAndLeavesNoPartOfIt) {
    testing_support::FullFilesystem disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string large = (disk.path / "large.gdl").string();
    EXPECT_EQ(tessel::WriteWholeFile(large, std::string(200000, 'x')), std::strerror(ENOSPC));
    EXPECT_FALSE(boost::filesystem::exists(large));
    const std::string small = (disk.path / "small.gdl").string();
    tessel::OutputFile file(small);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Write("x = 1\r\n"));
    EXPECT_FALSE(file.Finish(tessel::OutputFile::Sync::Yes));
    EXPECT_EQ(errno, ENOSPC);
}

}  // namespace

namespace {

// Files from a few megabytes on are read into memory the system may back with large
// pages: every byte arrives as the file has it, whatever the size against the 2 MiB
// stretches the hint covers.
TEST(LargeFileTest, IsReadByteForByte) {
    testing_support::ScratchFolder scratch;
    for (const std::size_t size :
         {tessel::largePagesFrom - 1, tessel::largePagesFrom + 3, (std::size_t(9) << 20) + 12345}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
        const std::string path = (scratch.path / ("large" + std::to_string(size) + ".xml")).string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
        const tessel::importers::XmlFileText text = tessel::importers::ReadXmlFile(path);
        ASSERT_EQ(text.size, size);
        EXPECT_TRUE(std::string_view(text.bytes.get(), text.size) == bytes) << size;
    }
}

}  // namespace
