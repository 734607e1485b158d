#include "platform/fresh_file.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many as the system itself follows before it gives up.
constexpr int kMostLinkHops = 40;
// "<file>.miltafone-unfinished-<pid>[-<attempt>].tmp": a name no person gives a copy or a backup, so the
// sweep never takes one of the player's own files for a leftover.
constexpr char kTemporaryMark[] = ".miltafone-unfinished-";
constexpr char kTemporarySuffix[] = ".tmp";

// A decimal number as this program writes one: digits without a leading zero.
bool IsWrittenNumber(const std::string& text) {
    return !text.empty() && text[0] != '0' && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string Because(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The folder part with its slash, empty for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The end of path's chain of symlinks (path itself when it is none), so that a file kept elsewhere is
// replaced where it lives and the link stays.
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

// A writer holds the lock of its temporary from its creation until it is renamed, so a regular file
// whose lock can be taken was left by a writer that was killed. No writer makes links, FIFOs or the
// like: those were planted and go too; a folder stays. Where the file system has no such locks, no
// regular file is taken, since a live writer's cannot be told from a dead one's.
void RemoveIfLeftover(const std::string& path) {
    struct stat seen;
    if (lstat(path.c_str(), &seen) != 0 || S_ISDIR(seen.st_mode)) return;
    if (!S_ISREG(seen.st_mode)) {
        unlink(path.c_str());
        return;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened;
    struct stat now;
    if (fstat(fd, &opened) == 0 && SameFile(opened, seen) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(path.c_str(), &now) == 0 && SameFile(now, opened)) {
        unlink(path.c_str());
    }
    close(fd);
}

void RemoveLeftovers(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> found;
    while (const dirent* entry = readdir(dir)) {
        if (IsTemporaryNameOf(entry->d_name, name)) found.push_back(entry->d_name);
    }
    closedir(dir);
    for (const std::string& leftover : found) RemoveIfLeftover(folder + leftover);
}

// This process's temporary for target, new (O_EXCL, O_NOFOLLOW: never a file someone else opened, never
// through a link planted under the name) and locked. A name that is taken, or whose file another
// writer's sweep took before the lock, gives way to the next one. The descriptor, or -1 with the reason.
int CreateTemporary(const std::string& target, std::string& temp, std::string& reason) {
    reason = "no temporary name of its own beside " + target;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temp = TemporaryNameOf(target, attempt);
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            reason = Because("cannot create", temp);
            if (errno == EEXIST) continue;
            return -1;
        }
        // Without locks on this file system the name, being this process's own, still keeps it apart.
        const bool lockLost = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        struct stat made;
        struct stat named;
        if (!lockLost && fstat(fd, &made) == 0 && lstat(temp.c_str(), &named) == 0 && SameFile(made, named)) {
            return fd;
        }
        close(fd);
    }
    return -1;
}

bool WriteAllBytes(int fd, const unsigned char* bytes, size_t length,
                   ssize_t (*write)(int, const void*, size_t)) {
    if (write == nullptr) write = ::write;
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

void RunStep(const ReplaceRules& rules) {
    if (rules.step != nullptr) rules.step();
}

}  // namespace

std::string TemporaryNameOf(const std::string& path, int attempt) {
    std::string name = path + kTemporaryMark + std::to_string(getpid());
    if (attempt > 0) name += "-" + std::to_string(attempt);
    return name + kTemporarySuffix;
}

bool IsTemporaryNameOf(const std::string& name, const std::string& fileName) {
    if (name == fileName + kTemporarySuffix) return true;
    const std::string head = fileName + kTemporaryMark;
    const size_t suffixLength = sizeof kTemporarySuffix - 1;
    if (name.size() <= head.size() + suffixLength || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - suffixLength, suffixLength, kTemporarySuffix) != 0) {
        return false;
    }
    // "<pid>" or "<pid>-<attempt>" between the mark and the suffix.
    const std::string middle = name.substr(head.size(), name.size() - head.size() - suffixLength);
    const size_t dash = middle.find('-');
    if (dash == std::string::npos) return IsWrittenNumber(middle);
    return IsWrittenNumber(middle.substr(0, dash)) && IsWrittenNumber(middle.substr(dash + 1));
}

bool ReplaceWholeFile(const char* path, const unsigned char* bytes, const size_t* blockEnds, int blockCount,
                      const ReplaceRules& rules, std::string& reason) {
    std::string target = path;
    if (rules.followLinks && !FollowLinks(target, reason)) return false;

    // The new file takes the old one's permissions; a file without any write permission was made
    // read-only on purpose and is kept as it is. A link not followed is simply replaced.
    bool keepMode = false;
    struct stat old;
    if (lstat(target.c_str(), &old) == 0) {
        if (!S_ISLNK(old.st_mode)) {
            if (!S_ISREG(old.st_mode)) {
                reason = target + " is not a regular file";
                return false;
            }
            if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
                reason = target + " is read-only";
                return false;
            }
            keepMode = true;
        }
    } else if (errno != ENOENT) {
        reason = Because("cannot look at", target);
        return false;
    }

    RemoveLeftovers(target);
    std::string temp;
    const int fd = CreateTemporary(target, temp, reason);
    if (fd < 0) return false;
    if (keepMode) fchmod(fd, old.st_mode & 07777);
    RunStep(rules);

    // The lock outlives the descriptor that writes, so that close still reports what a network or quota
    // file system only finds out at the end, and no sweep takes the file before it is renamed.
    int lock = -1;
    const auto fail = [&](std::string why, bool open) {
        reason = std::move(why);
        if (open) close(fd);
        unlink(temp.c_str());
        if (lock >= 0) close(lock);
        return false;
    };
    size_t blockStart = 0;
    for (int k = 0; k < blockCount; ++k) {
        if (!WriteAllBytes(fd, bytes + blockStart, blockEnds[k] - blockStart, rules.write)) {
            return fail(Because("cannot write", temp), true);
        }
        blockStart = blockEnds[k];
        RunStep(rules);
    }
    // On disk before it replaces the old file: a power cut after the rename must not find it empty.
    if (rules.sync) {
        if (fsync(fd) != 0) return fail(Because("cannot sync", temp), true);
        RunStep(rules);
    }
    lock = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (close(fd) != 0) return fail(Because("cannot close", temp), false);
    RunStep(rules);
    if (rename(temp.c_str(), target.c_str()) != 0) return fail(Because("cannot replace", target), false);
    if (lock >= 0) close(lock);
    if (rules.sync) SyncFolderOf(target);
    RunStep(rules);
    return true;
}
