// A pressure plate: holds its switch channel on while its cell is blocked.
#pragma once

#include "objects/ccbase.h"

class Pressure_c : public CCbase {
public:
    Pressure_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

private:
    // The plate's switch channel; a link that names no channel gets the plate's own, which nothing
    // else reads, so the plate still sounds once when pressed and once when released.
    int& Channel();

    int unlinkedChannel = 0;
};

// Draws the live ObjectLayer tile of a cell on the current floor (plates, text squares).
void DrawCellObjectTile(int floor, int x, int y);
