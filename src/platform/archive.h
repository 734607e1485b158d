// The data archives: ZIP files named after a path's leading folder with the extension ".dxa".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/file_access.h"

enum class ArchiveLookup {
    kNoArchive,  // no archive covers the path: read it from disk
    kFound,      // the entry was read into the buffer
    kMissing,    // an archive covers the path but cannot give the entry (absent, wrong key, damaged)
};

// Looks for "a.dxa" (entry "b/c"), then "a/b.dxa" (entry "c"), ... for the relative path a/b/c; the
// first archive that exists is the only source of the path.
ArchiveLookup ReadFromArchive(const KitPath& path, const std::string& key, std::vector<uint8_t>& out);
// Closes every cached archive.
void CloseAllArchives();
