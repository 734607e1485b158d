/*
 * Runs the player slime through three values: its grid tile (tileX, tileY), the cell it is drawn
 * towards (drawX, drawY) and stepOffset, the pixels still to go, which together give its position
 * mid-step. Update works in a fixed order: the walk-in through the row-0 doors, a pending warp,
 * the pixel position, the arrow queue, tile and drawn-cell syncing, a new step, the step's
 * advance, dying and death, then the harden gesture. PushPlayer moves the slime in belt steps of
 * its own and KillPlayer starts its dying; both act through g_Player and do nothing without it.
 */
#include "objects/player.h"

#include "objects/block.h"
#include "objects/door.h"
#include "objects/rain.h"
#include "objects/warp_hall.h"
#include "platform/draw.h"
#include "scenes/fade.h"
#include "scenes/message_window.h"
#include "scenes/play_flow_flags.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

// The one slime, null when none exists; the free functions below check it.
Player* g_Player = nullptr;
// Tile column taken in each Update after any warp, before that frame's sync moves the tile.
int g_LastTileX = 0;
// Shared by all draws: wraps at 32 and advances animFrame on every fourth draw.
int g_PlayerAnimClock = 0;

namespace {

constexpr double kTilePixels = 32.0;
constexpr double kWalkSpeed = 2.7182818284;  // pixels per frame: a step takes 12 frames
constexpr double kFastWalkSpeed = 10.0;
// A held arrow starts a step when holdFrames % 13 == 1: on the first held frame, then every 13
// frames, one more than a step takes, so the previous step has ended.
constexpr int kStepCadence = 13;
// Frames between a hardened death and the respawn request.
constexpr int kHardenedDeadFrames = 30;
// Z held for exactly this many frames toggles harden mode.
constexpr int kGestureFrames = 12;
// PushPlayer calls between the starts of two belt steps.
constexpr int kBeltPeriod = 11;
// Input comes back once the belt countdown has fallen this low.
constexpr int kBeltReleaseCountdown = 5;

// Offsets indexed by direction code; index 0 moves nowhere.
constexpr int kDirDx[5] = {0, 0, 1, 0, -1};
constexpr int kDirDy[5] = {0, -1, 0, 1, 0};

bool IsArrow(int d) { return d >= kDirUp && d <= kDirLeft; }

// Arrows in the order the queue takes their releases and presses.
struct ArrowKey {
    int code;
    // Read as 0 when the arrow is released and 1 on the first frame it is held.
    int CKey::*counter;
};
constexpr ArrowKey kArrowOrder[4] = {
    {kDirLeft, &CKey::Left}, {kDirRight, &CKey::Right}, {kDirUp, &CKey::Up}, {kDirDown, &CKey::Down}};

// Opens (or closes) every door of row 0, on every floor, the way the walk-in needs.
void SetEntranceDoors(int open) {
    for (int i = 0; i < g_DoorList.count; ++i) {
        Door_c* door = g_DoorList.items[i];
        if (door->y != 0) continue;
        door->open = open;
        // The live pass grid is changed only for doors on a valid floor.
        if (door->floor >= 0 && door->floor < kFloorCount) {
            SetLivePass(door->floor, door->x, 0, open ? kCellEmpty : kCellBlocked);
        }
    }
}

int CurrentFloorPass(int x, int y) {
    // Without a valid current floor every cell reads as blocked.
    if (g_Floor < 0 || g_Floor >= kFloorCount) return kCellBlocked;
    return LivePass(g_Floor, x, y);
}

// A belt may carry the slime onto a cell of the field that is not blocked.
bool IsFreeForRide(int x, int y) { return IsInField(x, y) && CurrentFloorPass(x, y) != kCellBlocked; }

}  // namespace

Player::Player() : Player(7) {}

