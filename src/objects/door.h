// A door that its switch channel opens or closes; open in the bottom row it is a stage exit.
#pragma once

#include "objects/ccbase.h"

class Door_c : public CCbase {
public:
    // Blocks its cell when built closed, frees it when built open.
    Door_c(int floor, int x, int y, int open);

    void Update() override;
    void Draw() override;

    int open = 0;
    unsigned char builtOpen = 0;
    int closedTile = 0;
    int frame = 0;  // 0 closed .. 2 open
};
