/*
 * Sets up a headless play scene for the play-frame benchmarks. `OpaqueImage` makes flat
 * placeholder pictures and `ClearStoredStage` fills a slot's stored grids with 255. `BenchPlay`'s
 * constructor lays the stage through its callback and starts a run with one frame. `WalkFrame`
 * feeds keys, runs a frame and resets the scene and lives so the run never ends.
 */
#include "play_bench_support.h"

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

// Draws into the new image, then makes the back buffer the target again so later drawing reaches
// the screen.
int OpaqueImage(int width, int height, unsigned int color) {
    const int image = CreateDrawableImage(width, height, 1);
    SelectDrawTarget(image);
    // Both corners are inset by 4: a 32×32 image gets a box from (4,4) to (28,28).
    DrawRectShape(4, 4, width - 4, height - 4, color, 1);
    SelectDrawTarget(kBackBuffer);
    return image;
}

void ClearStoredStage(int slot) {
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
}

BenchPlay::BenchPlay(void (*layStage)(int slot)) {
    ConfigureScreenMode(800, 600, 32, 60);
    InitializeLibrary();
    HeadlessReleaseAllKeys();
    // Every tile and player cell gets its own solid picture, so drawing costs do not depend on
    // image files.
    for (int& tile : g_TileImage) tile = OpaqueImage(32, 32, PackColor(40, 160, 40));
    for (int& cell : g_PlayerImage) cell = OpaqueImage(32, 32, PackColor(40, 60, 240));
    g_FrameImage = CreateDrawableImage(800, 600, 1);
    g_HudImage = OpaqueImage(800, 88, PackColor(20, 20, 60));
    g_Font30 = CreateFontToHandle("PixelMplus12", 30, -1, 2, -1, -1, 0, -1);
    ctrl_ = new GameCtrl_c();
    layStage(0);
    g_Stage = 0;
    g_PlayMode = 1;
    g_Lives = 15;
    g_Scene = 3;
    g_RunStartRequest = 1;
    // One frame runs here, so the first timed frame is not the one that meets the start request.
    Frame();
}

BenchPlay::~BenchPlay() { ShutdownLibrary(); }

void BenchPlay::Frame() {
    ctrl_->UpdateScene();
    ctrl_->DrawScene();
}

void BenchPlay::WalkFrame(int frame) {
    // Frames 0–119 hold right, 120–239 hold left and 240 holds right again. Exactly one of the two
    // keys is down in any frame.
    HeadlessSetKey(kKeyRight, (frame / 120) % 2 == 0);
    HeadlessSetKey(kKeyLeft, (frame / 120) % 2 == 1);
    // Messages and key counters are updated before the frame, so the scene reads this frame's
    // keys.
    PumpWindowMessages();
    CKey::GetInstance()->UpdateCounters();
    Frame();
    // A game over or a clear would change the scene.
    g_Scene = 3;
    g_Lives = 15;
}
