// The editor's side of the stage files: reading one stage from the dropped folder and writing all 512
// files back, in the layout the game's own reader expects.
#pragma once

#include "editor/stage_csv_text.h"
#include "stage/stage_grid.h"

constexpr int kWritePathSize = 1024;
extern char g_WritePath[kWritePathSize];

// Per stage file of the last load, [0] tile files and [1] enemy files: where a file could not be read
// whole, or why it could not be read at all; no fault for a file read whole or missing.
extern CsvFault g_ReadFaults[2][kStageCount][kFloorCount];
// Files the last output left as they were because they had been read damaged and their floor not edited.
extern int g_KeptFiles;

// Reads the four tile files, then the four enemy files of stage g_LoadStage from g_StageFolder into the
// stored grids, and marks the stage's floors as not edited. A missing file, or one whose path does not
// fit, reads as an empty floor (255 throughout); cells a damaged or unreadable file does not reach are
// empty as well, and the fault is kept in g_ReadFaults.
void LoadEditStageCsv();
// No file read damaged: the state before any load.
void ClearReadFaults();
// Stage files the last load found, whole or not.
int CountFoundFiles();
// Files of the last load that could not be read whole.
int CountDamagedFiles();
// A stage file's place in g_ReadFaults as one number, kind * 256 + stage * 4 + floor.
struct StageFileSlot {
    int kind, stage, floor;
};
constexpr int kStageFileSlots = 2 * kStageCount * kFloorCount;
StageFileSlot StageFileAt(int index);
// The first file from index on that could not be read whole, -1 when there is none.
int NextDamagedFile(int index);
// One line per such file, with its line and field (or why it could not be read at all), into the open
// stage log.
void LogDamagedFiles();
// Creates the 64 stage folders and writes every tile file, then every enemy file, from the stored grids.
// Each file is replaced only by a complete new one. A file read damaged whose floor no stroke has touched
// since is kept as it is, so that what could not be read is not overwritten with blanks. Files that
// cannot be written (with the reason) and files kept are listed at the end of the stage log. Returns how many
// of the 512 files were not written (kept files are not counted).
int WriteStageCsv();
