// The ending: the frozen play screen darkens, the credits scroll, a closing picture fades in.
#pragma once

class Ending_c {
public:
    Ending_c();

    int musicVolume = 255;
    int frameCount = 0;
    int scrollY = 0;
    int totalHeight = 0;
    int endImage = -1;
    int lineCount = 0;
    int phase = 0;  // 0 darkening, 1 scrolling, 2 closing
};

extern Ending_c* g_Ending;

// One frame of the ending; 1 when it is over.
int UpdateEnding();
void DrawEnding();
