// The save file "savedata.dat": the resume points, then the area records, then the stage records, as
// little-endian 32-bit ints. The area and stage blocks pass through the two save buffers.
#pragma once

#include <cstddef>
#include <sys/types.h>

#include "progress/records.h"

constexpr int kResumeRecordBytes = 28;
constexpr int kAreaRecordBytes = 88;
constexpr int kStageRecordBytes = 44;
constexpr int kResumeBlockOffset = 0;
constexpr int kAreaBlockOffset = kResumeBlockOffset + kAreaCount * kResumeRecordBytes;    // 224
constexpr int kStageBlockOffset = kAreaBlockOffset + kAreaCount * kAreaRecordBytes;       // 928
constexpr int kSaveFileSize = kStageBlockOffset + kStageRecordCount * kStageRecordBytes;  // 3744

constexpr const char* kSaveFileName = "savedata.dat";

extern unsigned char g_AreaSaveBuf[kAreaCount][kAreaRecordBytes];
extern unsigned char g_StageSaveBuf[kStageRecordCount][kStageRecordBytes];

// Null in the game. Interruption tests set it: WriteSaveFile calls it after every step of a write (the
// file created, each block written, the data synced, the file closed, the file renamed).
extern void (*g_SaveWriteStepHook)();
// Null in the game: the system's write(2). Tests put a write here that takes part of what it is given.
extern ssize_t (*g_SaveWriteCall)(int fd, const void* data, size_t size);

// 1 from a save that failed (or a save file that could not be read) until a save succeeds; the clear
// screen and the stage select then tell the player.
extern int g_SaveFailed;
constexpr char kSaveFailedNotice[] = "セーブできませんでした";

// The save buffers' contents before any read (also run by static initialisation).
void InitStageSaveDefaults();
void InitAreaSaveDefaults();

// Records into the save buffers; the first int of each serialised record and the bytes after a name's
// terminator keep what the buffers held.
void StoreProgress();
// Save buffers into the records.
void LoadProgress();

// Reads the save file into the records while saving is enabled. A missing file changes nothing, nor does
// one that is not a regular file or cannot be read (told as a failed save); of a
// short or damaged file only the records it holds whole are read, of those every field whose value the
// game could have written (a resume point only as a whole), and everything else keeps its value.
void ReadSaveFile();
// Writes all records to the save file while saving is enabled. False when the file could not be
// written; the previous file then stays as it was, the reason is said on stderr and g_SaveFailed is set.
bool WriteSaveFile();
