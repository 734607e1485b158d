// The transition between two stages of an area run: the old field scrolls out, the next one in.
#pragma once

class StageScroll_c {
public:
    // Captures the field just drawn, with the slime's first picture on its tile, as the old field.
    StageScroll_c();
    // Releases both field images, so a run of transitions does not pile up images.
    ~StageScroll_c();
    StageScroll_c(const StageScroll_c&) = delete;
    StageScroll_c& operator=(const StageScroll_c&) = delete;

    int oldField = -1;  // 512 x 512
    int newField = -1;  // 512 x 512, filled by the play update with the next stage's field
    int playerX = 0;
    int playerY = 0;
    double holdPos = 0.0;
    double scroll = 0.0;
    double speed = 18.0;
};

extern StageScroll_c* g_StageScroll;

// 1 when the transition is over.
int UpdateStageScroll();
void DrawStageScroll();
