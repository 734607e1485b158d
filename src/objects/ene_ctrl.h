// A route cell: sets the speed, the wait or the next turn of the enemies that reach it.
#pragma once

#include "objects/ccbase.h"

class Ene_Ctrl_c : public CCbase {
public:
    // One route cell per enemy-grid layer: only the value of its own layer is set, the others stay -1.
    Ene_Ctrl_c(int floor, int x, int y, int layer);

    void Update() override;

    int pixelX = 0;
    int pixelY = 0;
    int routeCommand = -1;
    int routeSpeed = -1;
    int routeWait = -1;
};
