#include "scenes/text_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/file.h"

char g_TextData[kTextSlotCount][kTextPageCount][kTextPageLines][kTextLineBytes];

namespace {

// The scan width below fills a line to its last byte.
static_assert(kTextLineBytes == 256);

constexpr int kStageTextFiles = 40;
constexpr int kItemTextFiles = 8;
// Stage slots 40..43 have no files of their own and show the first stage's text.
constexpr int kBorrowedStageSlots[] = {40, 41, 42, 43};

// Cuts a line to the longest whole-character prefix of at most kMaxTextLineLength bytes, so that no
// lead byte is left without its second byte.
void BoundLine(char* line) {
    int end = 0;
    while (line[end] != '\0') {
        const int length = MbcsCharLength(line + end);
        if (end + length > kMaxTextLineLength) break;
        end += length;
    }
    line[end] = '\0';
}

}  // namespace

void LoadTextFile(int slot, const char* path) {
    if (slot < 0 || slot >= kTextSlotCount) return;
    std::memset(g_TextData[slot], 0, sizeof g_TextData[slot]);
    const int handle = OpenFileForReadingUpTo(path, kMostTextFileBytes);
    if (handle == 0) {
        static_assert(kMostTextFileBytes == 256u << 10, "the text below names the limit");
        const int error = errno;
        if (error == ENOENT) return;
        const char* why =
            error == EFBIG ? "larger than the 256 KiB a text file can be" : FileReadFailureText(error);
        std::fprintf(stderr, "miltafone: text file %s is not read: %s\n", path, why);
        return;
    }
    int page = 0;
    int line = 0;
    // A full page ends the file, and so does an "@" after the last page.
    while (page < kTextPageCount && line < kTextPageLines) {
        char* target = g_TextData[slot][page][line];
        // The width keeps a long token inside the line; the rest of it is skipped, not taken as a line.
        if (ScanFileFormatted(handle, "%255s", target) != 1) {
            target[0] = '\0';
            break;
        }
        if (target[0] == '@') {
            target[0] = '\0';
            ++page;
            line = 1;
            continue;
        }
        BoundLine(target);
        ++line;
    }
    ReleaseAnyHandle(handle);
}

void LoadTextFiles() {
    char path[64];
    for (int i = 0; i < kStageTextFiles; ++i) {
        std::snprintf(path, sizeof path, "text/text%d.txt", i);
        LoadTextFile(i, path);
    }
    for (int slot : kBorrowedStageSlots) LoadTextFile(slot, "text/text0.txt");
    for (int i = 0; i < kItemTextFiles; ++i) {
        std::snprintf(path, sizeof path, "text/itemtext%d.txt", i);
        LoadTextFile(kItemTextSlot + i, path);
    }
    LoadTextFile(kItemTextSlot + 8, "text/hidden9.txt");
    LoadTextFile(kItemTextSlot + 9, "text/hidden10.txt");
}

const char* TextLineAt(int slot, int page, int line) {
    if (slot < 0 || slot >= kTextSlotCount || page < 0 || page >= kTextPageCount || line < 0 ||
        line >= kTextPageLines) {
        return "";
    }
    return g_TextData[slot][page][line];
}