Player::Player(int column) {
    // The start column is clamped into the field; the slime starts in row 0 on floor 0.
    if (column < 0) column = 0;
    if (column >= kFieldSize) column = kFieldSize - 1;
    tileX = drawX = column;
    tileY = drawY = 0.0;
    pixelX = 32 * column;
    pixelY = 0;
    g_Floor = 0;
}

void Player::Enter() {
    // Until entered, with at least two doors and the slime in row 0, the goal flag is cleared, the
    // row-0 doors open and a step down starts unless one is already running.
    if (entered == 0 && g_DoorList.count >= 2 && tileY < 1) {
        g_GoalReached = 0;
        SetEntranceDoors(1);
        if (stepOffset == 0) {
            drawY += 1;
            direction = kDirDown;
            stepOffset = kTilePixels;
        }
    }
    // Reaching row 1 ends the walk-in: the queue is emptied and direction cleared so no arrow held
    // during it carries on; from then on every Update closes the row-0 doors.
    if (tileY == 1 && entered == 0) {
        entered = 1;
        for (int& slot : dirQueue) slot = 0;
        direction = kDirNone;
    }
    if (entered == 1) SetEntranceDoors(0);
}

void Player::UpdateDirectionQueue() {
    const CKey* key = CKey::GetInstance();
    // Releases are handled first: a released arrow leaves the queue and the later entries move up
    // one slot.
    for (const ArrowKey& arrow : kArrowOrder) {
        if (key->*arrow.counter != 0) continue;
        for (int i = 0; i < 4; ++i) {
            if (dirQueue[i] != arrow.code) continue;
            for (int j = i; j < 3; ++j) dirQueue[j] = dirQueue[j + 1];
            dirQueue[3] = 0;
            break;
        }
    }
    // A fresh press fills the first empty slot, so the last filled slot holds the newest arrow
    // still held: holding Left then Up gives [Left, Up] and steps up; releasing Up leaves [Left]
    // and walking left resumes.
    for (const ArrowKey& arrow : kArrowOrder) {
        if (key->*arrow.counter != 1) continue;
        for (int& slot : dirQueue) {
            if (slot == 0) {
                slot = arrow.code;
                break;
            }
        }
    }
    arrowHeld = (key->Left != 0 || key->Right != 0 || key->Up != 0 || key->Down != 0) ? 1 : 0;
    // Consecutive frames with any arrow held; it drives the step cadence.
    holdFrames = arrowHeld ? holdFrames + 1 : 0;
}

void Player::TryStartStep() {
    // In fast mode a step may start on two of every three held frames; at 10 pixels a frame a step
    // ends after four.
    const bool cadence = g_FastMode == 1 ? holdFrames % 3 != 0 : holdFrames % kStepCadence == 1;
    if (!cadence || stepOffset != 0 || inputAllowed != 1 || g_TextLock != 0) return;

    for (int i = 3; i >= 0; --i) {
        if (dirQueue[i] != 0) {
            direction = dirQueue[i];
            break;
        }
    }
    if (!IsArrow(direction)) return;

    // The field's edge holds even when walking through walls.
    const int targetX = static_cast<int>(tileX) + kDirDx[direction];
    const int targetY = static_cast<int>(tileY) + kDirDy[direction];
    if (!IsInField(targetX, targetY)) return;
    // A pass of 0 or less stops the step unless walking through walls is on.
    if (CurrentFloorPass(targetX, targetY) <= 0 && g_PassThrough != 1) return;

    // The drawn cell moves to the target at once; stepOffset then counts the 32 pixels down.
    drawX += kDirDx[direction];
    drawY += kDirDy[direction];
    stepOffset = kTilePixels;
}

