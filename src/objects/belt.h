// A conveyor belt: carries the slime and blocks one cell at a time, following its switch channel.
#pragma once

#include "objects/ccbase.h"

class Belt_c : public CCbase {
public:
    // code: the GroundLayer code, 48/64/80/96 running, 68/69/70/71 stopped by default.
    Belt_c(int floor, int x, int y, int code);

    void Update() override;
    void Draw() override;

    // The direction the belt carries things in, 1 up, 2 right, 3 down, 4 left.
    int DirectionNumber() const;

    int frame = 0;
    int running = 0;
    int direction = 48;  // running code: 48 up, 64 right, 80 down, 96 left
    int stoppedByDefault = 0;
};
