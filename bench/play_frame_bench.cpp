// A whole play frame (the play update and the scene drawing) on a busy stage: ground on every cell
// and about a hundred tile objects, with the slime walking about.
#include <benchmark/benchmark.h>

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

int OpaqueImage(int width, int height, unsigned int color) {
    const int image = CreateDrawableImage(width, height, 1);
    SelectDrawTarget(image);
    DrawRectShape(4, 4, width - 4, height - 4, color, 1);
    SelectDrawTarget(kBackBuffer);
    return image;
}

// Ground everywhere; rows 2..13 hold blocks, belts, plates, switches, doors, lasers, potions, enemies
// and text squares, about a hundred objects on floor 0.
void LayBusyStage(int slot) {
    auto& floor = g_StageMapOrg[slot][0];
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

class PlayFrame {
public:
    PlayFrame() {
        ConfigureScreenMode(800, 600, 32, 60);
        InitializeLibrary();
        HeadlessReleaseAllKeys();
        for (int& tile : g_TileImage) tile = OpaqueImage(32, 32, PackColor(40, 160, 40));
        for (int& cell : g_PlayerImage) cell = OpaqueImage(32, 32, PackColor(40, 60, 240));
        g_FrameImage = CreateDrawableImage(800, 600, 1);
        g_HudImage = OpaqueImage(800, 88, PackColor(20, 20, 60));
        g_Font30 = CreateFontToHandle("PixelMplus12", 30, -1, 2, -1, -1, 0, -1);
        ctrl_ = new GameCtrl_c();
        LayBusyStage(0);
        g_Stage = 0;
        g_PlayMode = 1;
        g_Lives = 15;
        g_Scene = 3;
        g_RunStartRequest = 1;
        Frame();
    }
    ~PlayFrame() { ShutdownLibrary(); }

    void Frame() {
        ctrl_->UpdateScene();
        ctrl_->DrawScene();
    }

private:
    GameCtrl_c* ctrl_;
};

void BM_PlayFrame(benchmark::State& state) {
    PlayFrame play;
    int frame = 0;
    for (auto _ : state) {
        // The slime walks right and left along row 1 over the belts, so steps and rides are included.
        HeadlessSetKey(kKeyRight, (frame / 120) % 2 == 0);
        HeadlessSetKey(kKeyLeft, (frame / 120) % 2 == 1);
        PumpWindowMessages();
        CKey::GetInstance()->UpdateCounters();
        play.Frame();
        // Keep the run going: a game over or a clear would change the scene.
        g_Scene = 3;
        g_Lives = 15;
        ++frame;
    }
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
