// A potion: one more slime.
#pragma once

#include "objects/ccbase.h"

class P_OneUp_c : public CCbase {
public:
    P_OneUp_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    unsigned char available = 1;
    int flash = 0;
};
