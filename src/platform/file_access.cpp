// Whole-file reads: the archive for the path's folder when one exists, else the disk.
#include "platform/file_access.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/archive.h"
#include "platform/window.h"

namespace {

std::string& Key() {
    static std::string key;
    return key;
}

bool ReadDiskFile(const std::string& diskPath, std::vector<uint8_t>& out) {
    // Non-blocking so that a pipe given as a path cannot stall the game; regular files ignore it.
    const int fd = open(diskPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    int refusal = 0;
    if (fstat(fd, &st) != 0) {
        refusal = errno;
    } else if (!S_ISREG(st.st_mode)) {
        refusal = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    } else if (static_cast<size_t>(st.st_size) > kMaxKitFileBytes) {
        refusal = EFBIG;
    }
    std::vector<uint8_t> bytes;
    if (refusal == 0) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t total = 0;
        while (total < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + total, bytes.size() - total);
            if (n <= 0) break;
            total += static_cast<size_t>(n);
        }
        // A file that shrank while read gives what it held.
        bytes.resize(total);
    }
    close(fd);
    if (refusal != 0) {
        errno = refusal;
        return false;
    }
    out = std::move(bytes);
    return true;
}

}  // namespace

const std::string& ArchiveKey() { return Key(); }

int SetArchiveKey(const char* key) {
    if (key == nullptr) {
        Key().clear();
        return -1;
    }
    Key().assign(key, strnlen(key, kMaxArchiveKeyLength));
    return 0;
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out) {
    const KitPath kitPath = SplitKitPath(path);
    if (kitPath.parts.empty()) {
        errno = ENOENT;
        return false;
    }
    switch (ReadFromArchive(kitPath, Key(), out)) {
        case ArchiveLookup::kFound:
            return true;
        case ArchiveLookup::kMissing:
            errno = ENOENT;
            return false;
        case ArchiveLookup::kNoArchive:
            break;
    }
    const std::string disk = ResolveKitPath(kitPath);
    if (disk.empty()) {
        errno = ENOENT;
        return false;
    }
    return ReadDiskFile(disk, out);
}