void Player::UpdateDeath() {
    if (dying == 1) {
        inputAllowed = 0;
        dyingCount += 1;
        // Also ends a dying whose length was shortened below the frames already counted.
        if (dyingCount >= dyingFrames) {
            dyingCount = 0;
            dying = 0;
            dead = 1;
        }
    }
    if (dead != 1) return;

    stepOffset = 0;
    // deadCount is 0 only on the first dead frame, so a life is taken and a block added once per
    // death.
    if (deadCount == 0) {
        g_Lives -= 1;
        if (hardenMode == 1) {
            // A full block table refuses the block; the slime is spent all the same.
            AddHardenedBlock(g_Floor, static_cast<int>(tileX), static_cast<int>(tileY), movableBlock,
                             lightLevel);
            PlayEventSound(5);
        }
    }
    // A hardened death waits 30 frames before asking for a respawn; any other death asks at once.
    if (hardenMode == 1) {
        deadCount += 1;
        if (deadCount >= kHardenedDeadFrames) {
            deadCount = 0;
            g_RespawnRequest = 1;
            dead = 0;
        }
    } else {
        g_RespawnRequest = 1;
        dead = 0;
    }
}

void Player::Update() {
    Enter();

    // A warp is taken here, cancelling any step in progress, and g_WarpLock is set.
    if (g_WarpPending == 1) {
        g_WarpPending = 0;
        // A landing cell off the field or the floors is not taken.
        if (IsInField(g_WarpTargetX, g_WarpTargetY) && g_WarpTargetFloor >= 0 &&
            g_WarpTargetFloor < kFloorCount) {
            stepOffset = 0;
            tileX = drawX = g_WarpTargetX;
            tileY = drawY = g_WarpTargetY;
            g_Floor = g_WarpTargetFloor;
            g_WarpLock = 1;
        }
    }

    g_LastTileX = static_cast<int>(tileX);

    // drawX is the step's target, so the pixel position is the target less the pixels still to go:
    // stepping right into column 4 with stepOffset 32 gives 128 - 32 = 96, the old cell. With no
    // direction the last value stays; it is computed before this frame's new step starts.
    switch (direction) {
        case kDirUp:
            pixelX = static_cast<int>(32 * drawX);
            pixelY = static_cast<int>(32 * drawY + stepOffset);
            break;
        case kDirRight:
            pixelX = static_cast<int>(32 * drawX - stepOffset);
            pixelY = static_cast<int>(32 * drawY);
            break;
        case kDirDown:
            pixelX = static_cast<int>(32 * drawX);
            pixelY = static_cast<int>(32 * drawY - stepOffset);
            break;
        case kDirLeft:
            pixelX = static_cast<int>(32 * drawX + stepOffset);
            pixelY = static_cast<int>(32 * drawY);
            break;
        default:
            break;
    }

    UpdateDirectionQueue();

    // The drawn cell follows changes others make to the tile; the tile follows the step past halfway.
    if (stepOffset <= 0) {
        drawX = tileX;
        drawY = tileY;
    }
    // At walking speed the offset falls from 32 to about 15.7 after six decrements, so the tile
    // changes on the seventh Update, counting the one that starts the step.
    if (stepOffset <= kTilePixels / 2) {
        tileX = drawX;
        tileY = drawY;
    }

    TryStartStep();

    // The step freezes while dying and ends exactly at 0.
    if (dying == 0 && stepOffset > 0) {
        stepOffset -= g_FastMode == 1 ? kFastWalkSpeed : kWalkSpeed;
        if (stepOffset <= 0) stepOffset = 0;
    }

    UpdateDeath();

    // The Z counter equals 12 on only one frame of a hold, so a long hold toggles once.
    if (CKey::GetInstance()->Z == kGestureFrames) {
        PlayEventSound(6);
        hardenMode = hardenMode == 0 ? 1 : 0;
    }

    // Fade state 2 shows the slime again and gives input back.
    if (g_FadeState == 2) {
        visible = 1;
        inputAllowed = 1;
    }
}

