// The stage file reader and the live-grid helpers.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/system.h"

StageGrid g_StageMapOrg;
StageGrid g_StageMap;
StageGrid g_EnemyMapOrg;
StageGrid g_EnemyMap;
char g_LoadPath[1024];

namespace {

// Replaces "**" by the stage's two digits and "!" by the floor digit.
void FillLoadPath(const char* pattern, int stage, int floor) {
    size_t out = 0;
    for (const char* p = pattern; *p != '\0' && out + 1 < sizeof g_LoadPath; ++p) {
        if (p[0] == '*' && p[1] == '*') {
            if (out + 2 >= sizeof g_LoadPath) break;
            g_LoadPath[out++] = static_cast<char>('0' + stage / 10);
            g_LoadPath[out++] = static_cast<char>('0' + stage % 10);
            ++p;
        } else if (*p == '!') {
            g_LoadPath[out++] = static_cast<char>('0' + floor);
        } else {
            g_LoadPath[out++] = *p;
        }
    }
    g_LoadPath[out] = '\0';
}

// Reads one floor's four layers. A missing file or a failing read leaves the cells as they were; a file
// that is there but cannot be read is said, as a picture or sound that cannot be loaded is.
void ReadLayers(int (&floorLayers)[kLayerCount][kFieldSize][kFieldSize]) {
    const int handle = OpenFileForReadingUpTo(g_LoadPath, kMostStageFileBytes);
    if (handle == 0) {
        if (errno != ENOENT) {
            std::fprintf(stderr, "miltafone: stage file %s is not read: %s\n", g_LoadPath,
                         StageFileReadFailureText(errno));
        }
        return;
    }
    // A spreadsheet's "CSV UTF-8" starts with a byte-order mark; the numbers follow it as written.
    ScanFileFormatted(handle, "\xEF\xBB\xBF");
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int y = 0; y < kFieldSize; ++y) {
            for (int x = 0; x < kFieldSize; ++x) {
                ScanFileFormatted(handle, x < kFieldSize - 1 ? "%d," : "%d", &floorLayers[layer][x][y]);
            }
        }
    }
    ReleaseAnyHandle(handle);
}

bool IsLiveCell(int floor, int x, int y) {
    return g_Stage >= 0 && g_Stage < kStageCount && floor >= 0 && floor < kFloorCount && IsInField(x, y);
}

}  // namespace

const char* StageFileReadFailureText(int error) {
    static_assert(kMostStageFileBytes == 64u << 10, "the text below names the limit");
    return error == EFBIG ? "larger than the 64 KiB a stage file can be" : FileReadFailureText(error);
}

void LoadStageCsv() { LoadStageCsv(g_LoadStage); }

void LoadStageCsv(int stage) {
    if (stage < 0 || stage >= kStageCount) return;
    for (int floor = 0; floor < kFloorCount; ++floor) {
        FillLoadPath("Stage/stage**/stage**-!.csv", stage, floor);
        ReadLayers(g_StageMapOrg[stage][floor]);
    }
    for (int floor = 0; floor < kFloorCount; ++floor) {
        FillLoadPath("Stage/stage**/Enemy**-!.csv", stage, floor);
        ReadLayers(g_EnemyMapOrg[stage][floor]);
    }
}

void RestoreLiveGrids() {
    std::memcpy(g_StageMap, g_StageMapOrg, sizeof(StageGrid));
    std::memcpy(g_EnemyMap, g_EnemyMapOrg, sizeof(StageGrid));
}

void FillLiveGrids(int value) {
    int* stage = &g_StageMap[0][0][0][0][0];
    int* enemy = &g_EnemyMap[0][0][0][0][0];
    constexpr size_t kCells = sizeof(StageGrid) / sizeof(int);
    for (size_t i = 0; i < kCells; ++i) {
        stage[i] = value;
        enemy[i] = value;
    }
}

int LivePass(int floor, int x, int y) {
    return IsLiveCell(floor, x, y) ? g_StageMap[g_Stage][floor][PassLayer][x][y] : kCellBlocked;
}

void SetLivePass(int floor, int x, int y, int value) {
    if (IsLiveCell(floor, x, y)) g_StageMap[g_Stage][floor][PassLayer][x][y] = value;
}

int LiveCell(int floor, int layer, int x, int y) {
    if (!IsLiveCell(floor, x, y) || layer < 0 || layer >= kLayerCount) return kCellEmpty;
    return g_StageMap[g_Stage][floor][layer][x][y];
}
