/*
 * Builds a running play scene for tests. The constructor creates event sound files, starts the
 * library and resources, swaps in solid-colour pictures, resets globals and installs a fresh
 * GameCtrl_c. StartRun then sets the run globals, and every later step goes through Pass, which
 * replaces the held keys before one System_c::RunPass. The static helpers read the player, the
 * recorded sound events and pixels directly.
 */
#include "support/play_fixture.h"

#include <filesystem>
#include <fstream>

#include "objects/player.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "scenes/fade.h"
#include "scenes/game_ctrl.h"
#include "scenes/play_flow_flags.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

PlayFixture::PlayFixture() {
    // The event sounds exist, so the headless backend records their plays by file.
    for (int kind = 1; kind <= kEventSoundCount; ++kind) {
        const std::string path = EventSoundPath(kind);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Four bytes are enough, because only the file's presence is needed.
        std::ofstream(path, std::ios::binary) << "RIFF";
    }
    ConfigureScreenMode(800, 600, 32, 60);
    InitializeLibrary();
    LoadResources();
    // Assigned after LoadResources, so these solid pictures are the ones in place for drawing.
    g_TileImage[1] = SolidImage(32, 32, kWallColor);
    g_TileImage[2] = SolidImage(32, 32, kGroundColor);
    for (int& cell : g_PlayerImage) cell = SolidImage(32, 32, kSlimeColor);
    // Cleared here so SoundPlays counts only from the end of setup.
    HeadlessClearSoundEvents();

    // Tests may share a process when run by hand: set what a play test relies on.
    g_FastMode = 0;
    g_PassThrough = 0;
    g_FadeState = g_FadeAlpha = g_FadeDone = 0;
    g_MenuFadeState = g_MenuFadeAlpha = 0;
    g_GoalReached = g_RespawnRequest = g_RunStartRequest = 0;
    HeadlessReleaseAllKeys();
    // Run after the release so the key counters start from the all-released state.
    CKey::GetInstance()->UpdateCounters();
    // The fixture owns this controller and deletes it in the destructor.
    system_.gameCtrl = new GameCtrl_c();
    g_SysState = 2;
}

PlayFixture::~PlayFixture() {
    delete system_.gameCtrl;
    // Set to null after the delete, so a later fixture in the same process does not start from
    // this fixture's value.
    g_GameCtrl = nullptr;
    ShutdownLibrary();
}

void PlayFixture::StartRun(const StageSketch& sketch, int playMode, int lives, int slot, int area,
                           int areaStage) {
    StoreStage(sketch, slot);
    g_Stage = slot;
    g_Area = area;
    g_AreaStage = areaStage;
    g_PlayMode = playMode;
    g_Lives = lives;
    g_EntryLives = lives;
    g_PlayTime = 0;
    g_Scene = 3;
    g_RunStartRequest = 1;
    // One pass picks up g_RunStartRequest, so the run has started when StartRun returns.
    Pass();
}

void PlayFixture::Pass(std::initializer_list<int> keys) {
    // Everything is released first, so keys from an earlier pass are not held: Pass({k}) then
    // Pass() holds nothing.
    HeadlessReleaseAllKeys();
    for (int key : keys) HeadlessSetKey(key, true);
    system_.RunPass();
}

void PlayFixture::Passes(int count, std::initializer_list<int> keys) {
    for (int i = 0; i < count; ++i) Pass(keys);
}

void PlayFixture::Settle() {
    // Stops when stepOffset reaches 0, or after 40 passes with the slime still sliding, which the
    // test then sees.
    for (int i = 0; i < 40 && g_Player->stepOffset > 0; ++i) Pass();
}

void PlayFixture::PlaceSlime(int x, int y) {
    g_Player->tileX = g_Player->drawX = x;
    g_Player->tileY = g_Player->drawY = y;
    // A zero stepOffset lets Settle return at once.
    g_Player->stepOffset = 0;
    g_Player->direction = kDirNone;
}

int PlayFixture::SoundPlays(int kind) {
    int plays = 0;
    for (const SoundEvent& event : HeadlessSoundEvents()) {
        // Only play events whose path maps back to this kind are counted; other kinds and other
        // event types are ignored.
        if (event.kind == SoundEventKind::kPlay && EventSoundKindOfPath(event.path.c_str()) == kind) ++plays;
    }
    return plays;
}

int PlayFixture::SolidImage(int width, int height, unsigned int color) {
    const int image = CreateDrawableImage(width, height, 0);
    // The previous target is restored so drawing goes on where it was.
    const int previous = CurrentDrawTarget();
    SelectDrawTarget(image);
    DrawRectShape(0, 0, width, height, color, 1);
    SelectDrawTarget(previous);
    return image;
}

unsigned int PlayFixture::Pixel(int image, int x, int y) { return ReadImagePixel(image, x, y); }

std::vector<unsigned int> PlayFixture::ScreenRegion(int x1, int y1, int x2, int y2) {
    std::vector<unsigned int> pixels;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) pixels.push_back(ReadImagePixel(kBackBuffer, x, y));
    return pixels;
}

StageSketch OpenStage(const std::vector<std::string>& rows) {
    StageSketch sketch;
    std::vector<std::string> field(kFieldSize, std::string(kFieldSize, '.'));
    // Rows or cells beyond kFieldSize are dropped; cells not given stay '.'.
    for (size_t y = 0; y < rows.size() && y < field.size(); ++y) {
        for (size_t x = 0; x < rows[y].size() && x < field[y].size(); ++x) field[y][x] = rows[y][x];
    }
    sketch.Floor(0, field);
    return sketch;
}
