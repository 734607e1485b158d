#include "objects/hall.h"

#include "objects/block.h"
#include "objects/player.h"
#include "objects/switch_channels.h"
#include "platform/draw.h"
#include "scenes/fade.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kFallFrames = 48;
constexpr int kOpenTile = 52;
constexpr int kClosedTile = 53;

// Where something dropping onto (x, y) of the floor lands: the cell itself if free, else the first
// free neighbour up, down, left, right; with none free it stays on the cell.
void FindLanding(int floor, int x, int y, int& landX, int& landY) {
    landX = x;
    landY = y;
    if (LivePass(floor, x, y) != kCellBlocked) return;
    constexpr int kDx[4] = {0, 0, -1, 1};
    constexpr int kDy[4] = {-1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // Cells off the field read as walls.
        if (LivePass(floor, x + kDx[i], y + kDy[i]) != kCellBlocked) {
            landX = x + kDx[i];
            landY = y + kDy[i];
            return;
        }
    }
}

}  // namespace

Hall_c::Hall_c(int floor, int x, int y, int closed)
    : CCbase(floor, x, y, g_HallList.count, LiveCell(floor, LinkLayer, x, y)),
      closed(closed != 0 ? 1 : 0),
      builtClosed(closed != 0 ? 1 : 0) {}

void Hall_c::Update() {
    if (link != kCellEmpty) {
        const int channel = SwitchChannel(link);
        if (channel == 0) closed = builtClosed;
        if (channel == 1) closed = 1 - builtClosed;
    }

    Player* slime = g_Player;
    const int fadeState = g_FadeState;
    if (fadeState > 0 && slime != nullptr) slime->inputAllowed = 0;

    // The bottom floor has nothing below it: its holes hold like closed ones.
    if (closed == 1 || floor + 1 >= kFloorCount || slime == nullptr || slime->dead != 0) return;

    if (slime->tileX == x && slime->tileY == y && g_Floor == floor) {
        if (fadeState == 0) PlayEventSound(4);
        // Held dark while the slime stays; once the floor has changed the fade lightens on its own.
        g_FadeState = 1;
        slime->visible = 0;
        if (Tick(kFallFrames)) {
            g_Floor = floor + 1;
            int landX;
            int landY;
            FindLanding(g_Floor, x, y, landX, landY);
            slime->tileX = landX;
            slime->tileY = landY;
        }
    }

    for (int i = 0; i < g_BlockList.count; ++i) {
        Block_c* block = g_BlockList.items[i];
        if (block->x != x || block->y != y || block->floor != floor) continue;
        if (block->offsetX != 0 || block->offsetY != 0) continue;
        PlayEventSound(4);
        block->floor = floor + 1;
        SetLivePass(floor, x, y, kCellEmpty);
        int landX;
        int landY;
        FindLanding(block->floor, x, y, landX, landY);
        block->x = landX;
        block->y = landY;
        SetLivePass(block->floor, landX, landY, kCellBlocked);
    }
}

void Hall_c::Draw() {
    if (floor != g_Floor) return;
    DrawImageAt(32 * x, 32 * y + 88, g_TileImage[closed == 1 ? kClosedTile : kOpenTile], 1);
}
