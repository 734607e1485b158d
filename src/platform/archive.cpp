// Archive lookup and entries opened through libzip; opened archives stay open for later reads.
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

// Opens the entry for reading; a wrong key or damaged data shows later, as a failed read or a bad
// checksum at the entry's end.
bool OpenEntry(zip_t* zip, const std::string& entry, const std::string& key, zip_file_t*& file,
               uint64_t& size) {
    const zip_int64_t index = zip_name_locate(zip, entry.c_str(), ZIP_FL_ENC_RAW | ZIP_FL_NOCASE);
    if (index < 0) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
    file = zip_fopen_index_encrypted(zip, index, 0, key.empty() ? nullptr : key.c_str());
    if (file == nullptr) return false;
    size = st.size;
    return true;
}

}  // namespace

ArchiveLookup OpenFromArchive(const KitPath& path, const std::string& key, zip_file*& entry, uint64_t& size) {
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
        const std::string name = JoinKitPath(path, folderEnd, path.parts.size());
        return OpenEntry(zip, name, key, entry, size) ? ArchiveLookup::kFound : ArchiveLookup::kMissing;
    }
    return ArchiveLookup::kNoArchive;
}

void CloseAllArchives() { Archives().clear(); }
