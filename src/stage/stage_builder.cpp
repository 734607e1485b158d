// The stage object builder and the two per-frame passes, with the class orders the play depends on.
#include "stage/stage_builder.h"

#include "objects/belt.h"
#include "objects/block.h"
#include "objects/darkness.h"
#include "objects/door.h"
#include "objects/ene_ctrl.h"
#include "objects/enemy.h"
#include "objects/hall.h"
#include "objects/hidden_item.h"
#include "objects/p_light.h"
#include "objects/p_movable.h"
#include "objects/p_one_up.h"
#include "objects/pressure.h"
#include "objects/rain.h"
#include "objects/ray.h"
#include "objects/switch.h"
#include "objects/switch_channels.h"
#include "objects/text_ctrl.h"
#include "objects/warp_hall.h"
#include "platform/draw.h"
#include "progress/records.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

#include <initializer_list>

namespace {

// Builds an object only while its table has room, so a refused object never runs its constructor
// (which may write cells or make images).
template <class T, int N, class... Args>
T* Build(ObjectTable<T, N>& table, Args... args) {
    // A full table returns nullptr before new, so the constructor never runs and callers skip the
    // cell writes that follow a build.
    if (table.Full()) return nullptr;
    T* object = new T(args...);
    table.Add(object);
    return object;
}

template <class T, int N>
void UpdateAll(ObjectTable<T, N>& table) {
    // The count is read again after every call: an object appended meanwhile is updated too.
    for (int i = 0; i < table.count; ++i) table.items[i]->Update();
}

template <class T, int N>
void DrawAll(ObjectTable<T, N>& table) {
    for (int i = 0; i < table.count; ++i) table.items[i]->Draw();
}

bool IsOneOf(int value, std::initializer_list<int> codes) {
    for (int code : codes) {
        if (value == code) return true;
    }
    return false;
}

// Tests one cell of floor f against every code in turn; one cell can build several objects, such
// as a belt from its ground and a door from its object layer.
void BuildCell(int f, int x, int y) {
    // Every test reads the grids afresh: a constructor's cell writes are seen by the later tests.
    const auto object = [&] { return g_StageMap[g_Stage][f][ObjectLayer][x][y]; };
    const auto ground = [&] { return g_StageMap[g_Stage][f][GroundLayer][x][y]; };
    const auto link = [&] { return g_StageMap[g_Stage][f][LinkLayer][x][y]; };
    // A reference into the live pass layer: writes through it change the grid that the later tests
    // and play read.
    int& pass = g_StageMap[g_Stage][f][PassLayer][x][y];

    if (object() == 52) Build(g_HallList, f, x, y, 0);
    if (object() == 53) Build(g_HallList, f, x, y, 1);
    if (IsOneOf(object(), {23, 25, 39, 41, 27})) {
        // A built switch clears the channel its link cell names.
        if (Build(g_SwitchList, f, x, y)) SwitchChannel(link()) = 0;
    }
    if (IsOneOf(object(), {144, 176, 160, 128})) {
        // A ray makes its cell a wall, which also keeps the text test at the end from building on
        // that cell.
        if (Build(g_RayList, f, x, y)) pass = kCellBlocked;
    }
    if (object() == 54) Build(g_BlockList, f, x, y, 0);
    if (object() == 55) Build(g_BlockList, f, x, y, 1);
    if (IsOneOf(object(), {115, 112, 7, 138, 141, 10})) Build(g_DoorList, f, x, y, 0);
    if (IsOneOf(object(), {117, 114, 9, 140, 143, 12})) Build(g_DoorList, f, x, y, 1);
    if (IsOneOf(object(), {132, 148, 164, 180})) Build(g_WarpHallList, f, x, y);
    if (IsOneOf(ground(), {48, 80, 64, 96})) Build(g_BeltList, f, x, y, ground());
    if (IsOneOf(ground(), {68, 70, 71, 69})) Build(g_BeltList, f, x, y, ground());
    if (IsOneOf(object(), {192, 194, 196, 198})) {
        if (Build(g_PressureList, f, x, y)) SwitchChannel(link()) = 0;
    }
    if (object() == 88) Build(g_OneUpPotionList, f, x, y);
    if (object() == 89) Build(g_MovablePotionList, f, x, y);
    if (object() == 90) Build(g_LightPotionList, f, x, y);
    if (object() == 91) Build(g_DarknessList, f, x, y, 0);
    if (object() == 104) Build(g_DarknessList, f, x, y, 1);
    if (object() == 151) {
        if (Build(g_RainList, f, x, y)) {
            // A rain object resets the two ending flags.
            g_EndingNext = 0;
            g_FinalTriggerFired = 0;
        }
    }
    if (IsOneOf(object(), {100, 101, 102, 103, 118, 119}) && !IsStageItemOwned()) {
        Build(g_HiddenItemList, f, x, y);
    }
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // Each enemy layer whose cell is not 255 builds its own control, so one cell can yield up
        // to four.
        if (g_EnemyMap[g_Stage][f][layer][x][y] != 255) Build(g_EneCtrlList, f, x, y, layer);
    }
    if (IsOneOf(object(), {84, 85, 86, 87})) Build(g_EnemyList, f, x, y);
    // This test is read last, after any ray has set the cell: cells whose pass is 0, 1 or 255 get
    // no text control.
    if (pass != kCellBlocked && pass != kCellFreeNoText && pass != kCellEmpty) Build(g_TextCtrlList, f, x, y);
}

}  // namespace

