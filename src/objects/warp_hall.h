// One end of a warp pair: moves the slime to the partner cell, on any floor.
#pragma once

#include "objects/ccbase.h"

// The pending warp: where the slime lands, and the lock that holds until it leaves the landing cell.
extern int g_WarpTargetX;
extern int g_WarpTargetY;
extern int g_WarpTargetFloor;
extern int g_WarpPending;
extern int g_WarpLock;

// The first cell of the current stage whose LinkLayer holds the value, searched floor by floor, column
// by column, row by row: its column, row or floor; 4 when no cell holds it.
int FindLinkX(int value);
int FindLinkY(int value);
int FindLinkFloor(int value);

class WarpHall_c : public CCbase {
public:
    WarpHall_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    int frame = 0;  // glow picture 0..54
};
