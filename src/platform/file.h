// Reading files, through the data archives when one exists for a path's leading folder.
// Paths are relative to the working directory, "\\" and "/" both separate, names match without case.
#pragma once

// A file handle, 0 when the file cannot be opened.
int OpenFileForReading(const char* path, int flags = 0);
// scanf-like on the file: whitespace, literal characters, %d, %c and %s (%Ns bounds a token to N bytes).
// Returns the number of values stored, -1 at the end of the file or for handle 0.
int ScanFileFormatted(int handle, const char* format, ...);
// Reads one line without its line end, at most capacity - 1 bytes (the rest of a longer line is skipped).
// Returns the number of bytes stored, -1 at the end of the file.
int ReadTextLine(char* buffer, int capacity, int handle);
// 0 while bytes remain; non-zero at the end or for an invalid handle.
int IsFileAtEnd(int handle);
// Releases any kind of handle (file, image, font, sound). 0 on success, -1 otherwise.
int ReleaseAnyHandle(int handle);
// Creates a folder; 0 on success or when it exists.
int MakeFolder(const char* path);
