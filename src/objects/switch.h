// A floor switch: toggles its switch channel when the slime steps on it.
#pragma once

#include "objects/ccbase.h"

class Switch_c : public CCbase {
public:
    Switch_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    unsigned char latch = 0;
};
