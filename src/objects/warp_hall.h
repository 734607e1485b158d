// One end of a warp pair: moves the slime to the partner cell, on any floor.
#pragma once

#include "objects/ccbase.h"

class WarpHall_c : public CCbase {
public:
    WarpHall_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    int frame = 0;  // glow picture 0..54
};
