// Reading files, through the data archives when one exists for a path's leading folder.
// Paths are relative to the working directory, "\\" and "/" both separate, names match without case.
#pragma once

#include <cstddef>

// A file handle, 0 when the file cannot be opened, with errno as ReadWholeFile leaves it (ENOENT when
// there is none).
int OpenFileForReading(const char* path, int flags = 0);
// The same for a file of a kind that is never larger than mostBytes: a larger one is refused (0, errno
// EFBIG) before any of it is read, so a damaged giant costs no loading time.
int OpenFileForReadingUpTo(const char* path, size_t mostBytes);
// Why a file that is there could not be opened, from errno as the opening left it: "a folder", "not a
// regular file", or the system's own words (EFBIG's among them: the caller knows the limit it set).
const char* FileReadFailureText(int error);
// The bytes that a %s without a width stores before its zero. No destination size can be known, so
// callers pass a width (%Ns) that fits their buffer.
constexpr int kScanTokenDefaultWidth = 255;

// scanf-like on the file: whitespace skips any whitespace, literal characters must match, %d (saturating
// at the int range), %c, %Nc, %s and %Ns (at most N bytes and a zero; the rest of a longer token is
// skipped), %% and the * suppression. A mismatch stops the scan and leaves the mismatching byte unread.
// Returns the number of values stored; -1 when the file ends before the first conversion or for a handle
// that is not an open file.
int ScanFileFormatted(int handle, const char* format, ...) __attribute__((format(scanf, 2, 3)));
// Reads one line without its line end (LF or CR LF), at most capacity - 1 bytes and a zero (the rest of a
// longer line is skipped). Returns the number of bytes stored; -1 at the end of the file (an empty string
// is stored) or for a handle that is not an open file (nothing is stored).
int ReadTextLine(char* buffer, int capacity, int handle);
// 0 while bytes remain; non-zero at the end or for an invalid handle.
int IsFileAtEnd(int handle);
// Releases any kind of handle (file, image, font, sound). 0 on success, -1 otherwise.
int ReleaseAnyHandle(int handle);
// Creates one folder (its parent must exist and is matched without case); 0 on success or when it exists.
int MakeFolder(const char* path);
