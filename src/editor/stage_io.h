// The editor's side of the stage files: reading one stage from the dropped folder and writing all 512
// files back, in the layout the game's own reader expects.
#pragma once

constexpr int kWritePathSize = 1024;
extern char g_WritePath[kWritePathSize];

// Reads the four tile files, then the four enemy files of stage g_LoadStage from g_StageFolder into the
// stored grids. A missing file, or one whose path does not fit, reads as an empty floor (255 throughout);
// cells a short file does not reach are empty as well.
void LoadEditStageCsv();
// Creates the 64 stage folders and writes every tile file, then every enemy file, from the stored grids.
// Files that cannot be written are skipped and listed at the end of the stage log. Returns how many
// of the 512 files were not written.
int WriteStageCsv();
