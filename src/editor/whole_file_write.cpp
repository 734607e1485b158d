#include "editor/whole_file_write.h"

#include <cstdio>
#include <unistd.h>

#include "platform/fresh_file.h"

ssize_t (*g_StageFileWriteCall)(int fd, const void* data, size_t size) = ::write;

namespace {

constexpr size_t kPathSize = 1100;

}  // namespace

bool BuildTemporaryPath(char* out, size_t size, const char* path) {
    const int length = std::snprintf(out, size, "%s.tmp", path);
    return length >= 0 && static_cast<size_t>(length) < size;
}

bool ReplaceFileWhole(const char* path, const char* data, size_t length) {
    char temporary[kPathSize];
    if (!BuildTemporaryPath(temporary, sizeof temporary, path)) return false;
    const int fd = CreateFreshFile(temporary);
    if (fd < 0) return false;
    const bool written = WriteAllBytes(fd, data, length, g_StageFileWriteCall);
    // close reports what a network or quota file system only finds out at the end.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary, path) != 0) {
        ::unlink(temporary);
        return false;
    }
    return true;
}
