// A laser emitter: strikes a slime that comes into its line.
#pragma once

#include "objects/ccbase.h"

class Ray_c : public CCbase {
public:
    Ray_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    int direction = 0;  // 1 right, 2 left, 3 down, 4 up
    int frame = 0;
    int inLine = 0;
    int lineFrames = 0;
    int beamLength = 0;
    int firing = 0;
    int fireFrames = 0;
    int struck = 0;
};
