// The program's spine: start-up, the main loop and the top-level state machine.
#pragma once

class GameCtrl_c;

// Top-level state: 0 stage loading screen, 1 object build, 2 game, 3..7 the editor's host states.
extern int g_SysState;
// Next stage slot the loading screen reads, 0..64; never reset.
extern int g_LoadStage;
// Group of four g_PlayerImage cells the loading animation shows, 0..11, drawn once at start-up.
extern int g_LoadingRow;
// Dots behind "Now Loading" and the animation frame, 0..3.
extern int g_LoadingDots;
// Clock reading when the dots last advanced.
extern unsigned int g_LoadingDotTime;
// Clock reading when the 64th stage had been read.
extern int g_LoadDoneTime;

class System_c {
public:
    void InitSystem();
    // Presents once, then runs passes until one reports that the loop ends.
    void MainLoop();
    // The frame MainLoop presents before its first pass; false when the kit cannot present.
    bool PresentFirstFrame();
    // One main-loop pass: pump, clear, input counters, StepFrame, present. false once the loop ends.
    bool RunPass();
    void StepFrame();

    GameCtrl_c* gameCtrl = nullptr;
};

// GameMain up to its main loop: the archive key, InitSystem and the game controller (none when the kit
// could not start).
void StartGame(System_c& system);
// GameMain after its main loop: releases the 20-pixel font and shuts the kit down.
void FinishGame();
// Whether the run may end now: in the editor with edits not yet written it asks first (false then).
bool QuitAllowed();

struct LaunchOptions;

// The whole run; returns 0, or 1 when the kit could not open its window.
int GameMain();
// The same, entering the stage editor after start-up when the options ask for it.
int GameMain(const LaunchOptions& options);

// The loading screen's slime and "Now Loading" text, the text starting at (textX, 400).
void DrawLoadingScreen(int textX);
// One loading frame: reads slot g_LoadStage with readStage (never past the last slot) and advances the
// dots on the clock; true once every slot is read, with g_LoadDoneTime set.
bool AdvanceStageLoading(void (*readStage)());
