// The clear screen after a challenge clear or the clear of an area's last stage.
#pragma once

class StageClear_c {
public:
    StageClear_c();

    int capture = -1;  // 800 x 600 drawable image: the play screen captured at the clear
    int frame = 0;     // frames since the clear screen opened
};

extern StageClear_c* g_StageClear;

// The part of the clear message typed so far.
constexpr int kClearTextSize = 32;
extern char g_ClearText[kClearTextSize];

// 1 in the frame the player leaves for the stage select, else 0.
int UpdateStageClear();
void DrawStageClear();
