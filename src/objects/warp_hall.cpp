/*
 * A warp cell sends the slime to the cell whose LinkLayer holds the partner link value. Standing
 * on it while g_WarpLock is 0 starts a fade and hides the slime and stops its input. Once
 * g_FadeAlpha reaches 255, the target goes into the g_Warp globals with g_WarpPending set. Every
 * update also nudges a blocked landing cell to a free neighbour and can release the lock.
 */
#include "objects/warp_hall.h"

#include "objects/player.h"
#include "platform/draw.h"
#include "scenes/fade.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

int g_WarpTargetX = 0;
int g_WarpTargetY = 0;
int g_WarpTargetFloor = 0;
int g_WarpPending = 0;
int g_WarpLock = 0;

namespace {

constexpr int kGlowFrames = 55;
constexpr int kNotFound = 4;
constexpr int kGlowStrength = 120;

struct LinkCell {
    int x = kNotFound;
    int y = kNotFound;
    int floor = kNotFound;
};

// Returns the first match. It returns 4 in all three fields when there is no match or g_Stage is
// out of range.
LinkCell FindLink(int value) {
    LinkCell cell;
    if (g_Stage < 0 || g_Stage >= kStageCount) return cell;
    for (int f = 0; f < kFloorCount; ++f) {
        for (int x = 0; x < kFieldSize; ++x) {
            for (int y = 0; y < kFieldSize; ++y) {
                if (g_StageMap[g_Stage][f][LinkLayer][x][y] == value) return {x, y, f};
            }
        }
    }
    return cell;
}

// Pairs even with odd: 6 gives 7, 7 gives 6.
int PartnerOf(int link) { return link % 2 == 0 ? link + 1 : link - 1; }

// A blocked landing cell gives way to its first free neighbour up, down, left, right; cells off the
// field count as blocked, so the landing never leaves the field.
void SettleLandingCell() {
    const int f = g_WarpTargetFloor;
    if (f < 0 || f >= kFloorCount) return;
    if (LivePass(f, g_WarpTargetX, g_WarpTargetY) != kCellBlocked) return;
    constexpr int kDx[4] = {0, 0, -1, 1};
    constexpr int kDy[4] = {-1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const int nx = g_WarpTargetX + kDx[i];
        const int ny = g_WarpTargetY + kDy[i];
        if (LivePass(f, nx, ny) != kCellBlocked) {
            g_WarpTargetX = nx;
            g_WarpTargetY = ny;
            return;
        }
    }
}

}  // namespace

int FindLinkX(int value) { return FindLink(value).x; }
int FindLinkY(int value) { return FindLink(value).y; }
int FindLinkFloor(int value) { return FindLink(value).floor; }

WarpHall_c::WarpHall_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_WarpHallList.count, LiveCell(floor, LinkLayer, x, y)) {}

void WarpHall_c::Update() {
    if (++frame >= kGlowFrames) frame = 0;

    const int lock = g_WarpLock;
    Player* slime = g_Player;
    if (slime != nullptr && g_PlayerX == x && g_PlayerY == y && g_Floor == floor && lock == 0) {
        // A warp whose partner stands nowhere in the stage is inert: fading out with nowhere to go
        // would leave the slime hidden and frozen for good.
        const LinkCell partner = link == kCellEmpty ? LinkCell{} : FindLink(PartnerOf(link));
        if (partner.floor != kNotFound) {
            // The fade keeps being requested each frame the slime stands here. The target is only
            // written once alpha is full.
            if (g_FadeAlpha >= 255) {
                g_WarpPending = 1;
                g_WarpTargetX = partner.x;
                g_WarpTargetY = partner.y;
                g_WarpTargetFloor = partner.floor;
            }
            // Sounds once, on the frame the fade starts; after that g_FadeState is 1.
            if (g_FadeState == 0) PlayEventSound(8);
            g_FadeState = 1;
            slime->visible = 0;
            slime->inputAllowed = 0;
        }
    }

    // Runs on every warp's update, so a landing that becomes blocked moves again.
    SettleLandingCell();

    // Only a warp on the current floor releases the lock, and only while the slime is off the
    // landing cell.
    if (g_Floor == floor && (g_PlayerX != g_WarpTargetX || g_PlayerY != g_WarpTargetY)) g_WarpLock = 0;
}

void WarpHall_c::Draw() {
    if (floor != g_Floor) return;
    const int code = LiveCell(floor, ObjectLayer, x, y);
    if (code >= 0 && code < 256) DrawImageAt(32 * x, 32 * y + 88, g_TileImage[code], 1);
    // Glow row from the tile code: 150 gives 18/16 = 1. Rows outside 0..3 draw no glow.
    const int colour = (code - 132) / 16;
    if (colour < 0 || colour >= 4) return;
    SelectBlendMode(kBlendAdd, kGlowStrength);
    DrawImageAt(32 * x, 32 * y + 56, g_WarpGlow[colour][frame], 1);
    // Restores normal blending so later drawing is not additive.
    SelectBlendMode(kBlendNone, 255);
}
