#include "platform/fresh_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int CreateFreshFile(const char* path, mode_t mode) {
    ::unlink(path);
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool WriteAllBytes(int fd, const void* data, size_t length, ssize_t (*write)(int, const void*, size_t)) {
    if (write == nullptr) write = ::write;
    const char* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}
