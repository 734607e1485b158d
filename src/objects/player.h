// The slime the user steers: one unit at a time behind g_Player.
#pragma once

#include "objects/ccbase.h"

// Arrow directions; 0 faces nowhere.
enum PlayerDirection { kDirNone = 0, kDirUp = 1, kDirRight = 2, kDirDown = 3, kDirLeft = 4 };

class Player : public CCbase {
public:
    // A new unit sliding into row 0 of column 7 (or the given column) from above; sets g_Floor to 0.
    Player();
    explicit Player(int column);

    void Update() override;
    void Draw() override;

    int dieAnimCount = 0;  // draws since the last dying picture change
    int dyingCount = 0;    // frames of the current dying
    int deadCount = 0;     // frames since death in hardening mode
    int visible = 1;
    int entered = 0;           // 1 once the unit has walked in to row 1
    double stepOffset = 32.0;  // pixels still to go to the drawn tile
    int pixelX = 0;            // picture position in field pixels
    int pixelY = 0;
    int dieFrame = 0;
    int dying = 0;
    int dead = 0;
    int dyingFrames = 0;
    int hardenMode = 0;  // 0 normal, 1 hardening: a spent unit leaves a block
    int animFrame = 1;
    int direction = kDirDown;
    int dirQueue[4] = {};  // held arrows in press order, 0 = empty slot
    int holdFrames = 0;    // frames any arrow has been held without a break
    unsigned char arrowHeld = 0;
    unsigned char movableBlock = 0;  // the hardened block will be pushable
    int lightLevel = 0;
    unsigned char inputAllowed = 1;
    int beltCountdown = 5;  // frames until a belt moves the unit

private:
    void Enter();
    void UpdateDirectionQueue();
    void TryStartStep();
    void UpdateDeath();
};

extern Player* g_Player;
// The unit's column as recorded at the start of each update; the next stage of an area starts there.
extern int g_LastTileX;
// Walking-animation clock shared by all units.
extern int g_PlayerAnimClock;

// A running belt under the slime carries it one tile in direction 1..4 every 11 frames.
void PushPlayer(int direction);
// Starts the current unit's dying, which lasts the given number of frames.
void KillPlayer(int frames);
