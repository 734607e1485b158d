// A text square: queues its pages for the message window when the slime steps on it.
#pragma once

#include "objects/ccbase.h"

class Text_Ctrl_c : public CCbase {
public:
    // Its link holds the first text page, the cell's PassLayer value.
    Text_Ctrl_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    int active = 1;
};
