/*
 * Lays out a temporary folder of symbolic links that joins a user's catalogue with an installed
 * add-on, and puts readable paths back into text that mentions it. The constructor makes the links
 * and notes a readable name for each; Readable replaces the paths by those names, and
 * ReadablePathsBuffer does so for a whole output stream, a line at a time. The buffer holds only
 * references, so its folder and its target stream buffer must outlive it.
 */
#include "tools/vinra-sim/AddOnFolder.hpp"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <iterator>

#include "tools/vinra-sim/SignalCleanup.hpp"

namespace tools::session {

namespace {

namespace fs = boost::filesystem;

constexpr const char* catalogueName = "vinra_product_db.xml";
// The folders a catalogue maintainer ships beside the catalogue.
constexpr const char* ownFolders[] = {"Icons", "CineRenderMaterials", "VinraLibrary"};

bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

AddOnFolder::AddOnFolder(const std::string& installed, const std::string& catalogue) {
    // Made absolute because a relative link target would be read from the link's own folder.
    const fs::path file = fs::absolute(catalogue);
    const fs::path beside = file.parent_path();
    path = (fs::temp_directory_path() / fs::unique_path("vinra-sim-%%%%-%%%%-%%%%")).string();
    fs::create_directory(path);
    cleanups.push_back(std::make_unique<SignalCleanup>(path, SignalCleanup::Kind::Folder));
    try {
        description = "add-on folder for " + catalogue + ":";
        const char* separator = " ";
        for (const char* name : ownFolders) {
            const bool own = fs::is_directory(beside / name);
            Link(name, own ? (beside / name).string() : installed + "/" + name,
                 own ? std::string(name) : installed + "/" + name);
            description += separator + std::string(name) + (own ? "/ beside it" : "/ installed");
            separator = ", ";
        }
        Link(catalogueName, file.string(), catalogue);
        for (fs::directory_iterator it(installed), end; it != end; ++it) {
            const std::string name = it->path().filename().string();
            // These names have been linked above, and making a link where one exists already would
            // fail.
            if (name == catalogueName ||
                std::find(std::begin(ownFolders), std::end(ownFolders), name) != std::end(ownFolders))
                continue;
            Link(name, it->path().string(), it->path().string());
        }
        // Whatever else names this folder (the add-on file's own location) names the installation.
        names.emplace_back(path, installed);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so what has been laid out is
        // taken away here.
        Remove();
        throw;
    }
}

AddOnFolder::~AddOnFolder() { Remove(); }

void AddOnFolder::Link(const std::string& name, const std::string& target, std::string readable) {
    const std::string link = path + "/" + name;
    // Set up before the link exists, so that there is no moment when the link stands without its
    // cleanup.
    cleanups.push_back(std::make_unique<SignalCleanup>(link, SignalCleanup::Kind::File));
    fs::create_symlink(target, link);
    names.emplace_back(link, std::move(readable));
}

void AddOnFolder::Remove() {
    boost::system::error_code ignored;
    // Links only: removing them never touches what they point to.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (it->first != path) fs::remove(it->first, ignored);
    // Comes after the links because remove takes a directory only when it is empty.
    fs::remove(path, ignored);
    names.clear();
    cleanups.clear();
}

std::string AddOnFolder::Readable(std::string text) const {
    // The folder's own path was added last, so the links, whose paths begin with it, are replaced
    // first. In the other order they would turn into installed paths.
    for (const auto& [from, to] : names) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
            const std::size_t end = at + from.size();
            // "Icons" followed by "/brush.png" ends there and is replaced; in "Icons2" the 2
            // carries the name on, so that path is a different one and stays.
            if (end < text.size() && NameCharacter(text[end])) {
                at = end;
                continue;
            }
            text.replace(at, from.size(), to);
            at += to.size();
        }
    }
    return text;
}

int ReadablePathsBuffer::overflow(int c) {
    // The class sets no put area, so characters put singly arrive here one by one.
    if (c != traits_type::eof()) {
        pending += static_cast<char>(c);
        if (c == '\n') WriteLines(false);
    }
    return traits_type::not_eof(c);
}

std::streamsize ReadablePathsBuffer::xsputn(const char* s, std::streamsize n) {
    pending.append(s, static_cast<std::size_t>(n));
    WriteLines(false);
    return n;
}

ReadablePathsBuffer::~ReadablePathsBuffer() {
    WriteLines(true);
    to.pubsync();
}

int ReadablePathsBuffer::sync() {
    // A line is made readable whole: one flushed half-way waits for its end.
    WriteLines(false);
    return to.pubsync();
}

void ReadablePathsBuffer::WriteLines(bool all) {
    // For "ab", a line end and "cd", rfind gives 2 and end is 3: the first line goes out and "cd"
    // stays pending.
    const std::size_t end = all ? pending.size() : pending.rfind('\n') + 1;
    if (end == 0) return;  // no whole line yet (rfind gave npos)
    const std::string lines = folder.Readable(pending.substr(0, end));
    to.sputn(lines.data(), static_cast<std::streamsize>(lines.size()));
    pending.erase(0, end);
}

}  // namespace tools::session
