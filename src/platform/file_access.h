// Whole-file reads shared by the image, sound and font loaders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a whole file through the archive lookup (an archive for the path's leading folder, if present,
// is the only source) and the case-insensitive, backslash-tolerant path resolution.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out);
// Resolves a kit path to an existing file on disk (case-insensitive, "\\" as separator); empty if none.
std::string ResolveDiskPath(const char* path);
// The archive key handed over by SetArchiveKey.
const std::string& ArchiveKey();
