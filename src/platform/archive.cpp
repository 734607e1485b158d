// Archive lookup and reading through libzip; opened archives stay open for later reads.
#include "platform/archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <map>
#include <memory>
#include <utility>
#include <string>

namespace {

struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};

struct OpenArchive {
    std::unique_ptr<zip_t, ZipCloser> zip;  // empty when the file is no readable ZIP
    timespec mtime{};
    off_t size = 0;
};

// Keyed by the file's identity on disk, not its path, so a change of working folder cannot mix them up.
std::map<std::pair<dev_t, ino_t>, OpenArchive>& Archives() {
    static std::map<std::pair<dev_t, ino_t>, OpenArchive> archives;
    return archives;
}

// The cached archive at diskPath, reopened when the file changed since.
zip_t* ArchiveAt(const std::string& diskPath, const struct stat& st) {
    auto [it, added] = Archives().try_emplace({st.st_dev, st.st_ino});
    OpenArchive& a = it->second;
    const bool same = !added && a.size == st.st_size && a.mtime.tv_sec == st.st_mtim.tv_sec &&
                      a.mtime.tv_nsec == st.st_mtim.tv_nsec;
    if (same) return a.zip.get();
    int error = 0;
    a.zip.reset(zip_open(diskPath.c_str(), ZIP_RDONLY, &error));
    a.mtime = st.st_mtim;
    a.size = st.st_size;
    return a.zip.get();
}

// Reads the whole entry; a wrong key or damaged data shows as a failed read or a bad checksum, and then
// nothing is returned.
bool ReadEntry(zip_t* zip, const std::string& entry, const std::string& key, std::vector<uint8_t>& out) {
    const zip_int64_t index = zip_name_locate(zip, entry.c_str(), ZIP_FL_ENC_RAW | ZIP_FL_NOCASE);
    if (index < 0) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
    if (st.size > kMaxKitFileBytes) return false;
    zip_file_t* file = zip_fopen_index_encrypted(zip, index, 0, key.empty() ? nullptr : key.c_str());
    if (file == nullptr) return false;
    std::vector<uint8_t> bytes(st.size);
    zip_uint64_t total = 0;
    bool ok = true;
    while (total < st.size) {
        const zip_int64_t n = zip_fread(file, bytes.data() + total, st.size - total);
        if (n <= 0) {
            ok = false;
            break;
        }
        total += static_cast<zip_uint64_t>(n);
    }
    // One more read reaches the end of the stream, where the checksum is verified.
    uint8_t extra;
    if (ok && zip_fread(file, &extra, 1) != 0) ok = false;
    if (zip_fclose(file) != 0) ok = false;
    if (!ok) return false;
    out = std::move(bytes);
    return true;
}

}  // namespace

ArchiveLookup ReadFromArchive(const KitPath& path, const std::string& key, std::vector<uint8_t>& out) {
    // Absolute paths (a dropped folder) are the user's own files, never packed.
    if (path.absolute) return ArchiveLookup::kNoArchive;
    for (size_t folderEnd = 1; folderEnd < path.parts.size(); ++folderEnd) {
        const std::string& folder = path.parts[folderEnd - 1];
        if (folder == "." || folder == "..") continue;
        KitPath archivePath;
        archivePath.parts.assign(path.parts.begin(), path.parts.begin() + folderEnd);
        archivePath.parts.back() += ".dxa";
        const std::string disk = ResolveKitPath(archivePath);
        if (disk.empty()) continue;
        struct stat st;
        if (stat(disk.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        zip_t* zip = ArchiveAt(disk, st);
        if (zip == nullptr) return ArchiveLookup::kMissing;
        const std::string entry = JoinKitPath(path, folderEnd, path.parts.size());
        return ReadEntry(zip, entry, key, out) ? ArchiveLookup::kFound : ArchiveLookup::kMissing;
    }
    return ArchiveLookup::kNoArchive;
}

void CloseAllArchives() { Archives().clear(); }
