// The four stage grids: 64 stages x 4 floors x 4 layers x 16 x 16 cells, stored column by column.
#pragma once

#include <cstddef>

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

// The largest stage file read, by the game and the editor alike. The editor writes at most 4168 bytes
// (four layers of 16 lines of 16 values of three digits); a spreadsheet's byte-order mark, spaces or
// empty rows fit many times over. A larger file is damage and none of it is read.
constexpr size_t kMostStageFileBytes = 64u << 10;
// Why a stage file that is there could not be read, from the reading's errno.
const char* StageFileReadFailureText(int error);

// Reads the eight files of stage g_LoadStage into the stored grids. A file that is there but cannot be
// read (past kMostStageFileBytes, another user's, no regular file) is said on stderr and leaves its
// floor as it was, as a missing one does.
void LoadStageCsv();
// The same for one stage slot 0..63; other numbers read nothing.
void LoadStageCsv(int stage);

// Copies both stored grids, all 64 stages, into the live ones.
void RestoreLiveGrids();
// Every cell of both live grids := value (255 before the first stage start).
void FillLiveGrids(int value);

inline bool IsInField(int x, int y) { return x >= 0 && x < kFieldSize && y >= 0 && y < kFieldSize; }
// PassLayer of the live grid of stage g_Stage; cells off the field read as walls.
int LivePass(int floor, int x, int y);
// Writes the live PassLayer of stage g_Stage; writes off the field are dropped.
void SetLivePass(int floor, int x, int y, int value);
// Any layer of the live stage grid of stage g_Stage; off the field reads 255.
int LiveCell(int floor, int layer, int x, int y);
