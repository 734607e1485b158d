// The stage files on disk, each replaced only by a complete new one (the platform's ReplaceWholeFile):
// a failed or interrupted write leaves the old file as it was.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// The system's write(2) in the editor; tests put a failing write here to play a full disk.
extern ssize_t (*g_StageFileWriteCall)(int fd, const void* data, size_t size);

// Writes a stage file whole to path, by the save file's rules: the old file's mode kept, a file that is
// not regular or has no write permission refused, a symlink's file replaced where it lives and the link
// kept. False with the reason when the old file stays as it was.
bool WriteStageFile(const char* path, const char* data, size_t length, std::string& reason);
