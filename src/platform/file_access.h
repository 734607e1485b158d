// Whole-file and piecewise reads shared by the image, sound and font loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct zip_file;

// Bytes taken in order, as a decoder takes them.
class ByteReader {
public:
    virtual ~ByteReader() = default;
    // Up to count bytes into out; fewer only at the end or when the read fails.
    virtual size_t Read(void* out, size_t count) = 0;
};

// Bytes in memory, read from the start.
class MemoryReader : public ByteReader {
public:
    MemoryReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Read(void* out, size_t count) override;

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A file read piece by piece from its start, found as ReadWholeFile finds it: a reader takes only as much
// of it as it needs, and nothing of it is held but the piece being read. While one reads from an archive,
// no other file of that archive is opened: an archive changed on disk is reopened then, which ends the
// entries open in it.
class FileReader : public ByteReader {
public:
    FileReader() = default;
    ~FileReader() override;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // False when the file is missing, no regular file or its archive cannot give it. Any length is taken:
    // only what is read is ever held.
    bool Open(const char* path);
    size_t Read(void* out, size_t count) override;
    // The file's length as its folder or archive gives it.
    uint64_t Size() const { return size_; }
    // True once a read failed, also when an archive entry read to its end has a wrong checksum.
    bool Failed() const { return failed_; }

private:
    void Close();

    int fd_ = -1;
    zip_file* entry_ = nullptr;
    uint64_t size_ = 0;
    uint64_t read_ = 0;
    bool failed_ = false;
};

// Largest file that the kit reads into memory.
constexpr size_t kMaxKitFileBytes = 256u << 20;

// Reads a whole file through the archive lookup (an archive for the path's leading folder, if present,
// is the only source) and the case-insensitive, backslash-tolerant path resolution. False with errno:
// ENOENT when there is no such file, EFBIG past mostBytes (judged by the length its folder or archive
// gives, before any of it is read), EISDIR for a folder, EINVAL for anything else that is not a regular
// file, or the open's own error (EACCES).
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t mostBytes = kMaxKitFileBytes);
// Resolves a kit path to an existing file on disk (case-insensitive, "\\" as separator); empty if none.
std::string ResolveDiskPath(const char* path);
// The archive key handed over by SetArchiveKey.
const std::string& ArchiveKey();

// A kit path cut at its separators ("\\" or "/"), empty components dropped.
struct KitPath {
    bool absolute = false;
    std::vector<std::string> parts;
};
KitPath SplitKitPath(const char* path);
// parts[first, end) joined with "/" (with the leading "/" of an absolute path when first is 0).
std::string JoinKitPath(const KitPath& path, size_t first, size_t end);
// The existing disk path that the kit path names, or empty.
std::string ResolveKitPath(const KitPath& path);
// Drops every cached folder listing; the next lookups list their folders again. For tools that must end
// a piece of work holding no more memory than they began with.
void ForgetDiskListings();

// Longest archive key kept by SetArchiveKey; longer keys are cut.
constexpr size_t kMaxArchiveKeyLength = 64;
