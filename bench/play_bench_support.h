// What the play-frame benchmarks share: plain pictures, an emptied stage slot, and a play scene
// started on it with the slime walking back and forth along row 1.
#pragma once

class GameCtrl_c;

// A drawable image of that size with an opaque box inset by 4 pixels.
int OpaqueImage(int width, int height, unsigned int color);
// Every cell of the slot's stored stage and enemy grids set to 255.
void ClearStoredStage(int slot);

class BenchPlay {
public:
    // Starts the kit with plain pictures, lays stage 0 with layStage and starts a challenge run on it.
    explicit BenchPlay(void (*layStage)(int slot));
    ~BenchPlay();
    // One play frame: scene update and drawing.
    void Frame();
    // A frame of walking right for 120 frames, then left for 120, so steps and rides are included;
    // the run is kept going whatever happens in it.
    void WalkFrame(int frame);

private:
    GameCtrl_c* ctrl_;
};
