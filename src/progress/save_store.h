// Reading the save file: only as a regular file and never waited on. It is written through the
// platform's ReplaceWholeFile, so a kill or a power cut leaves the old save or the new one.
#pragma once

#include <cstddef>
#include <string>

// Reads up to capacity bytes from the start of the file. Returns how many, 0 when there is no file, -1
// with the reason when the name holds something that is not a regular file or cannot be read.
long ReadStoreFile(const char* path, unsigned char* bytes, size_t capacity, std::string& reason);
