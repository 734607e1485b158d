// The end-of-play bookkeeping of progress: a clear on an exit cell, and the save of the resume point.
#pragma once

// Records the clear of the current stage (and area), then writes the save file.
void RecordStageClear();
// Stores the current area's resume point in area mode, then writes the save file.
void SaveGame();
