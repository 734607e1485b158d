// Replacing a file only with a complete new one: the bytes go to a fresh file beside the target, which is
// renamed over the target once it is written and closed. A failed or interrupted write leaves the old
// file as it was.
#pragma once

#include <cstddef>
#include <sys/types.h>

// The system's write(2) in the editor; tests put a failing write here to play a full disk.
extern ssize_t (*g_StageFileWriteCall)(int fd, const void* data, size_t size);

// "<path>.tmp", the temporary name of a file being written; false when it does not fit.
bool BuildTemporaryPath(char* out, size_t size, const char* path);
// Writes data whole to path as above. False when anything failed; the temporary file is removed then.
bool ReplaceFileWhole(const char* path, const char* data, size_t length);
