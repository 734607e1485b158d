// File handles: each open reads the whole file into memory, so reads never touch the disk again.
#include "platform/file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/archive.h"
#include "platform/file_access.h"
#include "platform/file_table.h"
#include "platform/handles.h"

namespace {

// Slot i holds the file whose handle index is i. A released slot stays null so later opens can
// reuse it while other handles keep their indexes.
std::vector<std::unique_ptr<OpenFile>>& Table() {
    static std::vector<std::unique_ptr<OpenFile>> table;
    return table;
}

// Caps the slot count so that every slot index fits in the handle's kHandleIndexBits index bits.
constexpr size_t kMaxOpenFiles = (size_t{1} << kHandleIndexBits) - 1;

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Null for a handle of another kind, an index past the table's end, or a released slot.
OpenFile* FindOpenFile(int handle) {
    if (!HandleIsKind(handle, HandleKind::kFile)) return nullptr;
    const size_t index = static_cast<size_t>(HandleIndex(handle));
    auto& table = Table();
    return index < table.size() ? table[index].get() : nullptr;
}

int OpenFileForReading(const char* path, int /*flags*/) {
    return OpenFileForReadingUpTo(path, kMaxKitFileBytes);
}

int OpenFileForReadingUpTo(const char* path, size_t mostBytes) {
    // Read before anything is allocated for it, so that a failure's errno is the reading's own.
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, mostBytes)) return 0;
    auto file = std::make_unique<OpenFile>();
    file->bytes = std::move(bytes);
    auto& table = Table();
    // The first free slot is reused, and the table grows only when none is free. Past
    // kMaxOpenFiles the open fails with EMFILE, after the file was already read.
    size_t index = 0;
    while (index < table.size() && table[index] != nullptr) ++index;
    if (index == table.size()) {
        if (table.size() >= kMaxOpenFiles) {
            errno = EMFILE;
            return 0;
        }
        table.push_back(nullptr);
    }
    table[index] = std::move(file);
    return MakeHandle(HandleKind::kFile, static_cast<int>(index));
}

const char* FileReadFailureText(int error) {
    switch (error) {
        case EISDIR:
            return "a folder";
        case EINVAL:
            return "not a regular file";
        default:
            return std::strerror(error);
    }
}

int ReleaseFile(int handle) {
    if (FindOpenFile(handle) == nullptr) return -1;
    Table()[static_cast<size_t>(HandleIndex(handle))].reset();
    return 0;
}

void ReleaseAllFiles() {
    // Clearing the table ends every file handle at once. Cached archives are closed as well, so
    // the next open looks them up again.
    Table().clear();
    CloseAllArchives();
}

int MakeFolder(const char* path) {
    const KitPath kitPath = SplitKitPath(path);
    if (kitPath.parts.empty()) return -1;
    const std::string existing = ResolveKitPath(kitPath);
    // An existing path counts as success only when it is a folder; a file with that name gives -1.
    if (!existing.empty()) return IsFolder(existing) ? 0 : -1;
    // The parent may differ in case from the path as written; the new folder keeps the written name.
    KitPath parent = kitPath;
    parent.parts.pop_back();
    std::string target;
    if (parent.parts.empty()) {
        // A one-component path has no parent to resolve and is created as written.
        target = JoinKitPath(kitPath, 0, kitPath.parts.size());
    } else {
        const std::string parentDisk = ResolveKitPath(parent);
        if (parentDisk.empty()) return -1;
        target = parentDisk + "/" + kitPath.parts.back();
    }
    if (mkdir(target.c_str(), 0777) == 0) return 0;
    // A failed mkdir still succeeds when the target is a folder by now, for instance one made
    // between the lookup and the call.
    return IsFolder(target) ? 0 : -1;
}
