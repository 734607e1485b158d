// The data archives: ZIP files named after a path's leading folder with the extension ".dxa".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/file_access.h"

enum class ArchiveLookup {
    kNoArchive,  // no archive covers the path: read it from disk
    kFound,      // the entry is open for reading
    kMissing,    // an archive covers the path but cannot give the entry (absent, wrong key, damaged)
};

// Looks for "a.dxa" (entry "b/c"), then "a/b.dxa" (entry "c"), ... for the relative path a/b/c; the
// first archive that exists is the only source of the path. Found, entry is open (closed with
// zip_fclose) and size is its length.
ArchiveLookup OpenFromArchive(const KitPath& path, const std::string& key, zip_file*& entry, uint64_t& size);
// Closes every cached archive.
void CloseAllArchives();
