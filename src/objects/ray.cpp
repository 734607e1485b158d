/*
 * A laser emitter takes its facing from its cell's object code. Each update it keeps its own cell
 * blocked, tests whether the slime lies on its axis within a pixel tolerance, measures the free
 * run in front of it and advances a fire timer. Only the slime's first frame on the line can
 * strike, and only when it also lies within that run. Draw shows the animated emitter and, after a
 * strike, the beam.
 */
#include "objects/ray.h"

#include <cmath>

#include "objects/player.h"
#include "platform/draw.h"
#include "scenes/fade.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kFrameStepFrames = 6;
constexpr int kEmitterFrames = 4;
constexpr int kFireFrames = 30;
constexpr int kBeamStepFrames = 5;
constexpr int kHorizontalBeamTile = 122;
constexpr int kVerticalBeamTile = 106;
// How far off the beam's axis, in pixels, the slime still counts as on the line.
constexpr double kLineTolerance = 2.7182818284;

// Unit steps of the directions 1 right, 2 left, 3 down, 4 up (0: none).
constexpr int kDx[5] = {0, 1, -1, 0, 0};
constexpr int kDy[5] = {0, 0, 0, 1, -1};

// Any other code leaves direction 0, which skips the line test, so such an emitter only blocks its
// cell and animates.
int DirectionOf(int code) {
    switch (code) {
        case 144:
            return 1;
        case 176:
            return 2;
        case 160:
            return 3;
        case 128:
            return 4;
        default:
            return 0;
    }
}

bool IsHorizontal(int direction) { return direction == 1 || direction == 2; }

}  // namespace

Ray_c::Ray_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_RayList.count, LiveCell(floor, LinkLayer, x, y)),
      direction(DirectionOf(LiveCell(floor, ObjectLayer, x, y))) {}

void Ray_c::Update() {
    inLine = 0;
    // Re-marked every frame; since beam scans stop at blocked cells, another emitter's beam ends
    // in front of this one.
    SetLivePass(floor, x, y, kCellBlocked);
    if (Tick(kFrameStepFrames)) frame = (frame + 1) % kEmitterFrames;

    const Player* slime = g_Player;
    if (g_Floor == floor && g_FadeState == 0 && slime != nullptr && direction != 0) {
        // Pixel distance between the slime and the beam's axis: 32 per tile of row (horizontal) or
        // column (vertical) difference, plus stepOffset. With the slime in the emitter's row and
        // stepOffset 0 this gives 0, which is in line.
        const double along = IsHorizontal(direction) ? 32.0 * g_PlayerY + slime->stepOffset - 32.0 * y
                                                     : 32.0 * g_PlayerX + slime->stepOffset - 32.0 * x;
        if (std::fabs(along) <= kLineTolerance) inLine = 1;
    }

    if (inLine == 1 && g_PassThrough == 0) {
        int free = 0;
        for (int cx = x + kDx[direction], cy = y + kDy[direction];
             IsInField(cx, cy) && LivePass(floor, cx, cy) != kCellBlocked;
             cx += kDx[direction], cy += kDy[direction]) {
            ++free;
        }
        // Example: emitter at column 3 facing right, columns 4 and 5 free and 6 blocked, gives
        // free 2 and beamLength 3.
        beamLength = 1 + free;
        firing = 1;
    }

    // The timer runs on from the first measurement, so a slime that stays cannot hold the beam.
    if (firing == 0) {
        fireFrames = 0;
    } else if (++fireFrames > kFireFrames) {
        firing = 0;
        struck = 0;
    }

    lineFrames = inLine == 0 ? 0 : lineFrames + 1;

    // Only the arrival on the line strikes.
    if (lineFrames == 1 && g_PassThrough == 0 && slime != nullptr) {
        bool onBeam = false;
        switch (direction) {
            case 1:
                onBeam = g_PlayerY == y && g_PlayerX >= x && g_PlayerX <= x + beamLength;
                break;
            case 2:
                onBeam = g_PlayerY == y && g_PlayerX >= x - beamLength && g_PlayerX <= x;
                break;
            case 3:
                onBeam = g_PlayerX == x && g_PlayerY >= y && g_PlayerY <= y + beamLength;
                break;
            case 4:
                onBeam = g_PlayerX == x && g_PlayerY >= y - beamLength && g_PlayerY <= y;
                break;
            default:
                break;
        }
        if (onBeam) {
            // 20 frames of dying normally, 40 in hardening mode.
            KillPlayer(20 * (slime->hardenMode + 1));
            PlayEventSound(3);
            struck = 1;
        }
    }
}

void Ray_c::Draw() {
    if (floor != g_Floor) return;
    const int code = LiveCell(floor, ObjectLayer, x, y) + frame;
    if (code >= 0 && code < 256) DrawImageAt(32 * x, 32 * y + 88, g_TileImage[code], 1);

    // The beam shows only after a strike, for the rest of the fire timer.
    if (firing != 1 || fireFrames >= kFireFrames || struck != 1 || beamLength <= 1 || direction == 0) return;
    const int tile =
        (IsHorizontal(direction) ? kHorizontalBeamTile : kVerticalBeamTile) + fireFrames / kBeamStepFrames;
    for (int i = 1; i < beamLength; ++i) {
        const int cx = x + i * kDx[direction];
        const int cy = y + i * kDy[direction];
        DrawImageAt(32 * cx, 32 * cy + 88, g_TileImage[tile], 1);
    }
}
