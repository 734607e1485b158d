// A patrolling enemy: follows its route cells and attacks the slime in its line of sight.
#pragma once

#include "objects/ccbase.h"

class Enemy_c : public CCbase {
public:
    // Composes the enemy's own view image; the start cell stays as it is until the enemy moves.
    Enemy_c(int floor, int x, int y);

    void Update() override;
    void Draw() override;

    // Gives its held cell back and releases the view image when the enemy is destroyed.
    void ReleaseCell();

    int pixelX = 0;
    int pixelY = 0;
    int direction = 0;  // 0 down, 1 up, 2 right, 3 left
    int speed = 0;
    int state = 0;  // 0 moving, 1 waiting, 2 ready for a route command, 3 attacking
    int waitFrames = 0;
    int attackDir = 0;
    int blazeFrame = 0;
    int blocked = 0;
    int enemyAhead = 0;
    int heldX = 0;
    int heldY = 0;
    int heldPass = 255;  // 255 stands for 0
    int viewImage = -1;

private:
    bool AtGridPosition() const;
    // The cell so many cells ahead of the tile in the current direction.
    int AheadX(int cells) const;
    int AheadY(int cells) const;
    // Gives the held cell back and holds the tile at 0 once the enemy has entered it.
    void TakeCurrentCell();
    void GiveBackHeldCell();
    void TakeHeldCell();
    void TestAttacks();
    void Attack(int dir);
    void DrawView() const;
};
