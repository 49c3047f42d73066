/*
 * Edits '/'-separated paths purely as text and looks at the disk only when a Folder is built. A
 * Location's constructor trims its path, and the other methods split or extend that text at its
 * slashes. Folder takes the path through ToPath and probes it once, so its answers are a snapshot.
 */
#include "host/api/IO.hpp"

#include "host/api/APIdefs.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace IO {

namespace {

// Stopping at one character keeps the root: "/a//" becomes "/a", but "//" becomes "/".
std::u16string Trimmed(std::u16string text) {
    while (text.size() > 1 && text.back() == u'/') text.pop_back();
    return text;
}

}  // namespace

Location::Location(const GS::UniString& p) : path(Trimmed(p.ToU16())) {}

GSErrCode Location::DeleteLastLocalName() {
    const std::u16string& text = path.ToU16();
    std::size_t slash = text.rfind(u'/');
    if (text.empty() || slash == std::u16string::npos || text == u"/") return APIERR_BADNAME;
    // A slash at index 0 is the root itself, so "/a" leaves "/" rather than an empty path, while
    // "/a/b" leaves "/a".
    path = GS::UniString(slash == 0 ? std::u16string(u"/") : text.substr(0, slash));
    return NoError;
}

GSErrCode Location::GetLastLocalName(Name* name) const {
    const std::u16string& text = path.ToU16();
    std::size_t slash = text.rfind(u'/');
    if (text.empty() || text == u"/") return APIERR_BADNAME;
    *name = Name(GS::UniString(slash == std::u16string::npos ? text : text.substr(slash + 1)));
    return NoError;
}

GSErrCode Location::AppendToLocal(const Name& name) {
    const std::u16string& add = name.ToString().ToU16();
    if (add.empty() || add.find(u'/') != std::u16string::npos) return APIERR_BADNAME;
    std::u16string text = path.ToU16();
    // No second slash after the root, and none before the first name of an empty location, which
    // thus becomes a relative path.
    if (!text.empty() && text.back() != u'/') text += u'/';
    path = GS::UniString(text + add);
    return NoError;
}

GSErrCode Location::ToPath(GS::UniString* result) const {
    if (path.IsEmpty()) return APIERR_BADNAME;
    *result = path;
    return NoError;
}

Folder::Folder(const Location& location) : status(APIERR_BADNAME) {
    GS::UniString path;
    if (location.ToPath(&path) != NoError) return;
    const std::string native = path.ToCStr(CC_UTF8);
    struct stat info;
    // stat follows symbolic links, so a link to a directory counts as a folder; on failure the
    // status stays APIERR_BADNAME and writable false.
    if (stat(native.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    status = NoError;
    writable = access(native.c_str(), W_OK) == 0;
}

}  // namespace IO
