// The editor's model: 64 stages x 4 floors x 11 layers x 16 x 16 cells, -1 where nothing is set.
#pragma once

#include "stage/stage_grid.h"

// One layer per thing the user sets; the checker folds them into the game's four stage and four enemy layers.
enum EditLayer {
    EditPass = 0,
    EditGround = 1,
    EditObject = 2,
    EditSwitchLink = 3,
    EditWarpLink = 4,
    EditEnemyDir = 5,
    EditEnemySpeed = 6,
    EditEnemyWait = 7,
    EditEnemyCtrl = 8,
    EditTextPage = 9,
    EditTextCount = 10,
};

constexpr int kEditLayerCount = 11;
constexpr int kEditTabCount = 4;
constexpr int kEditUnset = -1;
// One floor of the model, all layers: the unit that undo snapshots.
constexpr int kEditFloorValues = kEditLayerCount * kFieldSize * kFieldSize;

using EditFloor = int[kEditLayerCount][kFieldSize][kFieldSize];
using EditMap = EditFloor[kStageCount][kFloorCount];

extern EditMap g_EditMap;  // cell (x, y) of a layer is g_EditMap[stage][floor][layer][x][y]
extern int g_EditTab;      // tab shown, 0..3
extern int g_EditStage;    // stage edited, 0..63
extern int g_EditFloor;    // floor edited, 0..3
// Floors whose cells a tool, undo or redo has changed since their stage was loaded; a file read damaged
// is rewritten only then.
extern bool g_FloorEdited[kStageCount][kFloorCount];

// The floor g_EditStage / g_EditFloor of g_EditMap; out-of-range positions are clamped so that a bad
// position can never reach memory outside the map.
EditFloor& CurrentEditFloor();
// Set by every change of the model since the last output that wrote all files; closing asks first.
extern bool g_EditsUnwritten;
// Sets g_FloorEdited of the floor CurrentEditFloor names, and g_EditsUnwritten.
void MarkCurrentFloorEdited();
// Every value of the whole map := -1.
void ClearEditMap();
