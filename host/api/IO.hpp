#pragma once
// The host's file-location types: a location is a path made of local names.

#include "host/api/GSRoot.hpp"

namespace IO {

class Name {
public:
    Name() = default;
    explicit Name(GS::UniString text) : text(std::move(text)) {}
    const GS::UniString& ToString() const { return text; }

private:
    GS::UniString text;
};

// Locations keep '/'-separated paths; a trailing separator is never kept.
class Location {
public:
    Location() = default;
    explicit Location(const GS::UniString& path);

    bool IsEmpty() const { return path.IsEmpty(); }
    // Removes the last local name; fails with APIERR_BADNAME when there is none.
    GSErrCode DeleteLastLocalName();
    GSErrCode GetLastLocalName(Name* name) const;
    GSErrCode AppendToLocal(const Name& name);
    // The path text; fails with APIERR_BADNAME for an empty location.
    GSErrCode ToPath(GS::UniString* result) const;

private:
    GS::UniString path;
};

// The host's view of a folder on disk.
class Folder {
public:
    explicit Folder(const Location& location);
    // NoError for an existing folder, else the reason it cannot be used.
    GSErrCode GetStatus() const { return status; }
    bool IsWritable() const { return writable; }

private:
    GSErrCode status;
    bool writable = false;
};

}  // namespace IO
