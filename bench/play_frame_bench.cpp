// A whole play frame (the play update and the scene drawing) on a busy stage: ground on every cell
// and about a hundred tile objects, with the slime walking about.
#include <benchmark/benchmark.h>

#include "play_bench_support.h"

#include "objects/player.h"
#include "platform/draw.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window.h"
#include "scenes/game_ctrl.h"
#include "scenes/play_flow_flags.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

namespace {

// Ground everywhere; rows 2..13 hold blocks, belts, plates, switches, doors, lasers, potions, enemies
// and text squares, about a hundred objects on floor 0.
void LayBusyStage(int slot) {
    ClearStoredStage(slot);
    auto& floor = g_StageMapOrg[slot][0];
    constexpr int kObjects[] = {54, 55, 192, 23, 7, 144, 88, 84};
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            floor[GroundLayer][x][y] = (y == 1 && x % 2 == 0) ? 64 : 2;
            if (y >= 2 && y <= 13 && (x + y) % 2 == 0) {
                floor[ObjectLayer][x][y] = kObjects[(x + y * 3) % 8];
                floor[LinkLayer][x][y] = 50 + x;
            } else if (y >= 2 && y <= 13 && x % 5 == 0) {
                floor[PassLayer][x][y] = 30;  // a text square
            }
        }
    }
}

void BM_PlayFrame(benchmark::State& state) {
    BenchPlay play(LayBusyStage);
    int frame = 0;
    for (auto _ : state) play.WalkFrame(frame++);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
