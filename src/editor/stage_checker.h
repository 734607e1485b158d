// The stage checker: folds the editor's eleven-layer model of all 64 stages into the game's stored stage
// and enemy grids and writes what it finds wrong to "stage_log.txt" in the stage folder. Findings are
// warnings only: every value is converted by its layer's rule whatever was reported.
#pragma once

#include "stage/stage_grid.h"

constexpr int kLogPathSize = 512;
constexpr int kWarpLinkSlots = 50;  // warp links 10..49

extern bool g_StageLogOpen;           // a log is being written: its lines are taken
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

// True while the log last written is on disk whole: every line of it and of what was added to it since
// reached the file, which replaced the old log only once it was complete.
extern bool g_StageLogComplete;

// Starts a new log with its date and time lines; none is open when the path does not fit g_LogPath.
void OpenStageLog();
// Opens the log written whole last to add lines at its end; false (and nothing open) without such a log.
bool ReopenStageLog();
// Closes the open log and replaces the log file with it, as the stage files are replaced (the old log
// stays when that fails); g_StageLogComplete tells whether it did.
void CloseStageLog();
// Opens the log, converts and checks all 64 stages, ends and closes the log.
void ConvertStages();
// Writes one line to the open log, CR LF appended; nothing while no log is open.
void WriteStageLogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