// A stage without a record counts as not owned.
bool IsStageItemOwned() {
    const StageRecord* record = FindStageRecord(g_Area, g_AreaStage);
    return record != nullptr && record->itemOwned != 0;
}

void DestroyStageObjects() {
    g_HallList.DeleteAll();
    g_SwitchList.DeleteAll();
    g_RayList.DeleteAll();
    g_DoorList.DeleteAll();
    g_WarpHallList.DeleteAll();
    // ReleaseCell runs over the whole table before DeleteAll, while every object of that table
    // still exists.
    for (int i = 0; i < g_EnemyList.count; ++i) g_EnemyList.items[i]->ReleaseCell();
    g_EnemyList.DeleteAll();
    for (int i = 0; i < g_BlockList.count; ++i) g_BlockList.items[i]->ReleaseCell();
    g_BlockList.DeleteAll();
    g_EneCtrlList.DeleteAll();
    g_TextCtrlList.DeleteAll();
    g_PressureList.DeleteAll();
    g_OneUpPotionList.DeleteAll();
    g_MovablePotionList.DeleteAll();
    g_LightPotionList.DeleteAll();
    g_HiddenItemList.DeleteAll();
    g_BeltList.DeleteAll();
    for (int i = 0; i < g_DarknessList.count; ++i) g_DarknessList.items[i]->ReleaseMask();
    g_DarknessList.DeleteAll();
    g_RainList.DeleteAll();
}

void BuildStageObjects() {
    // Tearing down comes first, so a g_Stage outside 0..63 leaves the field with no objects at
    // all.
    DestroyStageObjects();
    if (g_Stage < 0 || g_Stage >= kStageCount) return;
    // Cells are visited floor by floor, then row y by row with x fastest. This fixes each table's
    // order, and so the order of updates and draws within a class.
    for (int f = 0; f < kFloorCount; ++f) {
        for (int y = 0; y < kFieldSize; ++y) {
            for (int x = 0; x < kFieldSize; ++x) BuildCell(f, x, y);
        }
    }
}

// Classes update in this fixed order, which is not DrawField's: doors, for one, update fourth but
// draw tenth.
void UpdateObjects() {
    UpdateAll(g_HallList);
    UpdateAll(g_SwitchList);
    UpdateAll(g_RayList);
    UpdateAll(g_DoorList);
    UpdateAll(g_WarpHallList);
    UpdateAll(g_EnemyList);
    UpdateAll(g_EneCtrlList);
    UpdateAll(g_TextCtrlList);
    UpdateAll(g_BeltList);
    UpdateAll(g_PressureList);
    UpdateAll(g_OneUpPotionList);
    UpdateAll(g_MovablePotionList);
    UpdateAll(g_LightPotionList);
    UpdateAll(g_HiddenItemList);
    UpdateAll(g_BlockList);
    UpdateAll(g_DarknessList);
    UpdateAll(g_RainList);
}

void DrawField() {
    // The ground is drawn only for a stage and floor inside the grids; the objects below are drawn
    // either way.
    if (g_Stage >= 0 && g_Stage < kStageCount && g_Floor >= 0 && g_Floor < kFloorCount) {
        for (int x = 0; x < kFieldSize; ++x) {
            for (int y = 0; y < kFieldSize; ++y) {
                // Ground codes come from the stage files: one outside the tile sheet draws nothing.
                const int code = g_StageMap[g_Stage][g_Floor][GroundLayer][x][y];
                // Tiles are 32 pixels, with the field starting 88 pixels down: cell (3, 2) is
                // drawn at (96, 152).
                if (code >= 0 && code < 256) DrawImageAt(32 * x, 88 + 32 * y, g_TileImage[code], 1);
            }
        }
    }
    // Later tables draw over earlier ones: belts lie just above the ground, and blocks, darkness
    // and rain cover the rest.
    DrawAll(g_BeltList);
    DrawAll(g_HallList);
    DrawAll(g_SwitchList);
    DrawAll(g_RayList);
    DrawAll(g_WarpHallList);
    DrawAll(g_EnemyList);
    DrawAll(g_EneCtrlList);
    DrawAll(g_TextCtrlList);
    DrawAll(g_PressureList);
    DrawAll(g_DoorList);
    DrawAll(g_OneUpPotionList);
    DrawAll(g_MovablePotionList);
    DrawAll(g_LightPotionList);
    DrawAll(g_HiddenItemList);
    DrawAll(g_BlockList);
    DrawAll(g_DarknessList);
    DrawAll(g_RainList);
}
