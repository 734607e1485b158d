// The stage's share of a play frame: every tile object's update, and the field's drawing, on a busy
// stage; and the cost of a stage start's rebuild.
#include <benchmark/benchmark.h>

#include "objects/switch_channels.h"
#include "platform/image.h"
#include "platform/window.h"
#include "stage/stage_builder.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

// Blocks, belts, plates, doors and text squares on every floor, a full table of blocks.
void LayBusyStage(int slot) {
    for (int f = 0; f < kFloorCount; ++f) {
        for (int x = 0; x < kFieldSize; ++x) {
            for (int y = 0; y < kFieldSize; ++y) {
                int(&cell)[kLayerCount][kFieldSize][kFieldSize] = g_StageMapOrg[slot][f];
                cell[PassLayer][x][y] = (x + y) % 5 == 0 ? 20 : 255;
                cell[GroundLayer][x][y] = y % 4 == 0 ? 64 : 2;
                cell[ObjectLayer][x][y] = x % 4 == 0 ? 55 : x % 4 == 1 ? 192 : x % 4 == 2 ? 7 : 255;
                cell[LinkLayer][x][y] = 50 + x % 24;
                for (int l = 0; l < kLayerCount; ++l) g_EnemyMapOrg[slot][f][l][x][y] = 255;
            }
        }
    }
}

class StageFixture {
public:
    StageFixture() {
        InitializeLibrary();
        for (int i = 0; i < 256; ++i) g_TileImage[i] = CreateDrawableImage(32, 32, 1);
        for (int i = 0; i < 48; ++i) g_PlayerImage[i] = CreateDrawableImage(32, 32, 1);
        LayBusyStage(0);
        g_Stage = 0;
        g_Floor = 0;
        RestoreLiveGrids();
        ClearSwitchChannels();
        BuildStageObjects();
    }
    ~StageFixture() {
        DestroyStageObjects();
        ShutdownLibrary();
    }
};

void BM_UpdateObjects(benchmark::State& state) {
    StageFixture stage;
    for (auto _ : state) UpdateObjects();
}
BENCHMARK(BM_UpdateObjects);

void BM_DrawField(benchmark::State& state) {
    StageFixture stage;
    for (auto _ : state) DrawField();
}
BENCHMARK(BM_DrawField);

void BM_RebuildStage(benchmark::State& state) {
    StageFixture stage;
    for (auto _ : state) {
        DestroyStageObjects();
        RestoreLiveGrids();
        BuildStageObjects();
    }
}
BENCHMARK(BM_RebuildStage);

}  // namespace
