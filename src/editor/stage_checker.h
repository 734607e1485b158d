// The stage checker: folds the editor's eleven-layer model of all 64 stages into the game's stored stage
// and enemy grids and writes what it finds wrong to "stage_log.txt" in the stage folder. Findings are
// warnings only: every value is converted by its layer's rule whatever was reported.
#pragma once

#include <cstdio>

#include "stage/stage_grid.h"

constexpr int kLogPathSize = 512;
constexpr int kWarpLinkSlots = 50;  // warp links 10..49

extern std::FILE* g_StageLog;         // the open log, null while none is open
extern char g_LogPath[kLogPathSize];  // the folder, a separator and "stage_log.txt"
// Per column: 1 where the bottom row of floor 0 of the last converted stage is open, 0 for a wall.
// Kept from run to run, so a stage is compared with the last earlier stage that had a floor 0.
extern int g_TopRowPattern[kFieldSize];
// Cells of the stage being converted that carried each warp link so far; cleared per stage.
extern int g_WarpLinkCount[kWarpLinkSlots];

// Belts are objects in the editor but live in the ground layer at run time: running 48, 64, 80, 96,
// stopped 68..71.
inline bool IsBeltCode(int code) {
    return code == 48 || code == 64 || code == 80 || code == 96 || (code >= 68 && code <= 71);
}

// True while the log last written is on disk whole: it was created, and every line of it and of what
// was added to it since was written and closed without an error.
extern bool g_StageLogComplete;

// Opens (replaces) the log and writes its date and time lines; g_StageLog stays null when the path does
// not fit g_LogPath or the file cannot be created.
void OpenStageLog();
// Opens the log written whole last to add lines at its end; false (and nothing open) without such a log.
bool ReopenStageLog();
// Closes the open log; g_StageLogComplete tells whether all of it reached the file.
void CloseStageLog();
// Opens the log, converts and checks all 64 stages, ends and closes the log.
void ConvertStages();
// Writes one line to the open log, CR LF appended; nothing while no log is open.
void WriteStageLogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
