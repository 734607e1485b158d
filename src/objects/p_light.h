// A potion: a stronger light in darkness.
#pragma once

#include "objects/ccbase.h"

class P_Light_c : public CCbase {
public:
    P_Light_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    unsigned char available = 1;
    int flash = 0;
};
