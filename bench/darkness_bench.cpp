// A play frame on a dark floor: ground everywhere, ten stage blocks and two lasers, each lit in the
// darkness's mask, with the slime walking about; and the mask's rebuild on its own.
#include <benchmark/benchmark.h>

#include "play_bench_support.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "objects/darkness.h"
#include "platform/draw.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window.h"
#include "scenes/game_ctrl.h"
#include "scenes/play_flow_flags.h"
#include "stage/object_tables.h"
#include "stage/stage_builder.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

namespace {

// The shipped light picture; without the data folder a black disc of the same size.
int LightImage() {
    const char* source = std::getenv("MF_SOURCE_DIR");
    const std::string path = std::string(source != nullptr ? source : ".") + "/data/image/Light.png";
    const int image = LoadImageFile(path.c_str(), 0);
    if (image != -1) return image;
    const int disc = CreateDrawableImage(160, 160, 1);
    SelectDrawTarget(disc);
    DrawCircleShape(80, 80, 80, PackColor(0, 0, 0), 1);
    SelectDrawTarget(kBackBuffer);
    return disc;
}

void LayDarkStage(int slot) {
    ClearStoredStage(slot);
    auto& floor = g_StageMapOrg[slot][0];
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) floor[GroundLayer][x][y] = 2;
    }
    floor[ObjectLayer][0][15] = 91;
    for (int i = 0; i < 10; ++i) floor[ObjectLayer][1 + (i * 3) % 14][4 + i] = 54;
    floor[ObjectLayer][15][3] = 144;
    floor[ObjectLayer][0][14] = 160;
}

// The shipped light disc is loaded after the kit starts and before the stage is built.
void LayLitDarkStage(int slot) {
    g_LightImage = LightImage();
    LayDarkStage(slot);
}

void BM_DarkPlayFrame(benchmark::State& state) {
    BenchPlay play(LayLitDarkStage);
    if (g_DarknessList.count != 1 || g_BlockList.count != 10) {
        state.SkipWithError("the dark stage was not built");
        return;
    }
    int frame = 0;
    // Along row 1 and back, so the slime's light moves every frame it walks.
    for (auto _ : state) play.WalkFrame(frame++);
}
BENCHMARK(BM_DarkPlayFrame)->Unit(benchmark::kMicrosecond);

// The mask alone: white fill, the slime's light and the eleven others.
void BM_DarknessMask(benchmark::State& state) {
    BenchPlay play(LayLitDarkStage);
    if (g_DarknessList.count != 1) {
        state.SkipWithError("the dark stage was not built");
        return;
    }
    Darkness_c* darkness = g_DarknessList.items[0];
    for (auto _ : state) {
        darkness->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DarknessMask)->Unit(benchmark::kMicrosecond);

// The shipped dark stages as they are: their own grids and enemies, the shipped tiles, slime, light,
// frame and status bar.
int s_shippedStage = 0;

void LayShippedStage(int slot) {
    char previous[PATH_MAX];
    if (getcwd(previous, sizeof(previous)) == nullptr) previous[0] = '\0';
    const char* source = std::getenv("MF_SOURCE_DIR");
    if (chdir((std::string(source != nullptr ? source : ".") + "/data").c_str()) == 0) {
        LoadImageSheet("image/map.png", 256, 16, 16, 32, 32, g_TileImage, 0);
        LoadImageSheet("image/Player.png", 48, 8, 6, 32, 32, g_PlayerImage, 0);
        g_LightImage = LoadImageFile("image/Light.png", 0);
        g_FrameImage = LoadImageFile("image/haikei_back.png", 0);
        g_HudImage = LoadImageFile("image/back2.PNG", 0);
        LoadStageCsv(s_shippedStage);
        std::memcpy(g_StageMapOrg[slot], g_StageMapOrg[s_shippedStage], sizeof g_StageMapOrg[slot]);
        std::memcpy(g_EnemyMapOrg[slot], g_EnemyMapOrg[s_shippedStage], sizeof g_EnemyMapOrg[slot]);
    }
    if (previous[0] != '\0' && chdir(previous) != 0) previous[0] = '\0';
}

// Stages 34 to 36 of the game (slots 33 to 35) are the dark ones.
void BM_ShippedDarkFrame(benchmark::State& state) {
    s_shippedStage = static_cast<int>(state.range(0));
    BenchPlay play(LayShippedStage);
    if (g_DarknessList.count == 0) {
        state.SkipWithError("no darkness on the stage");
        return;
    }
    int frame = 0;
    for (auto _ : state) play.WalkFrame(frame++);
}
BENCHMARK(BM_ShippedDarkFrame)->Arg(33)->Arg(34)->Arg(35)->Unit(benchmark::kMicrosecond);

}  // namespace
