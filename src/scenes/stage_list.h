// The stage list: the column of lines that the stage select opens beside a map node. Line 0 is the
// area line (an area run), line k >= 1 the area's stage k - 1 (a challenge run).
#pragma once

class StageItem_c {
public:
    // Takes the next line number (g_StageListCount); the caller stores the line and counts it.
    StageItem_c();

    int index;        // line number
    int y;            // offset below the list anchor, pixels
    int homeY;        // y once slid in (32 * index); 0 until then
    int slideFrames;  // frames of the slide-in done, 0..8
    int panelY;       // detail panel's first row below the line's top: -64 hidden .. 32 open
};

// The area line and at most one line per stage record of an area.
constexpr int kStageListCapacity = 9;

extern StageItem_c* g_StageList[kStageListCapacity];
extern int g_StageListCount;  // 0 while no list is open

// One frame of the line's motion: slide-in, fold onto the chosen line, unfold, and the chosen line's
// detail panel. Ends the fold (select state 2) and the panel's closing (state 1, unfold).
void UpdateStageItem(StageItem_c* line);
// Draws line k (its own index) with its record and, in the confirm state, its detail panel.
void DrawStageItem(StageItem_c* line, int k);
// Deletes every line and empties the list.
void FreeStageList();
