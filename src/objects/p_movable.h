// A potion: the next hardened block can be pushed.
#pragma once

#include "objects/ccbase.h"

class P_Movable_c : public CCbase {
public:
    P_Movable_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    unsigned char available = 1;
    int flash = 0;
};
