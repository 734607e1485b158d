// The stage and item texts, read once at start-up.
#pragma once

#include <cstddef>

constexpr int kTextSlotCount = 128;
constexpr int kTextPageCount = 32;
constexpr int kTextPageLines = 16;
constexpr int kTextLineBytes = 256;
// Longest line kept, in bytes: the window types a line into 128 one-byte slots and needs one for its end.
constexpr int kMaxTextLineLength = 127;
// Slot of item text 0; stage s uses slot s.
constexpr int kItemTextSlot = 100;

// Pages of 16 zero-terminated Shift-JIS lines per slot; line 0 of a page is never shown.
extern char g_TextData[kTextSlotCount][kTextPageCount][kTextPageLines][kTextLineBytes];

// The largest text file read. Every token the store can take, 32 pages of 16 lines of 255 bytes, each
// with a separator, is 128 KiB; a larger file is damage and none of it is read.
constexpr size_t kMostTextFileBytes = 256u << 10;

void LoadTextFiles();
// Reads one text file into a slot, emptied first: one whitespace-separated token per line, "@" starts
// the next page at line 1. A missing file leaves the slot empty; slots outside the store read nothing. A
// file that is there but cannot be read (past kMostTextFileBytes, another user's, no regular file) is
// said on stderr and leaves the slot empty.
void LoadTextFile(int slot, const char* path);
// The line of a page, or "" for a slot, page or line outside the store.
const char* TextLineAt(int slot, int page, int line);
