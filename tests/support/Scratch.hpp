#pragma once
// Test helpers: a folder of its own for each test, and std::cerr captured for a while.

#include <boost/filesystem.hpp>

#include <iostream>
#include <sstream>

namespace testing_support {

// A new empty folder, removed with everything in it at the end.
struct ScratchFolder {
    ScratchFolder()
        : path(boost::filesystem::temp_directory_path() /
               boost::filesystem::unique_path("vinra-test-%%%%-%%%%")) {
        boost::filesystem::create_directories(path);
    }
    ~ScratchFolder() { boost::filesystem::remove_all(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    boost::filesystem::path path;
};

// What is written to std::cerr while it lives.
struct CapturedErrors {
    CapturedErrors() : old(std::cerr.rdbuf(text.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(old); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;
    std::string Text() const { return text.str(); }

    std::ostringstream text;
    std::streambuf* old;
};

}  // namespace testing_support

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace testing_support {

// A small tmpfs mounted on a scratch folder and filled to the last byte, so that a
// write fails as on a real full disk: with ENOSPC from the file system, wherever the
// writer meets it. Mounting needs the right to (root in a container that allows it);
// Mounted() says whether it worked, and Why() why not.
struct FullFilesystem {
    FullFilesystem() {
        const std::string where = scratch.path.string();
        if (mount("vinra-full", where.c_str(), "tmpfs", 0, "size=64k") != 0) {
            why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            return;
        }
        mounted = true;
        std::ofstream filler((scratch.path / "filler").string(), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        // The last bytes of a block the loop could not fill.
        for (bool more = true; more;) {
            filler.clear();
            more = static_cast<bool>(filler.put('x').flush());
        }
    }
    ~FullFilesystem() {
        if (mounted) umount2(scratch.path.c_str(), MNT_DETACH);
    }
    FullFilesystem(const FullFilesystem&) = delete;
    FullFilesystem& operator=(const FullFilesystem&) = delete;
    bool Mounted() const { return mounted; }
    const std::string& Why() const { return why; }

    ScratchFolder scratch;
    const boost::filesystem::path& path = scratch.path;
    bool mounted = false;
    std::string why;
};

}  // namespace testing_support
