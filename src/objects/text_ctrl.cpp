#include "objects/text_ctrl.h"

#include <algorithm>
#include <climits>

#include "objects/player.h"
#include "platform/draw.h"
#include "scenes/message_window.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

Text_Ctrl_c::Text_Ctrl_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_TextCtrlList.count, LivePass(floor, x, y)) {}

void Text_Ctrl_c::Update() {
    if (active != 1 || floor != g_Floor || g_Player == nullptr) return;
    if (g_Player->tileX != x || g_Player->tileY != y) return;

    // The first page and the count come from a stage file and may be anything: no more pages than the
    // queue holds, and none past the largest page number.
    const int extraPages = LiveCell(floor, LinkLayer, x, y);
    int pageCount = 1;
    if (extraPages != kCellEmpty) pageCount = std::clamp(extraPages, -1, kMessageQueueSize - 1) + 1;
    if (link > 0 && pageCount - 1 > INT_MAX - link) pageCount = INT_MAX - link + 1;
    for (int i = 0; i < pageCount; ++i) AddMessagePage(link + i, -1);

    // The same text on other squares, on any floor, is not queued again until the stage is rebuilt.
    active = 0;
    for (int i = 0; i < g_TextCtrlList.count; ++i) {
        Text_Ctrl_c* square = g_TextCtrlList.items[i];
        if (square->link == link) square->active = 0;
    }
}

void Text_Ctrl_c::Draw() {
    if (floor != g_Floor) return;
    const int code = LiveCell(floor, ObjectLayer, x, y);
    if (code >= 0 && code < 256) DrawImageAt(32 * x, 32 * y + 88, g_TileImage[code], 1);
}