void Player::Draw() {
    // The clock runs even while the slime is hidden or dead, keeping the walk animation in time.
    g_PlayerAnimClock += 1;
    if (g_PlayerAnimClock >= 32) g_PlayerAnimClock = 0;
    if (g_PlayerAnimClock % 4 == 1) {
        animFrame += 1;
        if (animFrame >= 8) animFrame = 0;
    }
    if (visible != 1 || dead != 0) return;

    int cell;
    // Dying cycles four pictures, each held for 8 draws, from 32, or from 36 with a movable block.
    if (dying == 1) {
        dieAnimCount += 1;
        if (dieAnimCount >= 8) {
            dieFrame += 1;
            dieAnimCount = 0;
        }
        if (dieFrame > 3) dieFrame = 0;
        cell = (movableBlock == 1 ? 36 : 32) + dieFrame;
    } else {
        // Walking pictures come eight per direction, the second four for a movable block;
        // animFrame (0 to 7) halved picks one of four.
        int base;
        switch (direction) {
            case kDirUp:
                base = 8;
                break;
            case kDirLeft:
                base = 16;
                break;
            case kDirRight:
                base = 24;
                break;
            default:
                base = 0;
                break;
        }
        if (movableBlock == 1) base += 4;
        cell = base + animFrame / 2;
    }

    // Same target-less-offset rule as in Update; with no direction the offset is taken upwards, as
    // for down.
    double x = 32 * drawX;
    double y = 32 * drawY + 80;
    switch (direction) {
        case kDirUp:
            y += stepOffset;
            break;
        case kDirRight:
            x -= stepOffset;
            break;
        case kDirLeft:
            x += stepOffset;
            break;
        default:
            y -= stepOffset;
            break;
    }
    DrawImageAt(static_cast<int>(x), static_cast<int>(y), g_PlayerImage[cell], 1);
}

void PushPlayer(int direction) {
    Player* unit = g_Player;
    if (unit == nullptr || unit->dying == 1) return;

    unit->inputAllowed = 0;
    // A countdown of 0 starts a new period: the step begins on the call where it stands at 1, one
    // belt step every 11 calls, and input stays off until it falls to 5.
    if (unit->beltCountdown == 0) unit->beltCountdown = kBeltPeriod;
    const int c = unit->beltCountdown;
    if (c > 0) {
        // A ride that starts before a step has ended carries on from the step's target, so the cell
        // it lands on must be free as well as the one beside the belt: a slime stepping off the belt
        // would otherwise be carried diagonally into the wall beside its step.
        const bool arrow = IsArrow(direction);
        const int dx = arrow ? kDirDx[direction] : 0;
        const int dy = arrow ? kDirDy[direction] : 0;
        const bool blocked =
            !arrow ||
            !IsFreeForRide(static_cast<int>(unit->tileX) + dx, static_cast<int>(unit->tileY) + dy) ||
            !IsFreeForRide(static_cast<int>(unit->drawX) + dx, static_cast<int>(unit->drawY) + dy);
        // A blocked ride gives input back at once, yet the countdown still runs down.
        if (blocked) {
            unit->inputAllowed = 1;
        } else if (c == 1) {
            unit->drawX += dx;
            unit->drawY += dy;
            unit->direction = direction;
            unit->stepOffset = kTilePixels;
        }
        unit->beltCountdown = c - 1;
    }
    // A step with less than one walking frame left is ended on the spot.
    if (unit->stepOffset < kWalkSpeed) unit->stepOffset = 0;
    if (unit->beltCountdown <= kBeltReleaseCountdown) unit->inputAllowed = 1;
    // The final trigger keeps input off whatever the countdown says.
    if (g_FinalTriggerFired == 1) unit->inputAllowed = 0;
}

// dyingCount is left untouched, so calls repeated every frame by an attacking enemy do not restart
// the dying.
void KillPlayer(int frames) {
    if (g_Player == nullptr) return;
    g_Player->dying = 1;
    g_Player->inputAllowed = 0;
    g_Player->dyingFrames = frames;
}
