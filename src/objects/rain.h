// The final trigger: fires when the slime stands right below it and leads to the ending.
#pragma once

#include "objects/ccbase.h"

extern int g_FinalTriggerFired;  // 1 once the trigger has fired
extern int g_EndingNext;         // 1 from the end of the closing messages until the ending starts

class Rain_C : public CCbase {
public:
    Rain_C(int floor, int x, int y);

    void Update() override;
    void Draw() override;
};
