// The stage select: the area map, the stage list and the start of a run.
#pragma once

class StageSelect_c {
public:
    // Makes the progress records (and, once saving lands, reads the save file).
    StageSelect_c();
};

extern StageSelect_c* g_StageSelect;

void UpdateStageSelect();
void DrawStageSelect();
