// A play frame on a dark floor: ground everywhere, ten stage blocks and two lasers, each lit in the
// darkness's mask, with the slime walking about; and the mask's rebuild on its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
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
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

namespace {

int OpaqueImage(int width, int height, unsigned int color) {
    const int image = CreateDrawableImage(width, height, 1);
    SelectDrawTarget(image);
    DrawRectShape(4, 4, width - 4, height - 4, color, 1);
    SelectDrawTarget(kBackBuffer);
    return image;
}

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
    for (int f = 0; f < kFloorCount; ++f) {
        for (int l = 0; l < kLayerCount; ++l) {
            for (int x = 0; x < kFieldSize; ++x) {
                for (int y = 0; y < kFieldSize; ++y) {
                    g_StageMapOrg[slot][f][l][x][y] = 255;
                    g_EnemyMapOrg[slot][f][l][x][y] = 255;
                }
            }
        }
    }
    auto& floor = g_StageMapOrg[slot][0];
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) floor[GroundLayer][x][y] = 2;
    }
    floor[ObjectLayer][0][15] = 91;
    for (int i = 0; i < 10; ++i) floor[ObjectLayer][1 + (i * 3) % 14][4 + i] = 54;
    floor[ObjectLayer][15][3] = 144;
    floor[ObjectLayer][0][14] = 160;
}

class DarkPlay {
public:
    DarkPlay() {
        ConfigureScreenMode(800, 600, 32, 60);
        InitializeLibrary();
        HeadlessReleaseAllKeys();
        for (int& tile : g_TileImage) tile = OpaqueImage(32, 32, PackColor(40, 160, 40));
        for (int& cell : g_PlayerImage) cell = OpaqueImage(32, 32, PackColor(40, 60, 240));
        g_LightImage = LightImage();
        g_FrameImage = CreateDrawableImage(800, 600, 1);
        g_HudImage = OpaqueImage(800, 88, PackColor(20, 20, 60));
        g_Font30 = CreateFontToHandle("PixelMplus12", 30, -1, 2, -1, -1, 0, -1);
        ctrl_ = new GameCtrl_c();
        LayDarkStage(0);
        g_Stage = 0;
        g_PlayMode = 1;
        g_Lives = 15;
        g_Scene = 3;
        g_RunStartRequest = 1;
        Frame();
    }
    ~DarkPlay() { ShutdownLibrary(); }

    void Frame() {
        ctrl_->UpdateScene();
        ctrl_->DrawScene();
    }

private:
    GameCtrl_c* ctrl_;
};

void BM_DarkPlayFrame(benchmark::State& state) {
    DarkPlay play;
    if (g_DarknessList.count != 1 || g_BlockList.count != 10) {
        state.SkipWithError("the dark stage was not built");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // Along row 1 and back, so the slime's light moves every frame it walks.
        HeadlessSetKey(kKeyRight, (frame / 120) % 2 == 0);
        HeadlessSetKey(kKeyLeft, (frame / 120) % 2 == 1);
        PumpWindowMessages();
        CKey::GetInstance()->UpdateCounters();
        play.Frame();
        g_Scene = 3;
        g_Lives = 15;
        ++frame;
    }
}
BENCHMARK(BM_DarkPlayFrame)->Unit(benchmark::kMicrosecond);

// The mask alone: white fill, the slime's light and the eleven others.
void BM_DarknessMask(benchmark::State& state) {
    DarkPlay play;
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

}  // namespace
