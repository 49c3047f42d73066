#pragma once
// The add-on folder of a session run with a catalogue of its own (--catalogue FILE): a
// folder of symbolic links under the temporary folder, removed at the end of the run
// and on SIGINT, SIGTERM or SIGHUP (once SignalCleanup::Install has run). The add-on
// file and its resources are the installed ones, the catalogue is FILE, and each of
// Icons/, CineRenderMaterials/ and VinraLibrary/ is the folder beside FILE when there
// is one, else the installed one. Nothing is copied, so nothing is written or synced
// but the links.

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "tools/vinra-sim/SignalCleanup.hpp"

namespace tools::session {

class AddOnFolder {
public:
    // Throws boost::filesystem::filesystem_error when the folder cannot be laid out;
    // then nothing of it is left.
    AddOnFolder(const std::string& installed, const std::string& catalogue);
    ~AddOnFolder();
    AddOnFolder(const AddOnFolder&) = delete;
    AddOnFolder& operator=(const AddOnFolder&) = delete;

    const std::string& Path() const { return path; }
    // Where the parts come from, for the session report: "add-on folder for
    // FILE: Icons/ beside it, CineRenderMaterials/ installed, VinraLibrary/ installed".
    const std::string& Description() const { return description; }
    // The text with each path into this folder named as the user knows it: the
    // catalogue as FILE, a folder beside FILE by its path relative to FILE's folder
    // ("Icons/brush.png"), anything installed by its installed path.
    std::string Readable(std::string text) const;

private:
    void Link(const std::string& name, const std::string& target, std::string readable);
    void Remove();

    std::string path;
    std::string description;
    std::vector<std::pair<std::string, std::string>> names;  // path in this folder, readable name
    std::vector<std::unique_ptr<SignalCleanup>> cleanups;
};

// Writes to another stream buffer line by line, each line made readable by folder;
// the last line, if it has no line end, when it is destroyed.
class ReadablePathsBuffer : public std::streambuf {
public:
    ReadablePathsBuffer(std::streambuf& to, const AddOnFolder& folder) : to(to), folder(folder) {}
    ~ReadablePathsBuffer() override;

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void WriteLines(bool all);

    std::streambuf& to;
    const AddOnFolder& folder;
    std::string pending;
};

}  // namespace tools::session
