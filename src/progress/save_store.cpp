#include "progress/save_store.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fresh_file.h"

namespace {

// As many as the system itself follows before it gives up.
constexpr int kMostLinkHops = 40;

std::string Because(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save at path really is: path itself, or the end of its chain of symlinks, so that a save
// the player keeps elsewhere is replaced where it lives and the link stays.
bool FollowLinks(std::string& path, std::string& reason) {
    for (int hop = 0; hop < kMostLinkHops; ++hop) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) return true;
            reason = Because("cannot look at", path);
            return false;
        }
        if (!S_ISLNK(info.st_mode)) return true;
        char target[4096];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0) {
            reason = Because("cannot follow", path);
            return false;
        }
        target[length] = '\0';
        path = target[0] == '/' ? std::string(target) : FolderOf(path) + target;
    }
    reason = "too many symbolic links on the way to " + path;
    return false;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the rename stands anyway.
void SyncFolderOf(const std::string& path) {
    const std::string folder = FolderOf(path);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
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
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            reason = Because("cannot read", path);
            close(fd);
            return -1;
        }
        if (got == 0) break;
        length += static_cast<size_t>(got);
    }
    close(fd);
    return static_cast<long>(length);
}

bool ReplaceStoreFile(const char* path, const unsigned char* bytes, const int* blockEnds, int blockCount,
                      void (*step)(), std::string& reason) {
    std::string target = path;
    if (!FollowLinks(target, reason)) return false;

    // The new file takes the old one's permissions; a save without any write permission was made
    // read-only by the player and is kept as it is.
    bool keepMode = false;
    struct stat old;
    if (stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            reason = target + " is not a regular file";
            return false;
        }
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            reason = target + " is read-only";
            return false;
        }
        keepMode = true;
    } else if (errno != ENOENT) {
        reason = Because("cannot look at", target);
        return false;
    }

    // A leftover of an interrupted save, or anything planted under its name, is unlinked, never opened:
    // the temporary file is always new, so no link can lead the write elsewhere.
    const std::string temp = target + ".tmp";
    const int fd = CreateFreshFile(temp.c_str());
    if (fd < 0) {
        reason = Because("cannot create", temp);
        return false;
    }
    if (keepMode) fchmod(fd, old.st_mode & 07777);
    step();

    const auto fail = [&](const char* what, bool open) {
        reason = Because(what, temp);
        if (open) close(fd);
        unlink(temp.c_str());
        return false;
    };
    int blockStart = 0;
    for (int k = 0; k < blockCount; ++k) {
        if (!WriteAllBytes(fd, bytes + blockStart, static_cast<size_t>(blockEnds[k] - blockStart))) {
            return fail("cannot write", true);
        }
        blockStart = blockEnds[k];
        step();
    }
    // On disk before it replaces the old file: a power cut after the rename must not find it empty.
    if (fsync(fd) != 0) return fail("cannot sync", true);
    step();
    if (close(fd) != 0) return fail("cannot close", false);
    step();
    if (rename(temp.c_str(), target.c_str()) != 0) {
        reason = Because("cannot replace", target);
        unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(target);
    step();
    return true;
}
