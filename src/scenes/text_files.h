// The stage and item texts, read once at start-up.
#pragma once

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

void LoadTextFiles();
// Reads one text file into a slot, emptied first: one whitespace-separated token per line, "@" starts
// the next page at line 1. A missing file leaves the slot empty; slots outside the store read nothing.
void LoadTextFile(int slot, const char* path);
// The line of a page, or "" for a slot, page or line outside the store.
const char* TextLineAt(int slot, int page, int line);
