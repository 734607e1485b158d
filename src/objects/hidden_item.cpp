#include "objects/hidden_item.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"

namespace {

constexpr int kTextKindByArea[8] = {0, 0, 1, 2, 3, 4, 5, 0};

}  // namespace

HiddenItem_c::HiddenItem_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_HiddenItemList.count, LiveCell(floor, LinkLayer, x, y)),
      textKind(g_Area >= 0 && g_Area < 8 ? kTextKindByArea[g_Area] : 0) {}

void HiddenItem_c::Update() {}

void HiddenItem_c::Draw() {}
