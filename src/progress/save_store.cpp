/*
 * Reads the start of the save file into the caller's buffer without blocking and only from a
 * regular file; a missing file reads as 0 bytes, and any other failure returns -1 with a reason
 * built from errno.
 */
#include "progress/save_store.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Call while errno still holds the failed call's code, e.g. "cannot open savedata.dat: Permission
// denied".
std::string Because(const std::string& what, const char* path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

long ReadStoreFile(const char* path, unsigned char* bytes, size_t capacity, std::string& reason) {
    // Non-blocking, so that a FIFO or a device in the save's place cannot hold the game.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return 0;
        reason = Because("cannot open", path);
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = std::string(path) + " is not a regular file";
        close(fd);
        return -1;
    }
    size_t length = 0;
    while (length < capacity) {
        const ssize_t got = read(fd, bytes + length, capacity - length);
        // A read cut short by a signal is retried, not reported.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            reason = Because("cannot read", path);
            close(fd);
            return -1;
        }
        // A file shorter than capacity returns its own length.
        if (got == 0) break;
        length += static_cast<size_t>(got);
    }
    close(fd);
    return static_cast<long>(length);
}
