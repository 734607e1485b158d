// Whole-file and piecewise reads: the archive for the path's folder when one exists, else the disk.
#include "platform/file_access.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zip.h>

#include <algorithm>
#include <cstring>

#include "platform/archive.h"
#include "platform/window.h"

namespace {

std::string& Key() {
    static std::string key;
    return key;
}

// Non-blocking so that a pipe given as a path cannot stall the game; regular files ignore it.
int OpenDiskFile(const std::string& diskPath, uint64_t& size) {
    const int fd = open(diskPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st;
    int refusal = 0;
    if (fstat(fd, &st) != 0) {
        refusal = errno;
    } else if (!S_ISREG(st.st_mode)) {
        refusal = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    if (refusal != 0) {
        close(fd);
        errno = refusal;
        return -1;
    }
    size = static_cast<uint64_t>(st.st_size);
    return fd;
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

size_t MemoryReader::Read(void* out, size_t count) {
    const size_t n = std::min(count, size_ - at_);
    if (n > 0) std::memcpy(out, data_ + at_, n);
    at_ += n;
    return n;
}

FileReader::~FileReader() { Close(); }

void FileReader::Close() {
    if (fd_ >= 0) close(fd_);
    if (entry_ != nullptr) zip_fclose(entry_);
    fd_ = -1;
    entry_ = nullptr;
}

bool FileReader::Open(const char* path) {
    Close();
    size_ = read_ = 0;
    failed_ = false;
    const KitPath kitPath = SplitKitPath(path);
    if (kitPath.parts.empty()) {
        errno = ENOENT;
        return false;
    }
    switch (OpenFromArchive(kitPath, Key(), entry_, size_)) {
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
    fd_ = OpenDiskFile(disk, size_);
    return fd_ >= 0;
}

size_t FileReader::Read(void* out, size_t count) {
    uint8_t* to = static_cast<uint8_t*>(out);
    size_t total = 0;
    while (total < count && !failed_) {
        if (entry_ != nullptr) {
            // An entry gives no more than its stated length; at its end the stream checks the entry's
            // checksum, which one more read and the close tell.
            if (read_ == size_) {
                uint8_t extra;
                if (zip_fread(entry_, &extra, 1) != 0) failed_ = true;
                if (zip_fclose(entry_) != 0) failed_ = true;
                entry_ = nullptr;
                break;
            }
            const zip_int64_t n = zip_fread(entry_, to + total, std::min<uint64_t>(count - total, size_ - read_));
            if (n <= 0) {
                failed_ = true;
                break;
            }
            total += static_cast<size_t>(n);
            read_ += static_cast<uint64_t>(n);
        } else if (fd_ >= 0) {
            const ssize_t n = read(fd_, to + total, count - total);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failed_ = true;
            if (n <= 0) break;
            total += static_cast<size_t>(n);
            read_ += static_cast<uint64_t>(n);
        } else {
            break;
        }
    }
    return total;
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t mostBytes) {
    FileReader reader;
    if (!reader.Open(path)) return false;
    if (reader.Size() > std::min(mostBytes, kMaxKitFileBytes)) {
        errno = EFBIG;
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(reader.Size()));
    // A file that shrank while read gives what it held; one that grew gives what it held when opened.
    bytes.resize(reader.Read(bytes.data(), bytes.size()));
    // Reading on at the end checks an archive entry's checksum.
    uint8_t extra;
    reader.Read(&extra, 1);
    if (reader.Failed()) {
        errno = EIO;
        return false;
    }
    out = std::move(bytes);
    return true;
}
