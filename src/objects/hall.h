// A hole: drops the slime or a block to the next floor while open.
#pragma once

#include "objects/ccbase.h"

class Hall_c : public CCbase {
public:
    Hall_c(int floor, int x, int y, int closed);

    void Update() override;
    void Draw() override;

    int closed = 0;
    int builtClosed = 0;
};
