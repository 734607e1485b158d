// A pressure plate: holds its switch channel on while its cell is blocked.
#pragma once

#include "objects/ccbase.h"

class Pressure_c : public CCbase {
public:
    Pressure_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;
};
