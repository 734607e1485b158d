#include "editor/whole_file_write.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

ssize_t (*g_StageFileWriteCall)(int fd, const void* data, size_t size) = ::write;

namespace {

constexpr size_t kPathSize = 1100;

// Created fresh: never a file someone else opened, never through a link planted under the name. What a
// killed earlier write left there is removed first (unlink removes a link itself, not what it names).
int CreateFresh(const char* path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path, kFlags, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(path) == 0) fd = ::open(path, kFlags, 0666);
    return fd;
}

bool WriteAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        const ssize_t written = g_StageFileWriteCall(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool BuildTemporaryPath(char* out, size_t size, const char* path) {
    const int length = std::snprintf(out, size, "%s.tmp", path);
    return length >= 0 && static_cast<size_t>(length) < size;
}

bool ReplaceFileWhole(const char* path, const char* data, size_t length) {
    char temporary[kPathSize];
    if (!BuildTemporaryPath(temporary, sizeof temporary, path)) return false;
    const int fd = CreateFresh(temporary);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, data, length);
    // close reports what a network or quota file system only finds out at the end.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary, path) != 0) {
        ::unlink(temporary);
        return false;
    }
    return true;
}
