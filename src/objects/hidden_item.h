// The collectible item of a stage, possibly hidden until its switch channel turns on.
#pragma once

#include "objects/ccbase.h"

class HiddenItem_c : public CCbase {
public:
    HiddenItem_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    unsigned char available = 1;
    int shown = 0;
    int textKind = 0;  // item text number, by area
    int pageCount = 1;
    int tileCode = 255;  // its ObjectLayer code, also its picture
};
