// The four stage grids: 64 stages x 4 floors x 4 layers x 16 x 16 cells, stored column by column.
#pragma once

constexpr int kStageCount = 64;
constexpr int kFloorCount = 4;
constexpr int kLayerCount = 4;
constexpr int kFieldSize = 16;

using StageGrid = int[kStageCount][kFloorCount][kLayerCount][kFieldSize][kFieldSize];

// Stage grid layers.
enum StageLayer { PassLayer = 0, GroundLayer = 1, ObjectLayer = 2, LinkLayer = 3 };
// Enemy grid layers.
enum EnemyLayer { RouteLayer = 0, SpeedLayer = 1, WaitLayer = 2, EnemyLinkLayer = 3 };

constexpr int kCellEmpty = 255;
constexpr int kCellBlocked = 0;
constexpr int kCellExit = 253;
constexpr int kCellFreeNoText = 1;

extern StageGrid g_StageMapOrg;  // stored, from the stage files
extern StageGrid g_StageMap;     // live, changed by play
extern StageGrid g_EnemyMapOrg;
extern StageGrid g_EnemyMap;

extern char g_LoadPath[1024];

// Reads the eight files of stage g_LoadStage into the stored grids.
void LoadStageCsv();
