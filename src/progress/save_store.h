// The save file on disk. It is read only as a regular file and never waited on, and it is replaced whole:
// a fresh temporary file beside it (beside the file a symlink names) is written, synced, renamed over
// it, and the folder is synced, so a kill or a power cut leaves the old save or the new one.
#pragma once

#include <cstddef>
#include <string>

// Reads up to capacity bytes from the start of the file. Returns how many, 0 when there is no file, -1
// with the reason when the name holds something that is not a regular file or cannot be read.
long ReadStoreFile(const char* path, unsigned char* bytes, size_t capacity, std::string& reason);

// Replaces the file by blockCount blocks of bytes, block k ending at blockEnds[k]. step runs after each
// step: created, every block written, synced, closed, renamed. A file that is not regular or that has no
// write permission is left alone. False with the reason when the old file stays as it was.
bool ReplaceStoreFile(const char* path, const unsigned char* bytes, const int* blockEnds, int blockCount,
                      void (*step)(), std::string& reason);
