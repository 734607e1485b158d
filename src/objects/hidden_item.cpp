/*
 * Runs a stage's collectible item: while a linked switch channel reads 0 it is hidden and cannot
 * be taken, and when the channel reads 1 it appears, with a sound if still available. The slime
 * standing on its cell on its floor marks the stage record and, the first time, queues the item's
 * text pages and takes it away; Draw shows its ObjectLayer picture while available.
 */
#include "objects/hidden_item.h"

#include "objects/switch_channels.h"
#include "platform/draw.h"
#include "progress/records.h"
#include "scenes/message_window.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

// Areas outside 0 to 7 fall back to kind 0 in the constructor.
constexpr int kTextKindByArea[8] = {0, 0, 1, 2, 3, 4, 5, 0};
constexpr int kAppearSound = 20;
constexpr int kPickUpSound = 21;
// The pages queued at pick-up start at page 2 of the item text.
constexpr int kFirstPage = 2;

}  // namespace

HiddenItem_c::HiddenItem_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_HiddenItemList.count, LiveCell(floor, LinkLayer, x, y)),
      textKind(g_Area >= 0 && g_Area < 8 ? kTextKindByArea[g_Area] : 0),
      tileCode(LiveCell(floor, ObjectLayer, x, y)) {}

void HiddenItem_c::Update() {
    const bool linked = link != kCellEmpty;
    if (linked && SwitchChannel(link) == 0) {
        shown = 0;
        return;
    }
    if (linked && shown == 0 && SwitchChannel(link) == 1) {
        shown = 1;
        if (available == 1) PlayEventSound(kAppearSound);
    }
    if (g_PlayerX != x || g_PlayerY != y || g_Floor != floor) return;
    // The record is marked on every frame the slime stands here, even after the item was taken.
    if (StageRecord* record = FindStageRecord(g_Area, g_AreaStage)) record->itemPicked = 1;
    if (available != 1) return;
    // Queues pages 2 up to 1 + pageCount; with the default count of 1 that is page 2 alone.
    for (int page = kFirstPage; page < kFirstPage + pageCount; ++page) AddMessagePage(page, textKind);
    available = 0;
    PlayEventSound(kPickUpSound);
}

void HiddenItem_c::Draw() {
    if (link != kCellEmpty && SwitchChannel(link) == 0) return;
    if (available == 0 || floor != g_Floor) return;
    if (tileCode >= 0 && tileCode < 256) DrawImageAt(32 * x, 32 * y + 88, g_TileImage[tileCode], 1);
}
