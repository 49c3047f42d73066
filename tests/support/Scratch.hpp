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
