// A fixed or pushable block: a stage block, or the block a slime leaves when it dies hardening.
#pragma once

#include "objects/ccbase.h"

class Block_c : public CCbase {
public:
    // A stage block: fully shown, light level 1; blocks its cell.
    Block_c(int floor, int x, int y, int pushable);
    // The block a hardening slime leaves: appears over 24 frames; blocks its cell.
    Block_c(int floor, int x, int y, int pushable, int lightLevel);

    void Update() override;
    void Draw() override;

    // Frees the block's cell when the block is destroyed.
    void ReleaseCell();

    // A belt under an idle block starts a one-cell move in direction 1 up, 2 right, 3 down, 4 left,
    // when the cell there is not blocked.
    void MoveByBelt(int direction);
    // The slime pushing from a neighbour cell: the arrow toward the block held for 20 frames.
    void CheckPush();

    int frame = 3;
    int appearing = 0;
    int offsetX = 0;
    int offsetY = 0;
    int pushHold = 0;
    unsigned char pushable = 0;
    int lightLevel = 1;

private:
    // Moves the block one cell, its picture left on the old cell to slide after it.
    void StartMove(int dx, int dy);
    // Ends a move at once, freeing the cell the block is coming from.
    void FinishMove();
    void StepMove();
};

// Builds and appends the block a hardening slime leaves. Returns false, building nothing and leaving
// the cell as it is, when g_BlockList is full.
bool AddHardenedBlock(int floor, int x, int y, int pushable, int lightLevel);
