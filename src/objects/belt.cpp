/*
 * Runs a conveyor belt each frame: its switch channel decides whether it runs, and a running belt
 * pushes the slime and any block on its cell, then steps its four-picture animation. Each
 * direction has one running code (48, 64, 80, 96); a stopped code maps to one on construction and
 * back to a still picture for drawing, so a running belt draws code plus frame.
 */
#include "objects/belt.h"

#include "objects/block.h"
#include "objects/player.h"
#include "objects/switch_channels.h"
#include "platform/draw.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kNoLink = 255;
constexpr int kFramesPerPicture = 6;
constexpr int kPictureCount = 4;

// The running code of a stopped belt's direction.
int RunningCodeOf(int stoppedCode) {
    switch (stoppedCode) {
        case 68:
            return 48;
        case 69:
            return 96;
        case 70:
            return 80;
        case 71:
            return 64;
        default:
            return 48;
    }
}

// The still picture of a running code.
int StoppedPictureOf(int runningCode) {
    switch (runningCode) {
        case 64:
            return 71;
        case 80:
            return 70;
        case 96:
            return 69;
        default:
            return 68;
    }
}

}  // namespace

Belt_c::Belt_c(int floor, int x, int y, int code)
    : CCbase(floor, x, y, g_BeltList.count, LiveCell(floor, LinkLayer, x, y)) {
    // A running code is kept as it is; a stopped code, e.g. 70, becomes running code 80 with
    // stoppedByDefault 1.
    const bool running = code == 48 || code == 64 || code == 80 || code == 96;
    direction = running ? code : RunningCodeOf(code);
    stoppedByDefault = running ? 0 : 1;
}

int Belt_c::DirectionNumber() const {
    switch (direction) {
        case 64:
            return kDirRight;
        case 80:
            return kDirDown;
        case 96:
            return kDirLeft;
        default:
            return kDirUp;
    }
}

void Belt_c::Update() {
    running = 1;
    // A switched-on channel turns a running belt off and a stopped one on.
    const int channelOn = link == kNoLink ? 0 : SwitchChannel(link);
    // With the channel off the belt stops only if built stopped; a channel of 1 inverts that, e.g.
    // stoppedByDefault 0 with channel 1 stops it.
    const bool stops = channelOn == 0 ? stoppedByDefault == 1 : stoppedByDefault == 0;
    if (stops) {
        running = 0;
        return;
    }

    const int d = DirectionNumber();
    // The ride paces itself: it is asked every frame the slime stands here.
    if (g_PlayerX == x && g_PlayerY == y && g_Floor == floor) PushPlayer(d);
    for (int i = 0; i < g_BlockList.count; ++i) {
        Block_c* block = g_BlockList.items[i];
        if (block->x == x && block->y == y && block->floor == floor) block->MoveByBelt(d);
    }

    if (++counters[0] >= kFramesPerPicture) {
        counters[0] = 0;
        frame = (frame + 1) % kPictureCount;
    }
}

void Belt_c::Draw() {
    if (floor != g_Floor) return;
    const int code = running == 1 ? direction + frame : StoppedPictureOf(direction);
    DrawImageAt(32 * x, 32 * y + 88, g_TileImage[code], 1);
}
