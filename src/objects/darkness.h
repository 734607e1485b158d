// Darkness over a whole floor, lit around the slime and other light sources.
#pragma once

#include "objects/ccbase.h"

class Darkness_c : public CCbase {
public:
    // Makes the object's own 512 x 512 mask image.
    Darkness_c(int floor, int x, int y, int complete);

    void Update() override;
    void Draw() override;

    // Gives the mask image back when the object is destroyed.
    void ReleaseMask();

    int maskImage = -1;
    int complete = 0;
};
