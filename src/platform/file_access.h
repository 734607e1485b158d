// Whole-file reads shared by the image, sound and font loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads a whole file through the archive lookup (an archive for the path's leading folder, if present,
// is the only source) and the case-insensitive, backslash-tolerant path resolution. False with errno:
// ENOENT when there is no such file, EFBIG past kMaxKitFileBytes, EISDIR for a folder, EINVAL for
// anything else that is not a regular file, or the open's own error (EACCES).
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out);
// Resolves a kit path to an existing file on disk (case-insensitive, "\\" as separator); empty if none.
std::string ResolveDiskPath(const char* path);
// The archive key handed over by SetArchiveKey.
const std::string& ArchiveKey();

// A kit path cut at its separators ("\\" or "/"), empty components dropped.
struct KitPath {
    bool absolute = false;
    std::vector<std::string> parts;
};
KitPath SplitKitPath(const char* path);
// parts[first, end) joined with "/" (with the leading "/" of an absolute path when first is 0).
std::string JoinKitPath(const KitPath& path, size_t first, size_t end);
// The existing disk path that the kit path names, or empty.
std::string ResolveKitPath(const KitPath& path);
// Drops every cached folder listing; the next lookups list their folders again. For tools that must end
// a piece of work holding no more memory than they began with.
void ForgetDiskListings();

// Longest archive key kept by SetArchiveKey; longer keys are cut.
constexpr size_t kMaxArchiveKeyLength = 64;
// Largest file that the kit reads into memory.
constexpr size_t kMaxKitFileBytes = 256u << 20;
