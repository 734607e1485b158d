// Replacing a file only with a complete new one, for the save file and the editor's output alike: the
// new bytes go to a temporary file of the writing process's own, created fresh beside the file, which is
// renamed over it once it is whole and closed. Whatever two processes do, the file is always one whole
// file written by one of them, and a write that fails or is killed leaves the old file as it was.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

struct ReplaceRules {
    // A symlink at the path: true replaces the file it names where that file lives and keeps the link;
    // false replaces the link itself and never touches what it names.
    bool followLinks = true;
    // Data and rename on disk before the replace returns, so that a power cut finds the old file or the
    // new one.
    bool sync = false;
    // The system's write(2) unless a test plays a failing disk.
    ssize_t (*write)(int fd, const void* data, size_t size) = nullptr;
    // Runs after each step: created, every block written, synced (with sync), closed, renamed.
    void (*step)() = nullptr;
};

// Replaces the file at path by blockCount blocks of bytes, block k ending at blockEnds[k]. The new file
// keeps the old one's permissions. Something other than a regular file, or a file without any write
// permission (one made read-only on purpose), is left alone. Temporaries that killed writers left for
// this file are removed first. False with the reason when the old file stays as it was.
bool ReplaceWholeFile(const char* path, const unsigned char* bytes, const size_t* blockEnds, int blockCount,
                      const ReplaceRules& rules, std::string& reason);

// The temporary names this process tries for a file at path, attempt 0 first:
// "<path>.miltafone-unfinished-<pid>.tmp", then "<path>.miltafone-unfinished-<pid>-<attempt>.tmp" while a
// name is taken.
constexpr int kTemporaryNameAttempts = 4;
std::string TemporaryNameOf(const std::string& path, int attempt);
// True when name (without its folder) is a temporary name of the file fileName: one of any process's,
// or "<fileName>.tmp", which earlier builds used. Nothing else is, so the sweep leaves every other file,
// "<fileName>.1.tmp" or "<fileName>.2026-12-16.tmp" as well, to whoever made it.
bool IsTemporaryNameOf(const std::string& name, const std::string& fileName);
